// "tutorial.save" as a player's folder may hold it, read by the tutorial
// service over the game's own records. Whatever it says, every tutorial ends
// new or done, and what is saved reads back the same.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/atomic_file.h"
#include "game/run/event_bus.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "support/fuzz_support.h"

namespace {

// One fixed folder serves all runs; each run wipes it before writing its own input.
const std::filesystem::path FOLDER = std::filesystem::temp_directory_path() / "ninefold-fuzz-tutorial-save";

// The members are built in the order they are declared, and tutorials is handed events and
// settings, so it has to stay last.
struct Service {
    explicit Service(game::FileHelper& files)
        : settings(game::Settings::Dependencies{.files = files}),
          tutorials(game::TutorialManager::Services{
              .files = files, .settings = settings, .events = events, .game = fuzz::game_with_content()}) {
        tutorials.load(fuzz::game_with_content().content().group_tutorials());
    }
    game::EventBus events;
    game::Settings settings;
    game::TutorialManager tutorials;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    // Builds the content once up front, so that the first input does not bear its cost.
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    // Whatever the previous input left behind must not reach this one.
    std::filesystem::remove_all(FOLDER, ec);
    game::FileHelper files(game::FileHelper::Options{.base = FOLDER, .debug_build = true});
    const auto real = files.get_real_path(game::TutorialManager::SAVE_PATH);
    std::filesystem::create_directories(real.parent_path(), ec);
    // A disk that refuses the write says nothing about the reader, so the run ends without a
    // finding.
    if (!engine::AtomicFile::write(real, fuzz::as_text(data, size))) return 0;

    Service first(files);
    for (const auto& t : first.tutorials.tutorials) {
        if (t->state != game::TutorialData::NEW && t->state != game::TutorialData::DONE) __builtin_trap();
    }
    // Saving replaces the raw input with what the service made of it; the second service therefore
    // reads a file written by the first.
    if (!first.tutorials.save_to_file()) __builtin_trap();
    Service second(files);
    if (second.tutorials.make_save_dict() != first.tutorials.make_save_dict()) __builtin_trap();
    return 0;
}
