# Adds every direct subfolder of the current folder that has a CMakeLists.txt, in name order.
function(rotorfall_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# rotorfall_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENV VAR=VALUE])
# One GoogleTest program, registered test by test with CTest. Sanitizer defaults are compiled
# into every test program (tests/support/sanitizer_defaults.cpp); ENV takes one entry.
# A parameterised test is listed under its generated name only (NO_PRETTY_VALUES): the printed
# parameter would put byte dumps, pointers included, into the name, which then changes from
# build to build.
function(rotorfall_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_defaults.cpp)
  # rf_assembly: every test builds its engine the way the game does (engine_builder.h).
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} rf_assembly GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    ROTORFALL_ASSETS_DIR="${ROTORFALL_ASSETS_DIR}"
    ROTORFALL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ROTORFALL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  list(LENGTH T_ENV env_count)
  if(env_count GREATER 1)
    message(FATAL_ERROR "rotorfall_test(${T_NAME}): ENV takes one entry")
  endif()
  if(env_count EQUAL 1)
    gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "${T_ENV}" DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${T_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES)
  endif()
endfunction()

# rotorfall_bench(NAME name SOURCES a.cpp LIBS lib1)
function(rotorfall_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} rf_assembly benchmark::benchmark
    benchmark::benchmark_main)
  target_include_directories(${B_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support
    ${CMAKE_SOURCE_DIR}/bench/support)
  target_compile_definitions(${B_NAME} PRIVATE ROTORFALL_ASSETS_DIR="${ROTORFALL_ASSETS_DIR}")
endfunction()
