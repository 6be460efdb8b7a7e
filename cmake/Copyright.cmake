# Who holds the copyright, read from LICENSE once for every package format:
# QUINDEL_LICENSE (the whole file), QUINDEL_COPYRIGHT ("2026 The ... developers")
# and QUINDEL_PUBLISHER (the holder without the year); and QUINDEL_CONTACT,
# whom every package names for questions and reports of problems.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE QUINDEL_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT QUINDEL_LICENSE MATCHES "Copyright \\(c\\) ([^\n]+)")
    message(FATAL_ERROR "LICENSE names no copyright holder")
endif()
set(QUINDEL_COPYRIGHT ${CMAKE_MATCH_1})
string(REGEX REPLACE "^[0-9, -]+ " "" QUINDEL_PUBLISHER "${QUINDEL_COPYRIGHT}")

set(QUINDEL_CONTACT "Quindel-Versuch maintainers <maintainers@quindelversuch.de>")
