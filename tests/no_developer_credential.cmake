# Fails when a program holds a developer credential: the game, the server and
# the tools read it from a file at run time and never have it compiled in.
# -DPROGRAMS=a;b  -DSECRETS=x;y (plain texts)  -DWORK=folder for the scanner's own check
cmake_minimum_required(VERSION 3.25)

function(find_secret file secret out)
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${secret}")
  file(STRINGS "${file}" hits REGEX "${pattern}")
  set(${out} "${hits}" PARENT_SCOPE)
endfunction()

# The scanner must see a credential where one is: a file holding each between other bytes.
file(MAKE_DIRECTORY "${WORK}")
string(ASCII 1 2 _binary)
foreach(secret IN LISTS SECRETS)
  file(WRITE "${WORK}/planted.bin" "${_binary}prefix${secret}suffix${_binary}")
  find_secret("${WORK}/planted.bin" "${secret}" hits)
  if(NOT hits)
    message(FATAL_ERROR "the scan does not find a planted credential")
  endif()
endforeach()

foreach(program IN LISTS PROGRAMS)
  foreach(secret IN LISTS SECRETS)
    find_secret("${program}" "${secret}" hits)
    if(hits)
      message(FATAL_ERROR "${program} holds a developer credential")
    endif()
  endforeach()
endforeach()
message(STATUS "no developer credential in ${PROGRAMS}")
