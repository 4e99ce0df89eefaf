#pragma once
// What every button shares: hover and press states, disabling, toggling, a
// keyboard shortcut, and pressing by pointer (on release over the button),
// by the accept key or button while focused, or by the shortcut.

#include <vector>

#include "engine/media/ui/control.h"

namespace engine {

class BaseButton : public Control {
public:
    enum class DrawMode { NORMAL, HOVER, PRESSED, DISABLED, HOVER_PRESSED };

    explicit BaseButton(std::string name = {});

    bool can_take_focus() const override;
    bool disabled() const { return _disabled; }
    void set_disabled(bool disabled);
    // A toggle button stays pressed until pressed again.
    bool toggle_mode() const { return _toggle_mode; }
    void set_toggle_mode(bool toggle) { _toggle_mode = toggle; }
    bool button_pressed() const { return _pressed; }
    // Sets the toggled state (sends toggled, not pressed).
    void set_pressed(bool pressed);
    // Keys (SDLK_*) that press the button while it is shown and enabled.
    void set_shortcut(std::vector<int> keys) { _shortcut = std::move(keys); }
    const std::vector<int>& shortcut() const { return _shortcut; }
    DrawMode draw_mode() const;
    bool is_held() const { return _held; }
    // Presses the button as a click does (nothing while disabled).
    void press();

    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

protected:
    bool gui_input(const InputEvent& event, Vector2 local) override;
    bool gui_shortcut(const KeyEvent& key) override;
    void pointer_lost() override;
    // Runs on each press before `pressed` is sent.
    virtual void on_pressed() {}

private:
    bool _disabled = false;
    bool _toggle_mode = false;
    bool _pressed = false;
    bool _held = false;
    std::vector<int> _shortcut;
};

}  // namespace engine
