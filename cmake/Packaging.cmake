# The Debian package (`cpack -G DEB` in the build folder) and the files a Linux
# system expects beside the program: the copyright file and the changelog in
# share/doc/quindel-versuch, and the manual pages in English and German.
# Everything here is made at configure time from packaging/, LICENSE and the
# project's version, so `cmake --install` and the package always agree with the
# version in CMakeLists.txt, whatever targets were built.

include(${CMAKE_CURRENT_LIST_DIR}/Copyright.cmake)
set(CPACK_PACKAGE_NAME quindel-versuch)
set(CPACK_PACKAGE_VENDOR "Quindel-Versuch")
set(CPACK_PACKAGE_CONTACT "${QUINDEL_CONTACT}")

set(_quindel_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(_quindel_out ${PROJECT_BINARY_DIR}/packaging)
set(QUINDEL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
find_program(QUINDEL_GZIP gzip REQUIRED)

# Writes <file>.gz beside <file> the way Debian ships documentation: gzip -9n,
# so the archive holds neither the file's name nor a timestamp and the same
# text always gives the same bytes. An unchanged result is left untouched.
function(quindel_gzip file)
    execute_process(COMMAND ${QUINDEL_GZIP} -9nc ${file}
                    OUTPUT_FILE ${file}.gz.new RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "gzip ${file} failed: ${result}")
    endif()
    file(COPY_FILE ${file}.gz.new ${file}.gz ONLY_IF_DIFFERENT)
    file(REMOVE ${file}.gz.new)
endfunction()

# The changelog is kept by hand in Debian's format. Its newest entry must be
# this version: a release without its entry stops the configuration here
# rather than shipping a package whose changelog names another version.
set(_quindel_changelog ${_quindel_packaging}/debian/changelog)
file(READ ${_quindel_changelog} _text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_quindel_changelog})
if(NOT _text MATCHES "^([^ ]+) \\(([^)]+)\\)")
    message(FATAL_ERROR "${_quindel_changelog}: the first line is not a Debian changelog entry")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL CPACK_PACKAGE_NAME
   OR NOT CMAKE_MATCH_2 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${_quindel_changelog}: the newest entry is ${CMAKE_MATCH_1} "
                        "${CMAKE_MATCH_2}, the project is ${CPACK_PACKAGE_NAME} "
                        "${PROJECT_VERSION}: add an entry for this version")
endif()
# Its date (RFC 5322, "Tue, 15 Dec 2026 12:00:00 +0100") dates the manual pages.
if(NOT _text MATCHES "\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "${_quindel_changelog}: the newest entry has no trailer line with a date")
endif()
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months ${CMAKE_MATCH_2} _month)
if(_month LESS 0)
    message(FATAL_ERROR "${_quindel_changelog}: unknown month ${CMAKE_MATCH_2}")
endif()
math(EXPR _month "${_month} + 1")
string(LENGTH ${_month} _length)
if(_length EQUAL 1)
    set(_month 0${_month})
endif()
string(LENGTH ${CMAKE_MATCH_1} _length)
set(_day ${CMAKE_MATCH_1})
if(_length EQUAL 1)
    set(_day 0${_day})
endif()
set(QUINDEL_RELEASE_DATE ${CMAKE_MATCH_3}-${_month}-${_day})
configure_file(${_quindel_changelog} ${_quindel_out}/changelog COPYONLY)
quindel_gzip(${_quindel_out}/changelog)

# The copyright file in Debian's machine-readable format, with the holder and
# the licence text taken from LICENSE.
set(_text "${QUINDEL_LICENSE}")
string(FIND "${_text}" "Permission is hereby granted" _start)
if(_start LESS 0)
    message(FATAL_ERROR "LICENSE: no licence text after the copyright line")
endif()
string(SUBSTRING "${_text}" ${_start} -1 _text)
string(STRIP "${_text}" _text)
# A field's continuation lines start with a blank; an empty line is " .".
string(REPLACE "\n\n" "\n.\n" _text "${_text}")
string(REPLACE "\n" "\n " QUINDEL_LICENSE_TEXT " ${_text}")
configure_file(${_quindel_packaging}/debian/copyright.in ${_quindel_out}/copyright @ONLY)

install(FILES ${_quindel_out}/copyright ${_quindel_out}/changelog.gz DESTINATION ${QUINDEL_DOCDIR})

# The manual pages. Their sources are UTF-8; what is installed is plain ASCII
# with groff's names for the few other characters, which every formatter reads
# without being told the encoding.
set(_quindel_utf8 ä ö ü Ä Ö Ü ß „ “ ” – —)
set(_quindel_roff [[\(:a]] [[\(:o]] [[\(:u]] [[\(:A]] [[\(:O]] [[\(:U]] [[\(ss]] [[\(Bq]]
                  [[\(lq]] [[\(rq]] [[\(en]] [[\(em]])
function(quindel_manpage source destination)
    set(source ${_quindel_packaging}/man/${source})
    set(output ${_quindel_out}/man/${destination}/quindel.1)
    file(READ ${source} text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    foreach(character roff IN ZIP_LISTS _quindel_utf8 _quindel_roff)
        string(REPLACE "${character}" "${roff}" text "${text}")
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
    quindel_gzip(${output})
    install(FILES ${output}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${destination})
endfunction()
quindel_manpage(quindel.1.in man1)
quindel_manpage(de/quindel.1.in de/man1)

# The package. The library scan finds the Qt and C++ libraries the program
# links; what Qt loads at run time is named by hand: the platform plugins
# (X11), Qt's own translations (its help, messages and context menus in
# German), and the typeface of every text.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom simulation of the oil-drop experiment")
set(CPACK_PACKAGE_DESCRIPTION
    "Quindel-Versuch simulates the rise-and-fall oil-drop experiment that
measures the elementary charge. Students spray charged droplets between the
plates of a capacitor, watch them through a magnifier with scale lines, set
the plate voltage and time one droplet with two stopwatches while it rises
and falls. From the times they compute the droplet's charge by hand, with
the formulas on the built-in information pages.

The user interface speaks German and English: English where the desktop
speaks English, German for German and every other language.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
include(CPack)
