/*
 * Turns the BUILD_ macros into shared constants; BUILD_SOURCE_DIR must be a string literal, since
 * FIXTURES_DIR is joined at compile time.
 */
#include "support/build_paths.h"

namespace test_support {

const char* const SOURCE_DIR = BUILD_SOURCE_DIR;
const char* const FIXTURES_DIR = BUILD_SOURCE_DIR "/tests/fixtures";
const char* const GAME_SERVER_PATH = BUILD_GAME_SERVER;
const char* const CHARACTER_UPLOAD_PATH = BUILD_CHARACTER_UPLOAD;
const char* const BATTLE_SIM_PATH = BUILD_BATTLE_SIM;

}  // namespace test_support
