#!/usr/bin/env bash
# Makes the Windows packages from the portable folder that
# tools/windows/build.sh stages in <build>/stage/Quindel-Versuch, and writes
# into <dist> (default <build>/dist):
#   quindel-versuch-<version>-setup.exe        the installer (NSIS)
#   quindel-versuch-<version>-x64.msi          the Windows Installer package (wixl)
#   quindel-versuch-<version>-windows-x64.zip  the portable folder
#   SHA256SUMS
# With a certificate (QUINDEL_SIGN_PFX and QUINDEL_SIGN_PASSWORD_FILE, see
# tools/windows/sign.sh) it signs quindel.exe, the uninstaller, the installer
# and the MSI package; without one it says that nothing is signed.
# Usage: tools/windows/package.sh <build folder> [<dist folder>]
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$(realpath -m "${1:?usage: package.sh <build folder> [<dist folder>]}")
dist=$(realpath -m "${2:-$build/dist}")
stage="$build/stage/Quindel-Versuch"
[ -f "$stage/quindel.exe" ] || {
    echo "package.sh: no portable folder in $stage (tools/windows/build.sh stages it)" >&2
    exit 1
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip_name=quindel-versuch-$version-windows-x64.zip
setup_name=quindel-versuch-$version-setup.exe
msi_name=quindel-versuch-$version-x64.msi

sign=
uninstaller_signing=()
if [ -n "${QUINDEL_SIGN_PFX:-}" ]; then
    sign=$root/tools/windows/sign.sh
    uninstaller_signing=("-DSIGN=$sign")
    echo "Signing with the certificate in $QUINDEL_SIGN_PFX"
else
    echo "NOT SIGNED: no certificate given (QUINDEL_SIGN_PFX); Windows will name no publisher"
fi

# What is packaged: a copy of the folder, whose program is signed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -a "$stage" "$work/"
folder="$work/Quindel-Versuch"
[ -z "$sign" ] || "$sign" "$folder/quindel.exe"

rm -rf "$dist"
mkdir -p "$dist"
(cd "$work" && zip -q -r -9 "$dist/$zip_name" Quindel-Versuch)

# The installer's file list: every file of the folder, and for the uninstaller
# the same files and then their folders, deepest first.
files_nsh="$work/files.nsh"
{
    echo '!macro QUINDEL_INSTALL_FILES'
    (cd "$folder" && find . -type d | sort) | while read -r dir; do
        win=${dir#.}
        echo "    SetOutPath \"\$INSTDIR${win//\//\\}\""
        (cd "$folder/$dir" && find . -maxdepth 1 -type f | sort) | while read -r f; do
            echo "    File \"$folder/$dir/${f#./}\""
        done
    done
    echo '!macroend'
    echo '!macro QUINDEL_UNINSTALL_FILES'
    (cd "$folder" && find . -type f | sort) | while read -r f; do
        win=${f#./}
        echo "    Delete \"\$INSTDIR\\${win//\//\\}\""
    done
    (cd "$folder" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
        win=${d#./}
        echo "    RMDir \"\$INSTDIR\\${win//\//\\}\""
    done
    echo '!macroend'
} >"$files_nsh"

# The uninstaller is signed while makensis builds the installer around it.
makensis -V2 -INPUTCHARSET UTF8 \
    -DDEFINES_NSH="$build/windows/installer-defines.nsh" \
    -DFILES_NSH="$files_nsh" -DOUTFILE="$dist/$setup_name" \
    "${uninstaller_signing[@]}" \
    packaging/windows/installer.nsi
[ -z "$sign" ] || "$sign" "$dist/$setup_name"

# The MSI package's components: one for each file of the folder, and one for
# each folder, so that the uninstall removes the folders too. Their ids, and
# the folders' component codes, follow from the paths: the same in every
# build. wixl finds the files, and the icon, beside this list.
id_of() { printf '%s' "$1" | sha1sum | cut -c1-32 | tr a-f A-F; }
wxs_folder() { # PATH INDENT: a folder of the package (PATH "." for the top)
    local dir=$1 pad=$2 h f sub
    h=$(id_of "folder:$dir")
    echo "$pad<Component Id=\"d$(id_of "$dir")\" Guid=\"${h:0:8}-${h:8:4}-5${h:13:3}-8${h:17:3}-${h:20:12}\" Win64=\"yes\"><CreateFolder/></Component>"
    for f in $(cd "$folder/$dir" && find . -maxdepth 1 -type f | sort); do
        f=${dir#.}/${f#./}
        f=${f#/}
        echo "$pad<Component Id=\"f$(id_of "$f")\" Guid=\"*\" Win64=\"yes\"><File Id=\"f$(id_of "$f")\" KeyPath=\"yes\" Source=\"Quindel-Versuch/$f\"/></Component>"
    done
    for sub in $(cd "$folder/$dir" && find . -mindepth 1 -maxdepth 1 -type d | sort); do
        sub=${dir#.}/${sub#./}
        sub=${sub#/}
        echo "$pad<Directory Id=\"d$(id_of "$sub")\" Name=\"$(basename "$sub")\">"
        wxs_folder "$sub" "$pad  "
        echo "$pad</Directory>"
    done
}
cp "$build/windows/quindel.ico" "$work/"
{
    echo '<?xml version="1.0" encoding="utf-8"?>'
    echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi"><Fragment>'
    echo '  <DirectoryRef Id="INSTALLDIR">'
    wxs_folder . "    "
    echo '  </DirectoryRef>'
    echo '  <ComponentGroup Id="ProgramFiles">'
    (cd "$folder" && find . -type d | sed 's|^\./||' | sort) | while read -r d; do
        echo "    <ComponentRef Id=\"d$(id_of "$d")\"/>"
    done
    (cd "$folder" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
        echo "    <ComponentRef Id=\"f$(id_of "$f")\"/>"
    done
    echo '  </ComponentGroup>'
    echo '</Fragment></Wix>'
} >"$work/files.wxs"
wixl -a x64 -I "$build/windows" \
    -o "$dist/$msi_name" packaging/windows/quindel.wxs "$work/files.wxs"
[ -z "$sign" ] || "$sign" "$dist/$msi_name"

(cd "$dist" && sha256sum "$setup_name" "$msi_name" "$zip_name" >SHA256SUMS)
ls -l "$dist"
