#include "game/ui/button_feedback.h"

#include <utility>

#include "game/run/sound_manager.h"
#include "game/ui/tooltip_manager.h"

namespace game {

ButtonFeedback::ButtonFeedback(Options options, engine::Random random)
    : _options(std::move(options)), _random(std::move(random)) {}

void ButtonFeedback::pressed(const AudioStream* sound) {
    const AudioStream& stream = sound ? *sound : _options.click;
    // Drawn also without a sound player, so the pitches follow one another whatever is heard.
    const auto pitch = static_cast<float>(_random.randf_range(MIN_PITCH, MAX_PITCH));
    if (_options.sounds && !stream.empty()) _options.sounds->play_ui_sound(stream, 0.0f, pitch);
    if (_options.mobile && _options.tooltips) _options.tooltips->remove_all_tooltips();
}

void ButtonFeedback::released() {
    if (_options.mobile && _options.tooltips) _options.tooltips->remove_all_tooltips();
}

}  // namespace game
