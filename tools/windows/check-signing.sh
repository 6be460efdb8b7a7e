#!/usr/bin/env bash
# Signing, tried with a throwaway certificate as a school would use its own:
# makes a certificate authority and a code-signing certificate for it
# (openssl) in a temporary folder, packages the build with them
# (tools/windows/package.sh) and verifies each signature with osslsigncode
# against that authority: quindel.exe in the zip and in the MSI package, the
# installer, the MSI package, and the uninstaller the installer writes
# (installed silently under Wine). The unsigned installer of the build must
# fail the same check.
# Usage: tools/windows/check-signing.sh <build folder>   (after tools/windows/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath -m "${1:?usage: check-signing.sh <build folder>}")
# shellcheck source=tools/windows/wine-env.sh
source tools/windows/wine-env.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

scratch=$(mktemp -d)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
ca="$scratch/ca"
mkdir -p "$ca"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quindel-Versuch test authority" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
    -keyout "$ca/authority.key" -out "$ca/authority.crt" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=Quindel-Versuch test school" \
    -keyout "$ca/signer.key" -out "$ca/signer.csr" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' \
    >"$ca/signer.ext"
openssl x509 -req -days 2 -in "$ca/signer.csr" -CA "$ca/authority.crt" -CAkey "$ca/authority.key" \
    -CAcreateserial -extfile "$ca/signer.ext" -out "$ca/signer.crt" 2>/dev/null
head -c 24 /dev/urandom | base64 >"$ca/password"
openssl pkcs12 -export -inkey "$ca/signer.key" -in "$ca/signer.crt" -certfile "$ca/authority.crt" \
    -passout "file:$ca/password" -out "$ca/signer.pfx"

dist="$scratch/dist"
QUINDEL_SIGN_PFX="$ca/signer.pfx" QUINDEL_SIGN_PASSWORD_FILE="$ca/password" \
    tools/windows/package.sh "$build" "$dist" >"$scratch/package.log" ||
    { cat "$scratch/package.log" >&2; fail "packaging with a certificate failed"; }

verify() { # FILE NAME: the signature of FILE must hold against the authority
    osslsigncode verify -CAfile "$ca/authority.crt" -in "$1" >"$scratch/verify.log" 2>&1 ||
        { cat "$scratch/verify.log" >&2; fail "$2: no valid signature"; }
    echo "$2: $(grep -m1 'Signature verification' "$scratch/verify.log")," \
        "signer $(sed -n 's/^[[:space:]]*Subject: //p' "$scratch/verify.log" | head -n1)"
}
setup=$(ls "$dist"/quindel-versuch-*-setup.exe)
msi=$(ls "$dist"/quindel-versuch-*-x64.msi)
zip=$(ls "$dist"/quindel-versuch-*-windows-x64.zip)
verify "$setup" "installer"
verify "$msi" "MSI package"
mkdir -p "$scratch/zip" "$scratch/msi"
unzip -q "$zip" Quindel-Versuch/quindel.exe -d "$scratch/zip"
verify "$scratch/zip/Quindel-Versuch/quindel.exe" "quindel.exe in the zip"
(cd "$scratch/msi" && msiextract "$msi" >/dev/null)
verify "$(find "$scratch/msi" -name quindel.exe)" "quindel.exe in the MSI package"

new_prefix "$scratch/wine" || fail "no Wine prefix"
"$wine" "$setup" /S && "$wineserver" -w || fail "the signed installer did not install"
verify "$WINEPREFIX/drive_c/Program Files/Quindel-Versuch/uninstall.exe" "uninstaller"

unsigned=$(ls "$build"/dist/quindel-versuch-*-setup.exe)
if osslsigncode verify -CAfile "$ca/authority.crt" -in "$unsigned" >/dev/null 2>&1; then
    fail "the unsigned installer passes the check"
fi
echo "the unsigned installer fails the check"
