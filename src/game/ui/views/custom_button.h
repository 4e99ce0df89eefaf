#pragma once
// The base of the game's text buttons: every press, by pointer, key or
// controller, plays its sound at a slightly different pitch (and closes the
// tooltips on touch screens), then runs the button's own work.

#include <memory>
#include <optional>
#include <string>

#include "engine/media/ui/button.h"
#include "game/run/audio_stream.h"
#include "game/ui/button_feedback.h"

namespace game {

class CustomButton : public engine::Button {
public:
    // Without feedback (a test of one view) presses are silent.
    CustomButton(std::string text, ButtonFeedback* feedback, std::string name = {});

    // A sound of its own in place of the click.
    void set_sound_on_pressed(AudioStream sound) { _sound_on_pressed = std::move(sound); }

protected:
    // Subclasses add their work and call this first.
    void on_pressed() override;
    virtual void on_mouse_exited();
    virtual void on_button_up();

private:
    ButtonFeedback* _feedback;
    std::optional<AudioStream> _sound_on_pressed;
    engine::ConnectionList _connections;
};

}  // namespace game
