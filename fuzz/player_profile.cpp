// "player_profile.save" as the profile reads it, from a file or the cloud
// copy. Whatever is accepted is written back and read again to the same
// dictionary.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/online/player_profile.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "support/fuzz_support.h"

namespace {

struct Profiles {
    std::filesystem::path folder;
    std::unique_ptr<game::FileHelper> files;
    std::unique_ptr<game::GameManager> game;
};

Profiles& profiles() {
    static Profiles p = [] {
        Profiles made;
        std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-fuzz-profile-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) __builtin_trap();
        made.folder = pattern;
        game::FileHelper::Options options;
        options.base = made.folder;
        options.debug_build = true;
        made.files = std::make_unique<game::FileHelper>(options);
        made.game = std::make_unique<game::GameManager>(game::BuildFeatures{}, made.folder);
        return made;
    }();
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    static const std::filesystem::path folder = profiles().folder;
    // The profiles' saves go into a folder of this run only.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    if (!json) return 0;
    Profiles& p = profiles();
    game::PlayerProfile first(*p.files, *p.game, nullptr);
    first.load_from_dictionary(nlohmann::ordered_json(*json));
    const auto saved = first.make_save_dict();
    game::PlayerProfile second(*p.files, *p.game, nullptr);
    second.load_from_dictionary(saved);
    if (second.make_save_dict() != saved) __builtin_trap();
    return 0;
}
