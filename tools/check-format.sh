#!/usr/bin/env bash
# Checks that every C++ source of the project (sim, view, app, tests, bench)
# is formatted as .clang-format says, names each file that is not and exits 1.
#
#   tools/check-format.sh          check
#   tools/check-format.sh --fix    reformat the files in place
#
# CLANG_FORMAT names the program (default clang-format). Versions format some
# constructs differently, so the check takes only the one the sources were
# formatted with, Debian 12's, and refuses any other.
set -euo pipefail
expected_major=14
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
    echo "check-format: $clang_format is not installed (tools/install-deps.sh installs it)" >&2
    exit 2
fi
version=$("$clang_format" --version | head -n1)
major=$(sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p' <<<"$version")
if [ "$major" != "$expected_major" ]; then
    echo "check-format: the sources are formatted with clang-format $expected_major;" \
        "$clang_format is \"$version\" (name another with CLANG_FORMAT)" >&2
    exit 2
fi

mapfile -d '' files < <(find sim view app tests bench -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "${1:-}" = --fix ]; then
    "$clang_format" -i "${files[@]}"
    exit 0
fi

# One run over all files; it reports every deviation as
# "file:line:column: error: code should be clang-formatted".
if ! report=$("$clang_format" --dry-run -Werror "${files[@]}" 2>&1); then
    mapfile -t unformatted < <(sed -n \
        's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" |
        sort -u)
    if [ ${#unformatted[@]} -eq 0 ]; then
        echo "$report" >&2
        exit 2
    fi
    echo "Not formatted as .clang-format says (tools/check-format.sh --fix reformats them):" >&2
    printf '    %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files formatted"
