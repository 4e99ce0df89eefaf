# Install rules, laid out as a Debian game (GNU install directories; see settings.cmake for
# the folders): `cmake --install build/release --prefix /usr` or a DESTDIR for a package.

set(_data ${NINEFOLD_INSTALL_GAMEDATADIR})

# The game is installed as "ninefold"; the build tree keeps the target's own name.
install(PROGRAMS $<TARGET_FILE:game> DESTINATION ${NINEFOLD_INSTALL_GAMESDIR} RENAME ninefold)
install(TARGETS game_server RUNTIME DESTINATION ${NINEFOLD_INSTALL_GAMESDIR})
# The tools that work on an installed game's content; the asset generators belong to the
# source tree they rewrite.
set(_tools content_check battle_sim shop_sim balance character_data_upload)
if(TARGET sprite_preview)
  list(APPEND _tools sprite_preview)
endif()
install(TARGETS ${_tools} RUNTIME DESTINATION ${NINEFOLD_INSTALL_TOOLSDIR})

# The developer credential is never shipped, nor the authors' notes.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${_data}/content
        PATTERN dev_auth.txt EXCLUDE PATTERN README.md EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${_data}/assets PATTERN README.md EXCLUDE)

# The desktop: entry, icons, metadata, manual pages, licence.
configure_file(${CMAKE_SOURCE_DIR}/dist/ninefold.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${NINEFOLD_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/ninefold.6.in ${CMAKE_BINARY_DIR}/dist/ninefold.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/game_server.6.in ${CMAKE_BINARY_DIR}/dist/game_server.6 @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/dist/ninefold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${NINEFOLD_APP_ID}.desktop)
install(FILES ${CMAKE_BINARY_DIR}/dist/${NINEFOLD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon in every size art_gen draws (ui/app_icon/<size>.png).
file(GLOB _icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/ui/app_icon/*.png)
foreach(_icon IN LISTS _icons)
  get_filename_component(_size ${_icon} NAME_WE)
  install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ninefold.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/dist/ninefold.6 ${CMAKE_BINARY_DIR}/dist/game_server.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ninefold)
