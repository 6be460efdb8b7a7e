#!/usr/bin/env bash
# Prints the part of a Debian copyright file (the machine-readable format)
# that covers some folders of the package's source: every Files paragraph
# that names a file in one of them, then the text of each licence those
# paragraphs name. The packages we build from already carry these files, so
# the licences of what a build bundles come from the same source as the code.
#
#   tools/copyright-excerpt.sh COPYRIGHT_FILE FOLDER...
#
# Fails when a folder has no paragraph or a licence named has no text, so a
# folder that moved in a newer package does not go unnoticed.
set -euo pipefail
copyright=${1:?usage: copyright-excerpt.sh COPYRIGHT_FILE FOLDER...}
shift
[ $# -gt 0 ] || { echo "copyright-excerpt.sh: no folder given" >&2; exit 2; }
awk -v folders="$*" '
BEGIN { RS = ""; count = split(folders, wanted, " ") }
# Pass 1 (the first reading): the Files paragraphs of the folders.
FNR == NR && /^Files:/ {
    lines = split($0, line, "\n")
    matched = 0
    for (i = 1; i <= lines; i++) {
        if (i > 1 && line[i] !~ /^[ \t]/) break
        text = line[i]
        sub(/^Files:/, "", text)
        patterns = split(text, pattern, /[ \t]+/)
        for (p = 1; p <= patterns; p++) {
            # The scripts that import a library into a source tree are never
            # built (Qt keeps one beside each library it bundles).
            if (pattern[p] == "" || pattern[p] ~ /\/import_from_[^\/]*\.sh$/) continue
            for (w = 1; w <= count; w++)
                if (index(pattern[p], wanted[w] "/") == 1) {
                    matched = 1
                    found[wanted[w]] = 1
                }
        }
    }
    if (!matched) next
    print $0 "\n"
    for (i = 1; i <= lines; i++) {
        if (line[i] !~ /^License:/) continue
        # A licence whose text follows on the next lines needs no other.
        if (i < lines && line[i + 1] ~ /^[ \t]/) break
        names = line[i]
        sub(/^License:[ \t]*/, "", names)
        gsub(/ with [^ ]+ exception/, "", names)
        n = split(names, name, / (and|or) /)
        for (k = 1; k <= n; k++) {
            gsub(/[ ,]/, "", name[k])
            if (!(name[k] in needed)) order[++needs] = name[k]
            needed[name[k]] = 1
        }
        break
    }
    next
}
# Pass 2 (the second reading): the texts of the licences named.
FNR != NR && /^License:/ {
    first = $0
    sub(/\n.*/, "", first)
    sub(/^License:[ \t]*/, "", first)
    if ((first in needed) && !(first in printed)) {
        body[first] = $0
        printed[first] = 1
    }
}
END {
    for (w = 1; w <= count; w++)
        if (!(wanted[w] in found)) {
            print "copyright-excerpt.sh: no paragraph for " wanted[w] "/ in " FILENAME > "/dev/stderr"
            failed = 1
        }
    for (k = 1; k <= needs; k++) {
        if (!(order[k] in printed)) {
            print "copyright-excerpt.sh: no text for the licence " order[k] > "/dev/stderr"
            failed = 1
        } else
            print body[order[k]] "\n"
    }
    exit failed
}
' "$copyright" "$copyright"
