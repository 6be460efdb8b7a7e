# The Windows build (cross-built with MinGW-w64, see tools/windows/): the
# program's icon, manifest and version resource, and the portable folder that
# `cmake --install` writes: the program beside the Qt and C++ libraries it
# loads, Qt's plugins and Qt's own translations, the licence texts and the
# read-me files. tools/windows/package.sh makes the installer, the MSI package
# and the zip from that folder.

include(${CMAKE_CURRENT_LIST_DIR}/Copyright.cmake)
set(QUINDEL_DESCRIPTION_DE "Quindel-Versuch – Öltröpfchenversuch (Steig-Fall-Methode)")
set(QUINDEL_VERSION_4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," QUINDEL_VERSION_COMMAS ${QUINDEL_VERSION_4})

# The icon: the SVG drawn at the sizes Windows asks for (the largest kept as
# PNG inside the .ico, as Windows does itself).
include(${CMAKE_CURRENT_LIST_DIR}/Icon.cmake)
find_program(QUINDEL_ICOTOOL icotool REQUIRED)
set(QUINDEL_ICO ${PROJECT_BINARY_DIR}/windows/quindel.ico)
quindel_draw_icon(_pngs ${PROJECT_BINARY_DIR}/windows/icon 16 20 24 32 40 48 64 128 256)
list(POP_BACK _pngs _png256)
add_custom_command(OUTPUT ${QUINDEL_ICO}
    COMMAND ${QUINDEL_ICOTOOL} -c -o ${QUINDEL_ICO} ${_pngs} --raw=${_png256}
    DEPENDS ${_pngs} ${_png256}
    COMMENT "Making the Windows icon")

set(QUINDEL_MANIFEST ${PROJECT_BINARY_DIR}/windows/quindel.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/app/windows/quindel.exe.manifest ${QUINDEL_MANIFEST} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/windows/quindel.rc.in
               ${PROJECT_BINARY_DIR}/windows/quindel.rc @ONLY)
add_custom_target(quindel_windows_icon DEPENDS ${QUINDEL_ICO})
add_dependencies(quindel quindel_windows_icon)
target_sources(quindel PRIVATE ${PROJECT_BINARY_DIR}/windows/quindel.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/windows/quindel.rc TARGET_DIRECTORY quindel
    PROPERTIES OBJECT_DEPENDS "${QUINDEL_ICO};${QUINDEL_MANIFEST}")

# The installer's pictures, drawn from the icon: the welcome and finish
# pages' picture on the left (164 × 314) and the header's on the right
# (150 × 57), as 24-bit BMP files, which the installer shows unscaled.
find_program(QUINDEL_IMAGEMAGICK convert REQUIRED)
set(QUINDEL_WELCOME_BMP ${PROJECT_BINARY_DIR}/windows/welcome.bmp)
set(QUINDEL_HEADER_BMP ${PROJECT_BINARY_DIR}/windows/header.bmp)
set(_png48 ${PROJECT_BINARY_DIR}/windows/icon/48.png) # drawn for the icon above
set(_png128 ${PROJECT_BINARY_DIR}/windows/icon/128.png)
add_custom_command(OUTPUT ${QUINDEL_WELCOME_BMP} ${QUINDEL_HEADER_BMP}
    COMMAND ${QUINDEL_IMAGEMAGICK} -size 164x314 "gradient:#505050-#2a2a2a" ${_png128}
            -gravity north -geometry +0+48 -composite -type TrueColor BMP3:${QUINDEL_WELCOME_BMP}
    COMMAND ${QUINDEL_IMAGEMAGICK} -size 150x57 xc:white ${_png48}
            -gravity east -geometry +8+0 -composite -type TrueColor BMP3:${QUINDEL_HEADER_BMP}
    DEPENDS ${_png48} ${_png128}
    COMMENT "Drawing the installer's pictures")
add_custom_target(quindel_installer_pictures ALL
                  DEPENDS ${QUINDEL_WELCOME_BMP} ${QUINDEL_HEADER_BMP})

# What the installer (packaging/windows/installer.nsi) and the MSI package
# (packaging/windows/quindel.wxs) say of the program, from the same sources as
# the version resource. The MSI's upgrade code stays the same for every
# version; its product code follows from the version, so a version has the
# same one in every build.
set(QUINDEL_MSI_UPGRADE_CODE 67185B5B-0CE3-44D9-A7A4-3ECE4715FB0B)
string(UUID QUINDEL_MSI_PRODUCT_CODE NAMESPACE ${QUINDEL_MSI_UPGRADE_CODE}
       NAME ${PROJECT_VERSION} TYPE SHA1 UPPER)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/windows/installer-defines.nsh CONTENT
"!define VERSION \"${PROJECT_VERSION}\"
!define PUBLISHER \"${QUINDEL_PUBLISHER}\"
!define ICON \"${QUINDEL_ICO}\"
!define LICENSE \"${PROJECT_SOURCE_DIR}/LICENSE\"
!define WELCOME_BITMAP \"${QUINDEL_WELCOME_BMP}\"
!define HEADER_BITMAP \"${QUINDEL_HEADER_BMP}\"
")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/windows/msi-defines.wxi CONTENT
"<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Include>
  <?define Version = \"${PROJECT_VERSION}\"?>
  <?define Publisher = \"${QUINDEL_PUBLISHER}\"?>
  <?define Contact = \"${QUINDEL_CONTACT}\"?>
  <?define UpgradeCode = \"${QUINDEL_MSI_UPGRADE_CODE}\"?>
  <?define ProductCode = \"${QUINDEL_MSI_PRODUCT_CODE}\"?>
</Include>
")

# The portable folder: the program and Qt's libraries at the top, Qt's plugins
# and translations in plugins/ and translations/, where qt.conf points Qt.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/windows/qt.conf CONTENT "[Paths]\nPrefix = .\n")
install(FILES ${PROJECT_BINARY_DIR}/windows/qt.conf DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
foreach(runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE _dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${_dll}" OR NOT EXISTS "${_dll}")
        message(FATAL_ERROR "The compiler does not know where ${runtime} is")
    endif()
    install(FILES ${_dll} DESTINATION .)
endforeach()
# Qt's own texts (standard buttons, context menus, --help) in every language
# of the program. They are the same files on every platform: Debian's.
set(QUINDEL_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Qt's own translations (qtbase_<language>.qm) to bundle")
set(_languages de) # the source language
foreach(ts IN LISTS QUINDEL_TS_FILES)
    get_filename_component(_name ${ts} NAME_WE)
    string(REGEX REPLACE "^quindel_" "" _language ${_name})
    list(APPEND _languages ${_language})
endforeach()
foreach(language IN LISTS _languages)
    set(_qm ${QUINDEL_QT_TRANSLATIONS}/qtbase_${language}.qm)
    if(NOT EXISTS ${_qm})
        message(FATAL_ERROR "${_qm} is missing (Debian: qt6-translations-l10n)")
    endif()
    install(FILES ${_qm} DESTINATION translations)
endforeach()

# The licences (cmake/Licenses.cmake), with those of the compiler's runtime
# libraries: libgcc and libstdc++ are under the GPL 3.0 with the GCC Runtime
# Library Exception (Debian's copyright file of the package that ships them
# holds both), winpthreads is under the MIT licence and a few like it.
include(${CMAKE_CURRENT_LIST_DIR}/Licenses.cmake)
set(QUINDEL_GCC_RUNTIME_COPYRIGHT /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright
    CACHE FILEPATH "Debian's copyright file of the package with libgcc_s and libstdc++")
set(QUINDEL_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright
    CACHE FILEPATH "Debian's copyright file of the package with libwinpthread")
if(NOT EXISTS ${QUINDEL_GCC_RUNTIME_COPYRIGHT})
    message(FATAL_ERROR "${QUINDEL_GCC_RUNTIME_COPYRIGHT} is missing: its Debian package is not installed")
endif()
set(_winpthreads ${PROJECT_BINARY_DIR}/licenses/MinGW-w64-winpthreads.txt)
quindel_copyright_excerpt(${_winpthreads}
"winpthreads of MinGW-w64 (libwinpthread-1.dll): its copyright holders and
licences, from Debian's copyright file of mingw-w64, in Debian's
machine-readable format."
    ${QUINDEL_MINGW_COPYRIGHT} mingw-w64-libraries/winpthreads)
quindel_install_licenses(licenses
    GCC-runtime-library.txt ${QUINDEL_GCC_RUNTIME_COPYRIGHT}
    MinGW-w64-winpthreads.txt ${_winpthreads})

# Qt's source, which the read-me files name: Debian's source package of the
# host Qt, the one tools/build-qt.sh fetches.
execute_process(COMMAND dpkg-query -W [[-f=${source:Version}]] libqt6core6
                OUTPUT_VARIABLE QUINDEL_QT_DEBIAN_VERSION RESULT_VARIABLE _result)
if(NOT _result EQUAL 0 OR NOT QUINDEL_QT_DEBIAN_VERSION MATCHES "^${Qt6_VERSION}")
    message(FATAL_ERROR "Debian's Qt is not Qt ${Qt6_VERSION} (libqt6core6: ${QUINDEL_QT_DEBIAN_VERSION})")
endif()

# The read-me files in German and English: what the program is, its options,
# the silent installs, the licences and whom to tell of a problem. With CRLF
# line ends and a byte order mark, so that every Notepad shows the umlauts.
string(ASCII 239 187 191 _bom)
foreach(readme LIESMICH.txt README.txt)
    set(_source ${PROJECT_SOURCE_DIR}/packaging/windows/${readme}.in)
    file(READ ${_source} _text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_source})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/windows/${readme} CONTENT "${_bom}${_text}"
         @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${PROJECT_BINARY_DIR}/windows/${readme} DESTINATION .)
endforeach()
