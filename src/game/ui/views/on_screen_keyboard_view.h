#pragma once
// The on-screen keyboard drawn: a panel with the text being typed and one
// button per key. The controller moves the focus from key to key (d-pad or
// left stick) and presses with A; B deletes, X is shift, Y a space, Start is
// done and Back cancels. The mouse clicks keys, and a physical keyboard types
// into it too. What each press does is the keyboard's rule (OnScreenKeyboard).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "game/ui/on_screen_keyboard.h"

namespace game {

class OnScreenKeyboardView : public engine::Control, private OnScreenKeyboardPresenter {
public:
    static constexpr float KEY_WIDTH = 84;
    static constexpr float KEY_HEIGHT = 64;
    static constexpr float GAP = 8;
    static constexpr float PADDING = 20;
    static constexpr float TEXT_HEIGHT = 64;

    OnScreenKeyboardView(OnScreenKeyboard::Field field, std::function<void(const std::string&)> on_submit,
                         std::function<void()> on_cancel = {});

    OnScreenKeyboard& keyboard() { return _keyboard; }
    // The button of a key of the layout; null outside it.
    engine::Button* key_button(size_t row, size_t column) const;
    // The text as shown (masked for a password field).
    std::string shown_text() const;

    // Presenter
    void show_text(const std::string& shown, bool full) override;
    void show_shift(bool shift) override;
    void close() override;

    // Presses from a key's button and from the controller's extra buttons.
    bool handle_key_input(const engine::InputEvent& event);

protected:
    void on_ready() override;
    bool gui_input(const engine::InputEvent& event, engine::Vector2 local) override;
    void draw(engine::DrawContext& context) override;

private:
    class KeyButton;

    void _relabel();

    OnScreenKeyboard _keyboard;
    engine::Label* _text = nullptr;
    std::vector<std::vector<KeyButton*>> _keys;
    bool _closed = false;
    engine::ConnectionList _connections;
};

// Opens the keyboard over `parent` (a screen), in a modal layer that keeps the
// controller's focus inside it; the layer goes when the keyboard closes.
OnScreenKeyboardView* open_on_screen_keyboard(engine::Control& parent, OnScreenKeyboard::Field field,
                                              std::function<void(const std::string&)> on_submit,
                                              std::function<void()> on_cancel = {});

// Gives a text field the on-screen keyboard for controller players: while
// `wanted` holds (the controller is in use, or a handheld), the keyboard opens
// over `overlay` when the field takes the focus and when the controller's A is
// released on it. The typed text becomes the field's and is announced as if
// typed there; a cancel leaves the field as it was. Ends with the field.
void attach_on_screen_keyboard(engine::LineEdit& field, engine::Control& overlay, std::function<bool()> wanted);

}  // namespace game
