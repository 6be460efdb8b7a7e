#!/usr/bin/env bash
# Signs Windows programs and installer packages in place (Authenticode, with
# osslsigncode): the certificate and its key in the PKCS#12 file
# QUINDEL_SIGN_PFX, whose password is read from the file
# QUINDEL_SIGN_PASSWORD_FILE (it never appears on a command line), and a
# timestamp from QUINDEL_SIGN_TIMESTAMP_URL when that is set, so that the
# signature outlives the certificate.
#   tools/windows/sign.sh FILE...
# tools/windows/package.sh calls it for each file it signs.
set -euo pipefail
pfx=${QUINDEL_SIGN_PFX:?sign.sh: QUINDEL_SIGN_PFX names no certificate}
password_file=${QUINDEL_SIGN_PASSWORD_FILE:?sign.sh: QUINDEL_SIGN_PASSWORD_FILE names no password file}
timestamp=()
if [ -n "${QUINDEL_SIGN_TIMESTAMP_URL:-}" ]; then
    timestamp=(-ts "$QUINDEL_SIGN_TIMESTAMP_URL")
fi
for file in "$@"; do
    signed="$file.signed"
    rm -f "$signed"
    osslsigncode sign -pkcs12 "$pfx" -readpass "$password_file" -h sha256 \
        -n "Quindel-Versuch" "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null
    mv "$signed" "$file"
    echo "signed: $(basename "$file")"
done
