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

# A static library of the sources, or an interface library that passes its dependencies on
# while there are none yet.
function(ninefold_library name sources deps)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${deps})
    ninefold_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()

function(ninefold_layer name)
  cmake_parse_arguments(L "" "INCLUDE_REGEX;EXCLUDE_REGEX" "DIRS;DEPS;EXTRA_SOURCES" ${ARGN})
  ninefold_collect_sources(_sources "${L_DIRS}" "${L_INCLUDE_REGEX}" "${L_EXCLUDE_REGEX}")
  list(APPEND _sources ${L_EXTRA_SOURCES})
  ninefold_library(${name} "${_sources}" "${L_DEPS}")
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
  target_link_libraries(${name} PRIVATE ${T_DEPS} build_paths GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  ninefold_warnings(${name})
  # SDL's dummy audio driver, so no test needs a sound card, however ctest is called
  # (the video tests choose their offscreen driver themselves).
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT SDL_AUDIODRIVER=dummy)
endfunction()

# The rules under src/game/ are split into subsystems, one static library each, in a
# one-way order: a subsystem names in DEPS only subsystems declared before it, and may
# include only their headers and its own. Every source folder under src/game/ must belong
# to exactly one subsystem or to the views (see ninefold_check_game_folders), so that a
# new folder never drops out of the build unnoticed.
#
# ninefold_subsystem(name [DIRS src/game/x...] [FILES src/game/f...] [EXTRA_SOURCES s...] DEPS t...)
#   DIRS   folders it owns, views/ sub-folders excluded (they belong to the views target)
#   FILES  single files directly in src/game/ that it owns (.cpp ones are compiled)
#   DEPS   subsystems and other targets it uses
# A back-edge (an include of a later subsystem's header, of a view, of SDL or of
# engine_media) fails the subsystem's build with a message naming the file and the header.
set_property(GLOBAL PROPERTY NINEFOLD_SUBSYSTEMS "")
set_property(GLOBAL PROPERTY NINEFOLD_CLAIMED_DIRS "")
set_property(GLOBAL PROPERTY NINEFOLD_CLAIMED_FILES "")

