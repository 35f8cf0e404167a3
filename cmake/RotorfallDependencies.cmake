# Every outside library, found once. tools/install-deps installs the Debian packages; for the
# browser build (Emscripten), tools/web/build compiles them into ROTORFALL_WEB_PREFIX and
# RotorfallWeb.cmake says where they are and what differs there.
if(EMSCRIPTEN)
  include(RotorfallWeb)
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# Debian's Bullet config file is broken: use CMake's own find module.
find_package(Bullet MODULE REQUIRED)
add_library(rf_bullet INTERFACE)
target_include_directories(rf_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rf_bullet INTERFACE ${BULLET_LIBRARIES})

# Not in the browser build: its navigation uses a stand-in.
if(NOT EMSCRIPTEN)
  find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
  find_library(RECAST_LIBRARY Recast REQUIRED)
  find_library(DETOUR_LIBRARY Detour REQUIRED)
  find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
  add_library(rf_recast INTERFACE)
  target_include_directories(rf_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
  target_link_libraries(rf_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
endif()

find_package(SDL2 CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2)
  # A static-only SDL (the browser build's) names its target apart.
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
if(NOT EMSCRIPTEN)
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED)
  find_package(OpenAL REQUIRED)
endif()
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

if(ROTORFALL_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ROTORFALL_BENCH)
  find_package(benchmark REQUIRED)
endif()
