# The program's icon is one SVG drawing. Where a platform wants pixels (the
# window icon on X11, the .ico of the Windows executable), it is drawn at
# build time with rsvg-convert, so the program loads no SVG renderer.

find_program(QUINDEL_RSVG_CONVERT rsvg-convert REQUIRED)
set(QUINDEL_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/icons/de.quindelversuch.Quindel.svg)

# quindel_draw_icon(<variable> <folder> <size>...): a rule that draws the icon
# as <folder>/<size>.png for each size; sets the variable to the files' paths,
# in the order of the sizes.
function(quindel_draw_icon out folder)
    set(pngs)
    set(commands)
    foreach(size IN LISTS ARGN)
        list(APPEND pngs ${folder}/${size}.png)
        list(APPEND commands COMMAND ${QUINDEL_RSVG_CONVERT} -w ${size} -h ${size}
             -o ${folder}/${size}.png ${QUINDEL_ICON_SVG})
    endforeach()
    add_custom_command(OUTPUT ${pngs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        ${commands}
        DEPENDS ${QUINDEL_ICON_SVG}
        COMMENT "Drawing the icon at ${ARGN} pixels")
    set(${out} ${pngs} PARENT_SCOPE)
endfunction()