function(ninefold_subsystem name)
  cmake_parse_arguments(S "" "" "DIRS;FILES;EXTRA_SOURCES;DEPS" ${ARGN})
  get_property(_known GLOBAL PROPERTY NINEFOLD_SUBSYSTEMS)
  set(_sources)
  set(_checked)
  set(_own)
  foreach(_dir IN LISTS S_DIRS)
    if(NOT _dir MATCHES "^src/game/[a-z_]+$")
      message(FATAL_ERROR "ninefold_subsystem(${name}): DIRS takes folders directly below src/game, not ${_dir}")
    endif()
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp ${CMAKE_SOURCE_DIR}/${_dir}/*.h)
    list(FILTER _found EXCLUDE REGEX "/views/")
    list(APPEND _checked ${_found})
    list(FILTER _found INCLUDE REGEX "\\.cpp$")
    list(APPEND _sources ${_found})
    string(REGEX REPLACE "^src/" "" _prefix "${_dir}/")
    list(APPEND _own "${_prefix}")
    set_property(GLOBAL APPEND PROPERTY NINEFOLD_CLAIMED_DIRS ${_dir})
  endforeach()
  foreach(_file IN LISTS S_FILES)
    list(APPEND _checked ${CMAKE_SOURCE_DIR}/${_file})
    if(_file MATCHES "\\.cpp$")
      list(APPEND _sources ${CMAKE_SOURCE_DIR}/${_file})
    endif()
    string(REGEX REPLACE "^src/" "" _path "${_file}")
    list(APPEND _own "${_path}")
    set_property(GLOBAL APPEND PROPERTY NINEFOLD_CLAIMED_FILES ${_file})
  endforeach()
  list(FILTER _checked EXCLUDE REGEX "\\.in$")
  list(APPEND _sources ${S_EXTRA_SOURCES})

  # What it may include: its own paths and everything its subsystem dependencies may.
  set(_allowed ${_own})
  foreach(_dep IN LISTS S_DEPS)
    if(_dep MATCHES "^game_")
      if(NOT _dep IN_LIST _known)
        message(FATAL_ERROR "ninefold_subsystem(${name}): ${_dep} must be declared before ${name} to be used by it")
      endif()
      get_property(_dep_allowed GLOBAL PROPERTY NINEFOLD_ALLOWED_${_dep})
      list(APPEND _allowed ${_dep_allowed})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _allowed)
  set_property(GLOBAL PROPERTY NINEFOLD_ALLOWED_${name} ${_allowed})
  set_property(GLOBAL PROPERTY NINEFOLD_OWN_${name} ${_own})
  set_property(GLOBAL APPEND PROPERTY NINEFOLD_SUBSYSTEMS ${name})

  ninefold_library(${name} "${_sources}" "${S_DEPS}")

  if(_checked AND _sources)
    ninefold_include_check(${name} "${_checked}" "${_allowed}" OFF)
  endif()
endfunction()

# Writes the include rules of a target and makes its build check them first
# (cmake/check_includes.cmake). DRAWS: it may include SDL and engine_media.
function(ninefold_include_check name checked allowed draws)
  set(_rules ${CMAKE_BINARY_DIR}/include_rules/${name}.cmake)
  set(_stamp ${CMAKE_BINARY_DIR}/include_rules/${name}.stamp)
  file(WRITE ${_rules}.new "set(SUBSYSTEM ${name})\nset(DRAWS ${draws})\n"
                           "set(CHECKED_FILES \"${checked}\")\nset(ALLOWED \"${allowed}\")\n")
  # Rewritten only when it changes, so that a configure run does not recheck everything.
  file(COPY_FILE ${_rules}.new ${_rules} ONLY_IF_DIFFERENT)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DRULES=${_rules} -DSTAMP=${_stamp} -DOWNED_FILE=${CMAKE_BINARY_DIR}/include_rules/owned.cmake
            -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${checked} ${_rules} ${CMAKE_BINARY_DIR}/include_rules/owned.cmake
            ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${name}" VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${_stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()

# The views are split the same way: one static library per views/ folder below src/game
# and one for src/game/menus, drawn with engine_media, in a one-way order. A views target
# may include every rule, its own headers and those of the views targets in its DEPS (and
# theirs), never a view declared after it: the shared kit (src/game/ui/views) comes first,
# the menus, which put the game together, last.
#
# ninefold_views(name DIRS src/game/x/views... DEPS t...)
set_property(GLOBAL PROPERTY NINEFOLD_VIEWS "")
set_property(GLOBAL PROPERTY NINEFOLD_CLAIMED_VIEWS "")

function(ninefold_views name)
  cmake_parse_arguments(V "" "" "DIRS;DEPS" ${ARGN})
  get_property(_known GLOBAL PROPERTY NINEFOLD_VIEWS)
  get_property(_subsystems GLOBAL PROPERTY NINEFOLD_SUBSYSTEMS)
  set(_sources)
  set(_checked)
  set(_own)
  foreach(_dir IN LISTS V_DIRS)
    if(NOT _dir MATCHES "^src/game/([a-z_]+/views|menus)$")
      message(FATAL_ERROR "ninefold_views(${name}): DIRS takes src/game/menus or views folders "
                          "(src/game/x/views), not ${_dir}")
    endif()
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_dir}/*.cpp ${CMAKE_SOURCE_DIR}/${_dir}/*.h)
    list(APPEND _checked ${_found})
    list(FILTER _found INCLUDE REGEX "\\.cpp$")
    list(APPEND _sources ${_found})
    get_property(_claimed GLOBAL PROPERTY NINEFOLD_CLAIMED_VIEWS)
    if(_dir IN_LIST _claimed)
      message(FATAL_ERROR "ninefold_views(${name}): ${_dir} belongs to another views target already")
    endif()
    string(REGEX REPLACE "^src/" "" _prefix "${_dir}/")
    list(APPEND _own "${_prefix}")
    set_property(GLOBAL APPEND PROPERTY NINEFOLD_CLAIMED_VIEWS ${_dir})
  endforeach()

  # What it may include: every rule, its own paths and everything its views dependencies may.
  set(_allowed ${_own})
  foreach(_s IN LISTS _subsystems)
    get_property(_s_own GLOBAL PROPERTY NINEFOLD_OWN_${_s})
    list(APPEND _allowed ${_s_own})
  endforeach()
  foreach(_dep IN LISTS V_DEPS)
    if(_dep MATCHES "^game_" AND NOT _dep IN_LIST _subsystems AND NOT _dep STREQUAL "game_core")
      if(NOT _dep IN_LIST _known)
        message(FATAL_ERROR "ninefold_views(${name}): ${_dep} must be declared before ${name} to be used by it")
      endif()
      get_property(_dep_allowed GLOBAL PROPERTY NINEFOLD_ALLOWED_${_dep})
      list(APPEND _allowed ${_dep_allowed})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _allowed)
  set_property(GLOBAL PROPERTY NINEFOLD_ALLOWED_${name} ${_allowed})
  set_property(GLOBAL PROPERTY NINEFOLD_OWN_${name} ${_own})
  set_property(GLOBAL APPEND PROPERTY NINEFOLD_VIEWS ${name})

  ninefold_library(${name} "${_sources}" "${V_DEPS}")
  if(_checked AND _sources)
    ninefold_include_check(${name} "${_checked}" "${_allowed}" ON)
  endif()
endfunction()

# After every subsystem and views target is declared: each folder and file directly below
# src/game/ has an owner, and the include check learns which paths belong to which target.
function(ninefold_check_game_folders)
  get_property(_dirs GLOBAL PROPERTY NINEFOLD_CLAIMED_DIRS)
  list(APPEND _dirs src/game/menus)  # the views', built with or without media
  get_property(_files GLOBAL PROPERTY NINEFOLD_CLAIMED_FILES)
  file(GLOB _entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/game/*)
  foreach(_entry IN LISTS _entries)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${_entry})
      if(NOT _entry IN_LIST _dirs)
        message(FATAL_ERROR "${_entry}/ belongs to no subsystem: add it to the DIRS of one "
                            "(or add a ninefold_subsystem line for it) in CMakeLists.txt")
      endif()
    elseif(NOT _entry IN_LIST _files)
      message(FATAL_ERROR "${_entry} belongs to no subsystem: add it to the FILES of one in CMakeLists.txt")
    endif()
  endforeach()
  # With the views built, each views folder belongs to exactly one views target.
  get_property(_views GLOBAL PROPERTY NINEFOLD_VIEWS)
  if(_views)
    get_property(_views_dirs GLOBAL PROPERTY NINEFOLD_CLAIMED_VIEWS)
    file(GLOB_RECURSE _all LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/game/*)
    list(FILTER _all INCLUDE REGEX "/views$")
    list(APPEND _all src/game/menus)
    foreach(_entry IN LISTS _all)
      if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${_entry} AND NOT _entry IN_LIST _views_dirs)
        message(FATAL_ERROR "${_entry}/ belongs to no views target: add a ninefold_views line for it in CMakeLists.txt")
      endif()
    endforeach()
  endif()
  get_property(_subsystems GLOBAL PROPERTY NINEFOLD_SUBSYSTEMS)
  set(_owned "")
  foreach(_s IN LISTS _subsystems _views)
    get_property(_own GLOBAL PROPERTY NINEFOLD_OWN_${_s})
    foreach(_path IN LISTS _own)
      string(APPEND _owned "list(APPEND OWNED \"${_path}\")\nset(OWNER_${_path} ${_s})\n")
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/include_rules/owned.cmake.new "${_owned}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/include_rules/owned.cmake.new ${CMAKE_BINARY_DIR}/include_rules/owned.cmake
       ONLY_IF_DIFFERENT)
endfunction()
