# The browser build (Qt for WebAssembly, see tools/web/): what the program
# carries inside because a page has no system folders (the fonts of the
# desktop, Qt's own German texts), and the site that `cmake --install` writes:
# the page, Qt's loader, the program's script and WebAssembly, the web app
# manifest with its icons, the service worker that keeps it all for offline
# use, and the licence texts. tools/web/build.sh compresses the site and
# stamps the service worker's cache with the files' contents.

# Liberation Sans and Serif, the faces of the window and of the formulas on
# the desktop; Qt for WebAssembly brings only DejaVu.
set(QUINDEL_WEB_FONTS /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Folder of the Liberation 2 fonts the page carries")
qt_add_resources(quindel_app "fonts"
    PREFIX "/fonts"
    BASE ${QUINDEL_WEB_FONTS}
    FILES
        ${QUINDEL_WEB_FONTS}/LiberationSans-Regular.ttf
        ${QUINDEL_WEB_FONTS}/LiberationSans-Bold.ttf
        ${QUINDEL_WEB_FONTS}/LiberationSans-Italic.ttf
        ${QUINDEL_WEB_FONTS}/LiberationSerif-Regular.ttf
        ${QUINDEL_WEB_FONTS}/LiberationSerif-Italic.ttf
)
# Qt's own texts (dialog buttons, context menus) in German.
set(QUINDEL_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Folder of Qt's own translations")
qt_add_resources(quindel_app "qt_translations"
    PREFIX "/i18n"
    BASE ${QUINDEL_QT_TRANSLATIONS}
    FILES ${QUINDEL_QT_TRANSLATIONS}/qtbase_de.qm
)

# The icons of the installed web app: the home screen of an iPad (180), of
# Android and ChromeOS (192 and 512), and the scalable drawing.
include(${CMAKE_CURRENT_LIST_DIR}/Icon.cmake)
quindel_draw_icon(_web_icons ${PROJECT_BINARY_DIR}/web/icons 180 192 512)
add_custom_target(quindel_web_icons ALL DEPENDS ${_web_icons})

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/web/manifest.webmanifest
     CONTENT [[{
  "name": "Quindel-Versuch",
  "short_name": "Quindel",
  "description": "Öltröpfchenversuch (Steig-Fall-Methode) / oil-drop experiment (rise and fall)",
  "lang": "de",
  "start_url": "./",
  "scope": "./",
  "display": "fullscreen",
  "orientation": "landscape",
  "background_color": "#3c3c3c",
  "theme_color": "#3c3c3c",
  "icons": [
    { "src": "icons/192.png", "sizes": "192x192", "type": "image/png" },
    { "src": "icons/512.png", "sizes": "512x512", "type": "image/png" },
    { "src": "icons/512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable" },
    { "src": "icons/quindel.svg", "sizes": "any", "type": "image/svg+xml" }
  ]
}
]] @ONLY)

set(_site .)
install(FILES
            ${PROJECT_SOURCE_DIR}/web/index.html
            ${PROJECT_SOURCE_DIR}/web/page.js
            ${PROJECT_SOURCE_DIR}/web/sw.js
            ${PROJECT_BINARY_DIR}/web/manifest.webmanifest
            $<TARGET_FILE_DIR:quindel>/quindel.js
            $<TARGET_FILE_DIR:quindel>/quindel.wasm
            $<TARGET_FILE_DIR:quindel>/qtloader.js
        DESTINATION ${_site})
install(FILES ${_web_icons} DESTINATION ${_site}/icons)
install(FILES ${QUINDEL_ICON_SVG} DESTINATION ${_site}/icons RENAME quindel.svg)

# The licences. Qt's WebAssembly platform, linked in statically, is under the
# GPL 3.0 only: the site as a whole is distributed under it. The program's own
# code keeps its MIT licence; Qt's other parts are under the LGPL 3.0 (or the
# GPL), the code Qt bundles under its own licences, the fonts under the SIL
# Open Font License.
install(FILES ${PROJECT_SOURCE_DIR}/web/licenses.html DESTINATION ${_site})
include(${CMAKE_CURRENT_LIST_DIR}/Licenses.cmake)
quindel_install_licenses(${_site}/licenses
    Liberation-fonts-OFL-1.1.txt /usr/share/doc/fonts-liberation2/copyright)
