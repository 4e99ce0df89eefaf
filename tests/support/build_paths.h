#pragma once
// Where the checkout is, and the programs the tests start, for the tests, the benchmarks and the
// tools that record the game. They live in one small object of their own: a path on every
// test's command line would keep a fresh clone from reusing what an earlier build compiled.

namespace test_support {

extern const char* const SOURCE_DIR;
extern const char* const FIXTURES_DIR;
extern const char* const GAME_SERVER_PATH;
extern const char* const CHARACTER_UPLOAD_PATH;
// Empty in a build without the screens.
extern const char* const BATTLE_SIM_PATH;

}  // namespace test_support
