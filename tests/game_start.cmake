# Runs the game over a data folder of its own and checks its start line, its
# exit status and that it wrote nothing anywhere else: its home, its working
# folder and the temporary folder it was given stay empty.
# Variables: GAME, CONTENT, WORK (a scratch folder), EXPECTED_LINE, and
# DISPLAY: ON runs two frames on SDL's dummy display, so that content and decks
# load and the player's files are written; otherwise --headless, which writes nothing.
# BAD_FILE (a path below the data folder) and BAD_KIND (huge_number, deep) put a
# damaged save there first: the game must start, move it aside and go on.
file(REMOVE_RECURSE "${WORK}")
foreach(folder home cwd data tmp)
  file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()
if(BAD_FILE)
  if(BAD_KIND STREQUAL "huge_number")
    set(bad_text "{\"coins\":1e400}")
  else()
    string(REPEAT "[" 60000 open)
    string(REPEAT "]" 60000 close)
    set(bad_text "{\"a\":${open}${close}}")
  endif()
  file(WRITE "${WORK}/data/${BAD_FILE}" "${bad_text}")
endif()

if(DISPLAY)
  set(mode --frames 2)
else()
  set(mode --headless)
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "HOME=${WORK}/home" "XDG_DATA_HOME=${WORK}/home/.local/share"
          "TMPDIR=${WORK}/tmp" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          "${GAME}" ${mode} --content "${CONTENT}" --data "${WORK}/data"
  WORKING_DIRECTORY "${WORK}/cwd"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)

if(NOT status EQUAL 0)
  message(FATAL_ERROR "game exited with ${status}\n${output}${errors}")
endif()
string(FIND "${output}" "${EXPECTED_LINE}" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "start line missing; the output was:\n${output}")
endif()
file(GLOB_RECURSE saved RELATIVE "${WORK}/data" "${WORK}/data/*")
if(DISPLAY AND NOT saved MATCHES "user_data.save")
  message(FATAL_ERROR "the player's files are not in the data folder: ${saved}")
elseif(NOT DISPLAY AND saved)
  message(FATAL_ERROR "files written without a display: ${saved}")
endif()
if(BAD_FILE)
  file(GLOB moved_aside "${WORK}/data/${BAD_FILE}.corrupt-*")
  if(NOT moved_aside)
    message(FATAL_ERROR "${BAD_FILE} was not moved aside: ${saved}")
  endif()
endif()
foreach(folder home cwd tmp)
  file(GLOB_RECURSE written LIST_DIRECTORIES true "${WORK}/${folder}/*")
  if(written)
    message(FATAL_ERROR "files written outside the data folder: ${written}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
