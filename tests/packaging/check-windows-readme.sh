#!/usr/bin/env bash
# The read-me files of the Windows folder (packaging/windows/*.txt.in) list
# the program's options: each option that `--help` prints must be named in
# each of them, and each option they name must be one the program has.
# Usage: check-windows-readme.sh <program> <read-me>...
set -euo pipefail
program=$1
shift
help=$("$program" --help)
# "  -h, --help" and "  --zoom <FAKTOR>": the options as the help lists them.
options=$(echo "$help" | grep -oE '^ +(-[a-zA-Z], )?--[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "FAIL: --help lists no option" >&2; exit 1; }
failed=0
for readme in "$@"; do
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" "$readme" ||
            { echo "FAIL: $(basename "$readme") does not name $option" >&2; failed=1; }
    done
    for named in $(grep -oE -- '(^|[ (,])--?[a-z][a-z-]*' "$readme" | grep -oE -- '--?[a-z][a-z-]*' | sort -u); do
        grep -qxF -- "$named" <<<"$options" ||
            { echo "FAIL: $(basename "$readme") names $named, which the program does not have" >&2; failed=1; }
    done
done
[ "$failed" = 0 ] && echo "the read-me files name the $(echo "$options" | wc -l) options of --help"
exit "$failed"
