#pragma once
// File access as a release build has it (plain-text debug folder off), over a test folder.

#include "game/run/file_helper.h"
#include "support/temp_dir.h"

namespace test_support {

inline game::FileHelper::Options release_file_options(const TempDir& dir) {
    game::FileHelper::Options options;
    options.base = dir.path();
    options.debug_build = false;
    options.password = "0123456789abcdefghijklmn";
    return options;
}

}  // namespace test_support
