# Tests of the programs as a user meets them: the shared command-line behaviour of each,
# the install into a prefix, and the desktop files' validators.

# One row per program and missing input: the program, an option that needs a value ("-"
# when it has none), and arguments that name a missing file or folder (@MISSING@).
set(_content ${CMAKE_SOURCE_DIR}/tests/fixtures/content)
set(_squads ${CMAKE_SOURCE_DIR}/tests/fixtures/battle_sim/duel.json)
set(_programs
  "game|--seed|--content @MISSING@"
  "game|--data|--data @MISSING@"
  "game|--battle|--battle @MISSING@"
  "game_server|--port|--tls-cert @MISSING@ --tls-key @MISSING@"
  "content_check|-|@MISSING@"
  "battle_sim|--seed|@MISSING@ ${_squads}"
  "battle_sim|--count|${_content} @MISSING@"
  "shop_sim|--enemy-squad|${_content} @MISSING@"
  "balance|--battles|@MISSING@"
  "character_data_upload|--server|--content @MISSING@"
  "art_gen|--data|--data @MISSING@"
  "sfx_gen|--recipes|--recipes @MISSING@"
  "sprite_preview|--frames|@MISSING@"
  "server_load|--clients|lookup @MISSING@ ${CMAKE_CURRENT_BINARY_DIR}/server_load_unused")
set(_row 0)
foreach(_entry IN LISTS _programs)
  string(REPLACE "|" ";" _fields "${_entry}")
  list(GET _fields 0 _target)
  list(GET _fields 1 _incomplete)
  list(GET _fields 2 _missing)
  if(NOT TARGET ${_target})
    continue()
  endif()
  math(EXPR _row "${_row} + 1")
  set(_missing_path ${CMAKE_CURRENT_BINARY_DIR}/no_such_input_${_row})
  string(REPLACE "@MISSING@" "${_missing_path}" _missing "${_missing}")
  string(REPLACE " " ";" _missing "${_missing}")
  if(_target STREQUAL "game")
    set(_name ninefold)
    set(_version "${NINEFOLD_APP_NAME} ${NINEFOLD_VERSION_TEXT}")
  else()
    set(_name ${_target})
    set(_version "${_target} (${NINEFOLD_APP_NAME}) ${NINEFOLD_VERSION_TEXT}")
  endif()
  add_test(NAME command_line.${_target}.${_row}
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${_target}> -DNAME=${_name} "-DVERSION_LINE=${_version}"
                   -DINCOMPLETE=${_incomplete} "-DMISSING=${_missing}" -DMISSING_PATH=${_missing_path}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/command_line_${_row}
                   -P ${CMAKE_SOURCE_DIR}/tests/program_command_line.cmake)
endforeach()

# Installs the build into a prefix of its own and starts the installed game from another
# folder: it finds its content and assets relative to itself.
add_test(NAME install.into_prefix_and_start
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/install_test
                 -DGAMES=${NINEFOLD_INSTALL_GAMESDIR} -DTOOLS=${NINEFOLD_INSTALL_TOOLSDIR}
                 -DDATA=${NINEFOLD_INSTALL_GAMEDATADIR} -DDATAROOT=${CMAKE_INSTALL_DATADIR}
                 -DMANDIR=${CMAKE_INSTALL_MANDIR} -DAPP_ID=${NINEFOLD_APP_ID} -DINSTALLED_DATA=${NINEFOLD_INSTALLED_DATA_DIR}
                 "-DEXPECTED_LINE=${NINEFOLD_APP_NAME} - ${NINEFOLD_VERSION_TEXT}" -DMEDIA=${NINEFOLD_BUILD_MEDIA}
                 -P ${CMAKE_SOURCE_DIR}/tests/install.cmake)
# The prefix is shared with the validators below.
set_tests_properties(install.into_prefix_and_start PROPERTIES FIXTURES_SETUP installed RESOURCE_LOCK install_prefix)

set(_prefix ${CMAKE_CURRENT_BINARY_DIR}/install_test/prefix)
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
# Both come with the develop set of scripts/setup; without them the tests fail, never skip.
if(NOT DESKTOP_FILE_VALIDATE)
  set(DESKTOP_FILE_VALIDATE desktop-file-validate)
endif()
if(NOT APPSTREAMCLI)
  set(APPSTREAMCLI appstreamcli)
endif()
add_test(NAME install.desktop_entry_validates
         COMMAND ${DESKTOP_FILE_VALIDATE} ${_prefix}/${CMAKE_INSTALL_DATADIR}/applications/${NINEFOLD_APP_ID}.desktop)
add_test(NAME install.metainfo_validates
         COMMAND ${APPSTREAMCLI} validate --no-net --explain
                 ${_prefix}/${CMAKE_INSTALL_DATADIR}/metainfo/${NINEFOLD_APP_ID}.metainfo.xml)
set_tests_properties(install.desktop_entry_validates install.metainfo_validates PROPERTIES
                     FIXTURES_REQUIRED installed RESOURCE_LOCK install_prefix)
# desktop-file-validate prints its complaints and still exits 0 for hints; any output fails.
set_tests_properties(install.desktop_entry_validates PROPERTIES FAIL_REGULAR_EXPRESSION ".")
