# Sourced by the browser build's scripts: Debian's emscripten, made to look
# like the SDK folder Qt's build expects.
#
# Qt reads $EMSDK/.emscripten for the emscripten root and runs its emcc; Debian
# installs emscripten under /usr/share/emscripten with the commands in
# /usr/bin, so a folder of links in the cache stands in for the SDK. Debian's
# emscripten cache of prebuilt system libraries (libc, libc++, libGL) is
# frozen, so EM_CACHE stays unset. Emscripten's tools need Debian's JavaScript
# modules (acorn), which a node from another source does not search.
web_cache=${QUINDEL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quindel-web}
export EMSDK="$web_cache/emsdk"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [ ! -x "$EMSDK/upstream/emscripten/emcc" ]; then
    mkdir -p "$EMSDK/upstream/emscripten"
    echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$EMSDK/.emscripten"
    for entry in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
        ln -sfn "$entry" "$EMSDK/upstream/emscripten/$(basename "$entry")"
    done
    for tool in emcc em++ emar emranlib; do
        ln -sfn "/usr/bin/$tool" "$EMSDK/upstream/emscripten/$tool"
    done
fi
