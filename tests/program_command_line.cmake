# Runs one program as a user would and checks the command-line behaviour every program
# shares: --help on standard output with exit 0, --version likewise, an unknown option and
# an option without its value named on standard error with exit 2, and a missing file or
# folder refused with exit 2 before anything else happens (nothing on standard output).
# Variables: PROGRAM, NAME (what --help and the messages call it), VERSION_LINE,
# INCOMPLETE (an option that needs a value, or "-"), MISSING (arguments naming MISSING_PATH),
# MISSING_PATH, WORK (a scratch folder, also the home of the run).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")

function(run_program)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "HOME=${WORK}/home" "XDG_DATA_HOME=${WORK}/home/.local/share"
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "${PROGRAM}" ${ARGN}
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Fails naming what was expected unless the condition that follows holds.
macro(expect what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${NAME} ${what}\nstatus: ${status}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
endmacro()

run_program(--help)
string(FIND "${out}" "usage: ${NAME}" at)
expect("--help: usage not at the start of standard output" at EQUAL 0)
string(FIND "${out}" "--version" at)
expect("--help lists --version" at GREATER -1)
expect("--help exits 0" status EQUAL 0)
expect("--help writes nothing on standard error" NOT err)

run_program(--version)
expect("--version prints the version line" out STREQUAL "${VERSION_LINE}\n")
expect("--version exits 0" status EQUAL 0)
expect("--version writes nothing on standard error" NOT err)

run_program(--no-such-option)
string(FIND "${err}" "${NAME}: unknown option --no-such-option" at)
expect("names a bad option on standard error" at GREATER -1)
expect("exits 2 on a bad option" status EQUAL 2)
expect("prints nothing on standard output for a bad option" NOT out)

if(NOT INCOMPLETE STREQUAL "-")
  run_program(${INCOMPLETE})
  string(FIND "${err}" "${NAME}: ${INCOMPLETE} needs a value" at)
  expect("names an option without its value" at GREATER -1)
  expect("exits 2 on an option without its value" status EQUAL 2)
endif()

run_program(${MISSING})
string(FIND "${err}" "${MISSING_PATH}" at)
expect("names the missing path on standard error" at GREATER -1)
string(FIND "${err}" "does not exist" at)
expect("says the path does not exist" at GREATER -1)
expect("exits 2 on a missing file or folder" status EQUAL 2)
expect("stops before doing anything (nothing on standard output)" NOT out)
file(GLOB_RECURSE written "${WORK}/home/*")
expect("writes nothing into its home" NOT written)
file(REMOVE_RECURSE "${WORK}")
