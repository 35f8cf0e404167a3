# The browser build's libraries: SDL2, Bullet, nlohmann-json and stb from ROTORFALL_WEB_PREFIX
# (tools/web/build puts them there), OpenAL and WebGL 2 from Emscripten itself. Recast/Detour is
# not to be had for the web, so no rf_recast target exists and navigation uses its stand-in.
set(ROTORFALL_WEB_PREFIX "" CACHE PATH "Where tools/web/build installed the web libraries")
if(NOT ROTORFALL_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs ROTORFALL_WEB_PREFIX: build it with tools/web/build")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${ROTORFALL_WEB_PREFIX})

# The data readers throw and catch. Emscripten's JavaScript-based exceptions, not wasm ones: the
# page's main loop leaves main() by a JavaScript exception that must pass the C++ frames without
# running their destructors (the game's state lives in them), and only these let it.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Emscripten's libc++ lacks <coroutine> and floating-point <charconv>: cmake/web/include adds them.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)

# Emscripten's OpenAL on Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
