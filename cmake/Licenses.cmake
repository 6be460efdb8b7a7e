# The licence texts of everything a build ships beside the program's own code,
# for the builds that carry Qt with them (Windows: the installer, the MSI and
# the zip; the browser: the site). Every text comes from a file that Debian
# installs with the package the code comes from, so it always belongs to the
# very version that is built.
#
# quindel_install_licenses(<folder> [<file name> <source file>]...)
# installs into <folder>:
#   Quindel-Versuch-MIT.txt   the program's own licence (LICENSE)
#   LGPL-3.0.txt, GPL-3.0.txt Qt's licences (the LGPL 3.0 builds on the GPL 3.0)
#   Qt-third-party.txt        the code Qt compiles into its libraries from its
#                             src/3rdparty folder: copyright holders and licence
#                             texts, from Debian's copyright file of qt6-base
# and each further <file name> from its <source file>.

# Debian's copyright file of the Qt source that both Qt builds are made from
# (tools/build-qt.sh), installed with the host Qt of the same version.
set(QUINDEL_QT_COPYRIGHT /usr/share/doc/libqt6core6/copyright CACHE FILEPATH
    "Debian's copyright file of qt6-base, for the licences of the code Qt bundles")

# The libraries Qt can bundle, each in a row: the folder of Qt's source it
# lies in, the feature that compiles it in ("always" for zlib, which Qt cannot
# do without), and the feature that takes the system's library instead.
# libjpeg is left out: it goes only into an image format plugin, which no
# build ships.
set(_quindel_qt_bundled
    src/3rdparty/zlib              always                  system_zlib
    src/3rdparty/double-conversion doubleconversion        system_doubleconversion
    src/3rdparty/pcre2             regularexpression       system_pcre2
    src/3rdparty/harfbuzz-ng       harfbuzz                system_harfbuzz
    src/3rdparty/freetype          freetype                system_freetype
    src/3rdparty/libpng            png                     system_png
    src/3rdparty/md4c              textmarkdownreader      system_textmarkdownreader)

# quindel_copyright_excerpt(<output> <heading> <copyright file> <folder>...)
# writes <heading>, then the paragraphs of a Debian copyright file that cover
# the given folders of its source with their licence texts
# (tools/copyright-excerpt.sh).
function(quindel_copyright_excerpt output heading copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "${copyright} is missing: its Debian package is not installed")
    endif()
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/copyright-excerpt.sh ${copyright} ${ARGN}
                    OUTPUT_VARIABLE excerpt RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Reading the licences of ${ARGN} in ${copyright} failed: ${result}")
    endif()
    file(CONFIGURE OUTPUT ${output} CONTENT "${heading}\n\n\${excerpt}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${copyright})
endfunction()

function(quindel_install_licenses folder)
    set(QT_FEATURE_always ON)
    set(folders)
    set(table ${_quindel_qt_bundled})
    while(table)
        list(POP_FRONT table source feature system)
        if(QT_FEATURE_${feature} AND NOT QT_FEATURE_${system})
            list(APPEND folders ${source})
        endif()
    endwhile()
    set(third_party ${PROJECT_BINARY_DIR}/licenses/Qt-third-party.txt)
    if(folders)
        set(names ${folders})
        list(TRANSFORM names REPLACE "^src/3rdparty/" "")
        list(JOIN names ", " names)
        quindel_copyright_excerpt(${third_party}
"Code that Qt ${Qt6_VERSION} compiles into its libraries:
${names}.
Their copyright holders and licences, from Debian's copyright file of the
Qt source (qt6-base), in Debian's machine-readable format."
            ${QUINDEL_QT_COPYRIGHT} ${folders})
    else()
        file(WRITE ${third_party} "Qt ${Qt6_VERSION} takes every library it needs from the system.\n")
    endif()

    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${folder} RENAME Quindel-Versuch-MIT.txt)
    install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION ${folder} RENAME LGPL-3.0.txt)
    install(FILES /usr/share/common-licenses/GPL-3 DESTINATION ${folder} RENAME GPL-3.0.txt)
    install(FILES ${third_party} DESTINATION ${folder})
    set(extra ${ARGN})
    while(extra)
        list(POP_FRONT extra name source)
        install(FILES ${source} DESTINATION ${folder} RENAME ${name})
    endwhile()
endfunction()
