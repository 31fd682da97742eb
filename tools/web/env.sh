# Environment for emscripten's tools on these machines (sourced by the web build scripts).
# The node here is not Debian's own and does not look in Debian's folder of node modules,
# where emscripten's JavaScript steps find acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export TB_WEB_CFLAGS="-O2"
