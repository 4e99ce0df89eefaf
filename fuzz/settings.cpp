// A "settings.config" dictionary as a player's folder may hold it. Whatever it
// says, every option ends inside its bounds, and what is saved reads back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "engine/core/random.h"
#include "game/run/file_helper.h"
#include "game/run/settings.h"
#include "game/run/sound_manager.h"
#include "support/fuzz_support.h"

namespace {

// Members are built in the order they are declared, not in the order of the initialiser list.
// Settings receives the other three by reference or pointer, so it has to stay last: it is then
// built after them and destroyed before them.
struct Game {
    Game()
        : files(game::FileHelper::Options{.base = std::filesystem::temp_directory_path() / "ninefold-fuzz-settings"}),
          sound(engine::Random(1)),
          settings(game::Settings::Dependencies{.files = files, .sound = &sound, .translations = &translations}) {}
    game::FileHelper files;
    game::SoundManager sound;
    game::Translations translations;
    game::Settings settings;
};

// Traps unless the loaded values are in range. The snap duration excludes zero but may equal its
// maximum, and the frame limit has to be one of the listed values, not merely between them. A NaN
// duration or volume fails as well, since comparisons with NaN are false.
void check(const Game& game) {
    const auto& v = game.settings.values();
    bool ok = v.window_size_index >= 0 && v.window_size_index < game::Settings::WINDOW_SIZE_COUNT &&
              std::find(game::Settings::FPS_LIMITS.begin(), game::Settings::FPS_LIMITS.end(), v.fps_limit) !=
                  game::Settings::FPS_LIMITS.end() &&
              v.controller_sensitivity >= 1 && v.tooltip_snap_duration > 0.0 &&
              v.tooltip_snap_duration <= game::Settings::MAX_TOOLTIP_SNAP_DURATION &&
              static_cast<int>(v.shop_animation_speed) >= 0 && static_cast<int>(v.shop_animation_speed) <= 2 &&
              game.sound.sfx_volume() >= 0.0 && game.sound.sfx_volume() <= 1.0 && game.sound.music_volume() >= 0.0 &&
              game.sound.music_volume() <= 1.0;
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    // Valid JSON that is not an object, such as 3 or [], is dropped before the conversion to a
    // dictionary. An empty object goes through and tests the settings with no keys given.
    if (!json || !json->is_object()) return 0;
    Game first;
    first.settings.load_from_dictionary(game::FileHelper::Dictionary(*json));
    check(first);
    // A separate Game takes the saved dictionary, so its values cannot simply be left over from
    // the first one's members. Comparing the two dictionaries then catches a value that changes on
    // its second load.
    Game second;
    second.settings.load_from_dictionary(first.settings.to_dictionary());
    check(second);
    if (second.settings.to_dictionary() != first.settings.to_dictionary()) __builtin_trap();
    return 0;
}
