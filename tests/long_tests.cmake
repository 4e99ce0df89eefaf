# The tests that play the shipped game through for a minute or more. Without a record of
# earlier runs (a fresh clone) ctest starts tests in the order they were declared, and one of
# these started last would keep the whole run waiting; a high cost starts them first. Only
# the order changes: a test missing here still runs, later.
foreach(_test IN LISTS game_views_tests_TESTS)
  if(_test MATCHES "^(Ways|Steps)/|^(LobbyPlay|EveryTextTranslated|Playthrough|FirstRunTutorial[A-Za-z]*)\\."
     OR _test MATCHES "^Windows/ShopFrames\\.(TheRelicChoice|TheLevelUpRewardPanel)/")
    set_tests_properties("${_test}" PROPERTIES COST 1000)
  endif()
endforeach()
