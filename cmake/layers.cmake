# Helpers that keep the per-layer targets in one place: sources are found by
# folder, so adding a file never means editing this list.

function(ninefold_warnings target)
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(NINEFOLD_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# ninefold_layer(name DIRS d... [INCLUDE_REGEX r] [EXCLUDE_REGEX r] [EXTRA_SOURCES s...] DEPS t...)
# Every .cpp below the folders, kept or dropped by the regular expressions.
function(ninefold_collect_sources out dirs include_regex exclude_regex)
  set(_sources)
  foreach(_dir IN LISTS dirs)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp)
    list(APPEND _sources ${_found})
  endforeach()
  if(include_regex)
    list(FILTER _sources INCLUDE REGEX "${include_regex}")
  endif()
  if(exclude_regex)
    list(FILTER _sources EXCLUDE REGEX "${exclude_regex}")
  endif()
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

function(ninefold_layer name)
  cmake_parse_arguments(L "" "INCLUDE_REGEX;EXCLUDE_REGEX" "DIRS;DEPS;EXTRA_SOURCES" ${ARGN})
  ninefold_collect_sources(_sources "${L_DIRS}" "${L_INCLUDE_REGEX}" "${L_EXCLUDE_REGEX}")
  list(APPEND _sources ${L_EXTRA_SOURCES})
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    ninefold_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# ninefold_test(name DIRS d... [INCLUDE_REGEX r] [EXCLUDE_REGEX r] DEPS t...)
# One GoogleTest program per layer; each test case becomes a ctest entry.
function(ninefold_test name)
  cmake_parse_arguments(T "" "INCLUDE_REGEX;EXCLUDE_REGEX" "DIRS;DEPS" ${ARGN})
  ninefold_collect_sources(_sources "${T_DIRS}" "${T_INCLUDE_REGEX}" "${T_EXCLUDE_REGEX}")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE
    NINEFOLD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NINEFOLD_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  ninefold_warnings(${name})
  # SDL's dummy audio driver, so no test needs a sound card, however ctest is called
  # (the video tests choose their offscreen driver themselves).
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy)
endfunction()
