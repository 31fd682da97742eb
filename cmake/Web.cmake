# The web version (configure with emcmake; tools/web/build.sh does): emscripten builds only the
# engine, the game and hosts/web, against the libraries tools/web/deps.sh builds into
# TB_WEB_PREFIX, with the resources of a native build (TB_NATIVE_RESOURCES) packed beside it.
# The resource generators, the tests and the shared library stay native.
set(TB_WEB_PREFIX "" CACHE PATH "The emscripten libraries (tools/web/deps.sh prints it)")
set(TB_NATIVE_RESOURCES "" CACHE PATH "The Resources folder of a native build")
if(NOT EXISTS "${TB_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TB_WEB_PREFIX must name the folder tools/web/deps.sh built (no libSDL2.a in '${TB_WEB_PREFIX}')")
endif()
if(NOT EXISTS "${TB_NATIVE_RESOURCES}/dat")
  message(FATAL_ERROR "TB_NATIVE_RESOURCES must name a native build's Resources folder (got '${TB_NATIVE_RESOURCES}')")
endif()

# emcc's JavaScript steps need Debian's acorn, which the node on these machines does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# For size: the download is what a phone waits for. -Oz took 11 kB off the compressed WebAssembly
# (788 to 777 kB with brotli), at the same 60 steps a second.
add_compile_options(-Oz)
add_link_options(-Oz)

# JsonCpp throws, and emscripten leaves C++ exceptions off unless asked: WebAssembly's own
# exceptions (tools/web/deps.sh builds the libraries with them too), which took 23 kB more off the
# compressed WebAssembly than emscripten's JavaScript ones, and 2 kB off the script.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The libraries by path: a -l flag for some of them makes emcc fetch its own port.
add_library(tb_web_libraries INTERFACE)
target_include_directories(tb_web_libraries SYSTEM INTERFACE ${TB_WEB_PREFIX}/include/SDL2 ${TB_WEB_PREFIX}/include)
foreach(lib SDL2_mixer SDL2_ttf SDL2_image webp SDL2 freetype z jsoncpp tinyxml2)
  target_link_libraries(tb_web_libraries INTERFACE ${TB_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()

file(GLOB TB_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
add_library(tb_engine STATIC ${TB_ENGINE_SOURCES})
target_include_directories(tb_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tb_engine PUBLIC tb_web_libraries)

file(GLOB_RECURSE TB_GAME_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Classes/*.cpp)
list(FILTER TB_GAME_SOURCES EXCLUDE REGEX "/Classes/App/Jni[^/]*\\.cpp$")
add_library(tb_game STATIC ${TB_GAME_SOURCES})
target_include_directories(tb_game PUBLIC ${CMAKE_SOURCE_DIR}/Classes)
target_link_libraries(tb_game PUBLIC tb_engine)

file(GLOB TB_HOST_COMMON CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/hosts/common/*.cpp)
add_library(tb_host_common STATIC ${TB_HOST_COMMON})
target_include_directories(tb_host_common PUBLIC ${CMAKE_SOURCE_DIR}/hosts/common ${CMAKE_SOURCE_DIR}/Classes/App)
target_link_libraries(tb_host_common PUBLIC tb_web_libraries)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/hosts/common/Version.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TB_VERSION="${PROJECT_VERSION}")

add_subdirectory(hosts/web)
