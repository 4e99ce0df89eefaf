# Installs the build into a fresh prefix, checks that every installed part is where a Debian
# game keeps it, then starts the installed game from an unrelated folder, as a player would,
# and checks that it found its content and assets by itself.
# Variables: BUILD, WORK, GAMES, TOOLS, DATA, DATAROOT, MANDIR (the install folders below the
# prefix), APP_ID (the desktop files' name), INSTALLED_DATA (the configured prefix's data
# folder), EXPECTED_LINE, MEDIA (whether the game has its screens; without them it is not started).
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
foreach(folder home elsewhere data)
  file(MAKE_DIRECTORY "${WORK}/${folder}")
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})\n${output}${errors}")
endif()

foreach(path
    "${GAMES}/ninefold" "${GAMES}/game_server"
    "${TOOLS}/content_check" "${TOOLS}/battle_sim" "${TOOLS}/shop_sim" "${TOOLS}/balance"
    "${TOOLS}/character_data_upload"
    "${DATA}/content/characters" "${DATA}/content/decks" "${DATA}/assets/sprites/characters"
    "${DATA}/assets/sounds" "${DATA}/assets/ui/app_icon/64.png"
    "${DATAROOT}/applications/${APP_ID}.desktop" "${DATAROOT}/metainfo/${APP_ID}.metainfo.xml"
    "${DATAROOT}/icons/hicolor/16x16/apps/ninefold.png" "${DATAROOT}/icons/hicolor/48x48/apps/ninefold.png"
    "${DATAROOT}/icons/hicolor/256x256/apps/ninefold.png"
    "${MANDIR}/man6/ninefold.6" "${MANDIR}/man6/game_server.6" "${DATAROOT}/doc/ninefold/LICENSE")
  if(NOT EXISTS "${prefix}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
foreach(path "${DATA}/content/dev_auth.txt" "${DATA}/content/README.md" "${GAMES}/game")
  if(EXISTS "${prefix}/${path}")
    message(FATAL_ERROR "installed but must not be: ${path}")
  endif()
endforeach()

# Run from another folder on SDL's dummy display, so that content, decks and assets load.
function(run_game program)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "HOME=${WORK}/home" "XDG_DATA_HOME=${WORK}/home/.local/share"
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${program}" ${ARGN}
    WORKING_DIRECTORY "${WORK}/elsewhere"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

if(MEDIA)
  run_game("${prefix}/${GAMES}/ninefold" --frames 3 --data "${WORK}/data" --headless
           --screenshot "${WORK}/elsewhere/first.png")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed game exited with ${status}\n${out}${err}")
  endif()
  string(FIND "${out}" "${EXPECTED_LINE}" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "start line missing; the output was:\n${out}${err}")
  endif()
  file(GLOB_RECURSE saved RELATIVE "${WORK}/data" "${WORK}/data/*")
  if(NOT saved MATCHES "user_data.save")
    message(FATAL_ERROR "the installed game loaded no content (no player's files written): ${saved}\n${out}${err}")
  endif()
  string(FIND "${out}${err}" "content from ${prefix}/${DATA}/content" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the content did not come from the installed data folder:\n${out}${err}")
  endif()
  if(NOT EXISTS "${WORK}/elsewhere/first.png")
    message(FATAL_ERROR "no screenshot written")
  endif()
endif()

# The installed tools find their way too: the installed content is complete.
execute_process(COMMAND "${prefix}/${TOOLS}/content_check" --quiet "${prefix}/${DATA}/content"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "content_check of the installed content: ${status}\n${out}${err}")
endif()

# A copy of the game with no data beside it (and none installed in the configured prefix)
# says so and exits 2, rather than starting empty.
# The copy lies outside the build tree, whose programs would take the source tree's data.
if(NOT EXISTS "${INSTALLED_DATA}/content")
  set(tmp /tmp)
  if(DEFINED ENV{TMPDIR})
    set(tmp "$ENV{TMPDIR}")
  endif()
  string(RANDOM LENGTH 8 suffix)
  set(lonely "${tmp}/ninefold-copy-${suffix}")
  file(COPY "${prefix}/${GAMES}/ninefold" DESTINATION "${lonely}")
  run_game("${lonely}/ninefold" --frames 1 --data "${WORK}/data")
  file(REMOVE_RECURSE "${lonely}")
  string(FIND "${err}" "no content folder found" at)
  if(NOT status EQUAL 2 OR at EQUAL -1)
    message(FATAL_ERROR "a copy without data: status ${status}\n${out}${err}")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}/home" "${WORK}/elsewhere" "${WORK}/data")
