# Build settings and build features, compiled into one unit (build_settings.cpp).
# A release build sets its own values when it is configured; the defaults here
# serve local play and the tests with the local server.

if(NINEFOLD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NINEFOLD_TSAN)
  if(NINEFOLD_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: use cmake --preset tsan")
  endif()
  # GCC warns that it cannot instrument atomic_thread_fence, which Boost.Asio uses; each of
  # our io_contexts runs on one thread. Its preset keeps warnings as warnings: with this
  # instrumentation GCC 12 reports overflows in std::vector::insert that are not there, and
  # the debug build holds the code to no warnings already.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  add_link_options(-fsanitize=thread)
endif()
# Debug information is most of a debug build's size: linked programs keep it
# compressed, and static libraries point at their objects instead of copying them.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
  add_link_options(LINKER:--compress-debug-sections=zlib)
  foreach(_lang C CXX)
    set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()
if(NINEFOLD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "NINEFOLD_FUZZ needs clang (cmake --preset fuzz)")
  endif()
  # Coverage for libFuzzer in every library; only the fuzz programs link its main.
  # clang 14 cannot emit the indirect-call type check in coroutines together with coverage.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

set(NINEFOLD_APP_NAME "Ninefold" CACHE STRING "Application name shown in the start line and the window title")
set(NINEFOLD_VERSION_TEXT "0.1.0" CACHE STRING "Version text of this build")
set(NINEFOLD_SAVE_PASSWORD "ninefold-local-saves-v01" CACHE STRING "Password of the encrypted save container")
set(NINEFOLD_SERVER_HTTP "http://127.0.0.1:8080" CACHE STRING "Game server HTTP base address (production)")
set(NINEFOLD_SERVER_WS "ws://127.0.0.1:8080" CACHE STRING "Game server websocket base address (production)")
set(NINEFOLD_DEV_SERVER_HTTP "http://127.0.0.1:8081" CACHE STRING "Game server HTTP base address (development)")
set(NINEFOLD_DEV_SERVER_WS "ws://127.0.0.1:8081" CACHE STRING "Game server websocket base address (development)")
set(NINEFOLD_SERVER_AUTH "bG9jYWw6bG9jYWw=" CACHE STRING "Base64 Basic credentials for the game server")
set(NINEFOLD_STORE_URL "https://example.invalid/store" CACHE STRING "Store page address")
set(NINEFOLD_COMMUNITY_URL "https://example.invalid/community" CACHE STRING "Community server address")
set(NINEFOLD_WEBSITE_URL "https://example.invalid" CACHE STRING "Web site address")
set(NINEFOLD_FEEDBACK_URL "https://example.invalid/feedback" CACHE STRING "Feedback form address")
set(NINEFOLD_CONTENT_DIR "${CMAKE_SOURCE_DIR}/content" CACHE STRING "Content folder of a program run from the build tree")
set(NINEFOLD_ASSETS_DIR "${CMAKE_SOURCE_DIR}/assets" CACHE STRING "Asset folder (sounds, music, art) of a program run from the build tree")
# Where a build installs (GNU install directories, laid out as a Debian game): the game and the
# server in the games folder, the developer tools in a folder of their own, the content and
# assets in the game's data folder. The programs find the data relative to themselves.
include(GNUInstallDirs)
set(NINEFOLD_APP_ID "org.ninefold.Ninefold" CACHE STRING "Desktop application id (the desktop entry's and the metadata's name)")
set(NINEFOLD_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the game and game_server, below the prefix")
set(NINEFOLD_INSTALL_TOOLSDIR "${CMAKE_INSTALL_LIBEXECDIR}/ninefold" CACHE STRING "Folder of the tools, below the prefix")
set(NINEFOLD_INSTALL_GAMEDATADIR "${CMAKE_INSTALL_DATADIR}/games/ninefold" CACHE STRING
    "Folder of the content and assets, below the prefix")
file(RELATIVE_PATH NINEFOLD_DATA_FROM_GAMES_DIR "/prefix/${NINEFOLD_INSTALL_GAMESDIR}" "/prefix/${NINEFOLD_INSTALL_GAMEDATADIR}")
file(RELATIVE_PATH NINEFOLD_DATA_FROM_TOOLS_DIR "/prefix/${NINEFOLD_INSTALL_TOOLSDIR}" "/prefix/${NINEFOLD_INSTALL_GAMEDATADIR}")
set(NINEFOLD_INSTALLED_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${NINEFOLD_INSTALL_GAMEDATADIR}")
set(NINEFOLD_BUILD_DIR "${CMAKE_BINARY_DIR}")
set(NINEFOLD_CHAT_URL "https://example.invalid/chat" CACHE STRING "Chat group address")
set(NINEFOLD_STORE_APP_ID "480001" CACHE STRING "Desktop store application id of the full game")
set(NINEFOLD_STORE_DEMO_APP_ID "480002" CACHE STRING "Desktop store application id of the demo")
set(NINEFOLD_STORE_PLAYTEST_APP_ID "480003" CACHE STRING "Desktop store application id of the playtest")
# The achievements' ids on the mobile games services, in the game's order of
# achievements, separated by ',' (a release build sets the ids it registered).
set(_ids "")
foreach(_n RANGE 1 27)
  string(APPEND _ids "ninefold_local_achievement_${_n}")
  if(_n LESS 27)
    string(APPEND _ids ",")
  endif()
endforeach()
set(NINEFOLD_GOOGLE_ACHIEVEMENT_IDS "${_ids}" CACHE STRING "Mobile achievement ids, ','-separated, in the game's order")

# Build features, as tags.
set(_features demo steam mobile web dev_server vandrel crazygames steam_playtest headless cheats_enabled)
set(NINEFOLD_FEATURE_LIST "")
foreach(_f IN LISTS _features)
  string(TOUPPER ${_f} _F)
  option(NINEFOLD_FEATURE_${_F} "Build feature '${_f}'" OFF)
  if(NINEFOLD_FEATURE_${_F})
    string(APPEND NINEFOLD_FEATURE_LIST "\"${_f}\", ")
  endif()
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/src/game/build_settings.cpp.in
               ${CMAKE_BINARY_DIR}/generated/build_settings.cpp @ONLY)
set(NINEFOLD_GENERATED_SOURCES ${CMAKE_BINARY_DIR}/generated/build_settings.cpp)
