#!/usr/bin/env bash
# Checks that nothing in the program's libraries spins an event loop of its
# own: the toolkit's event loop in main() is the only one. Names each line
# that calls processEvents, makes a QEventLoop, runs exec() (of a dialog, a
# message box or a menu) or asks through a static dialog function
# (QFileDialog::getSaveFileName, QMessageBox::warning, ...), and exits 1 if
# there is one. A web page cannot wait inside a handler, and a handler that
# waits lets every other handler run inside it.
#
#   tools/check-event-loops.sh [folder...]    default: app view sim
#
# Comments (after //) are not looked at; main.cpp's "return app.exec();" is
# the one event loop allowed. QFileDialog::getOpenFileContent, the browser's
# dialog, waits for nothing: it returns at once and hands each file over later.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(app view sim)

forbidden='processEvents|QEventLoop|(^|[^[:alnum:]_])exec[[:space:]]*\(|Q(File|Input|Color|Font)Dialog::get|QMessageBox::(warning|critical|information|question|about)[[:space:]]*\('

mapfile -d '' files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
found=$(awk -v pattern="$forbidden" '
    {
        code = $0
        sub(/\/\/.*$/, "", code)
        # The file dialog of the browser returns at once and hands over the files later.
        gsub(/QFileDialog::getOpenFileContent/, "", code)
        if (FILENAME ~ /(^|\/)main\.cpp$/ && code ~ /^[[:space:]]*return app\.exec\(\);[[:space:]]*$/)
            next
        if (code ~ pattern)
            printf "%s:%d: %s\n", FILENAME, FNR, $0
    }' "${files[@]}")

if [ -n "$found" ]; then
    echo "check-event-loops: an event loop other than main()'s, or a call that waits in one:"
    echo "$found"
    echo "Use open() and a signal (QFileDialog, QMessageBox) instead."
    exit 1
fi
echo "check-event-loops: no nested event loop in ${folders[*]}"
