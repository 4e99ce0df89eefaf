/*
 * Shows an on-screen keyboard and ties it to a line edit. Pressed keys, typed text and controller
 * shortcuts all end up in _keyboard, which holds the text and the shift state and answers through
 * show_text, show_shift and close. Key buttons sit in _keys at the same row and column as in the
 * layout, and presses are passed on by those indices. A hook node below the field opens the
 * keyboard when the field gains focus or is accepted, then writes the submitted text back and
 * returns the focus.
 */
#include "game/ui/views/on_screen_keyboard_view.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/theme.h"

namespace game {

namespace {

// The row's width in key units, where a wide key counts for more than one.
float units_of(const std::vector<OnScreenKeyboard::Key>& row) {
    float units = 0;
    for (const auto& key : row) units += static_cast<float>(key.width);
    return units;
}

// The distance from the start of one single-width key to the start of the next.
constexpr float UNIT = OnScreenKeyboardView::KEY_WIDTH + OnScreenKeyboardView::GAP;

}  // namespace

// One key: presses through the keyboard, and hands the controller's extra
// buttons and typed text to the view first.
class OnScreenKeyboardView::KeyButton : public engine::Button {
public:
    KeyButton(OnScreenKeyboardView& view, const OnScreenKeyboard::Key& key)
        : engine::Button(key.lower, "key " + key.lower), _view(view), _key(key) {
        set_focus_mode(FocusMode::ALL);
    }
    const OnScreenKeyboard::Key& key() const { return _key; }

protected:
    bool gui_input(const engine::InputEvent& event, engine::Vector2 local) override {
        // The view goes first, so Enter submits the text instead of reaching the focused key. What
        // it declines, such as mouse clicks and the controller's A, is left to the ordinary
        // button.
        if (_view.handle_key_input(event)) return true;
        return engine::Button::gui_input(event, local);
    }

private:
    OnScreenKeyboardView& _view;
    OnScreenKeyboard::Key _key;
};

OnScreenKeyboardView::OnScreenKeyboardView(OnScreenKeyboard::Field field,
                                           std::function<void(const std::string&)> on_submit,
                                           std::function<void()> on_cancel)
    : engine::Control("OnScreenKeyboard"), _keyboard(std::move(field), std::move(on_submit), std::move(on_cancel)) {
    const auto& layout = _keyboard.layout();
    float widest = 0;
    for (const auto& row : layout) widest = std::max(widest, units_of(row));
    // Each unit brings a gap with it, so the one after the last key is taken off again; the height
    // below does the same for the rows.
    const float width = 2 * PADDING + widest * UNIT - GAP;
    const float keys_top = PADDING + TEXT_HEIGHT + 2 * GAP;
    const float height = keys_top + static_cast<float>(layout.size()) * (KEY_HEIGHT + GAP) - GAP + PADDING;
    // The size has to be final here, because open_on_screen_keyboard reads it right after
    // construction to place the view.
    set_size({width, height});
    set_mouse_filter(MouseFilter::STOP);

    _text = emplace_child<engine::Label>(std::string(), "typed");
    _text->set_rect({PADDING + 16, PADDING + 14}, {width - 2 * PADDING - 32, TEXT_HEIGHT - 28});
    _text->set_mouse_filter(MouseFilter::IGNORE);

    for (size_t r = 0; r < layout.size(); ++r) {
        const auto& row = layout[r];
        // Each row is centred under the widest.
        float x = PADDING + (widest - units_of(row)) * UNIT / 2;
        const float y = keys_top + static_cast<float>(r) * (KEY_HEIGHT + GAP);
        _keys.emplace_back();
        for (size_t c = 0; c < row.size(); ++c) {
            auto* button = emplace_child<KeyButton>(*this, row[c]);
            // A wide key also covers the gaps it spans: at width 2 it is two KEY_WIDTH plus one
            // GAP. The next key then starts exactly two units further on, which keeps columns in
            // line across rows.
            const float w = static_cast<float>(row[c].width) * UNIT - GAP;
            button->set_rect({x, y}, {w, KEY_HEIGHT});
            _connections += button->pressed.connect([this, r, c] { _keyboard.press(r, c); });
            _keys.back().push_back(button);
            x += w + GAP;
        }
    }
    // Attached last, since show_text and show_shift work on _text and _keys, which must exist
    // before the keyboard can call back.
    _keyboard.attach(this);
}

engine::Button* OnScreenKeyboardView::key_button(size_t row, size_t column) const {
    if (row >= _keys.size() || column >= _keys[row].size()) return nullptr;
    return _keys[row][column];
}

std::string OnScreenKeyboardView::shown_text() const {
    return _keyboard.shown_text();
}

void OnScreenKeyboardView::show_text(const std::string& shown, bool full) {
    // A caret while another character fits.
    _text->set_text(full ? shown : shown + "_");
}

void OnScreenKeyboardView::show_shift(bool /*shift*/) {
    _relabel();
}

// Brings the key captions in line with the shift state, read from the keyboard itself. The shift
// key's style starts from a fresh copy of the theme's each time, so turning shift off removes the
// tint.
void OnScreenKeyboardView::_relabel() {
    const bool shift = _keyboard.shift();
    for (auto& row : _keys) {
        for (KeyButton* key : row) {
            const auto& k = key->key();
            if (k.kind == OnScreenKeyboard::KeyKind::CHARACTER) key->set_text(shift ? k.upper : k.lower);
            if (k.kind == OnScreenKeyboard::KeyKind::SHIFT) {
                engine::StyleBox style = theme().button_normal;
                if (shift) style.background = engine::Color(0.45f, 0.4f, 0.18f);
                key->set_style(engine::BaseButton::DrawMode::NORMAL, style);
            }
        }
    }
}

void OnScreenKeyboardView::close() {
    // A second call must not stop text input or queue the node again.
    if (_closed) return;
    _closed = true;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
    // The modal layer it was opened in goes with it.
    engine::Node* owner = dynamic_cast<engine::ModalLayer*>(parent()) != nullptr ? parent() : this;
    // Hidden at once, so the focus may go back to the screen in this frame.
    owner->hide();
    // A key's own handler may still be running when this is reached, so the nodes are freed later
    // rather than under it.
    owner->queue_free();
}

// Returns true when the event is used up and must not reach the key button.
bool OnScreenKeyboardView::handle_key_input(const engine::InputEvent& event) {
    // The view lives on for a moment after close(), and input arriving then is swallowed so it
    // cannot change or submit the text again.
    if (_closed) return true;
    if (const auto* typed = std::get_if<engine::TextInputEvent>(&event)) {
        _keyboard.type(typed->text);
        return true;
    }
    if (const auto* key = std::get_if<engine::KeyEvent>(&event)) {
        switch (key->key) {
            case SDLK_BACKSPACE:
                // Repeats count here, so holding the key keeps deleting; Enter and Escape ignore
                // them and act once per press. Releases are consumed too.
                if (key->pressed) _keyboard.backspace();
                return true;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                if (key->pressed && !key->repeat) _keyboard.submit();
                return true;
            case SDLK_ESCAPE:
                if (key->pressed && !key->repeat) _keyboard.cancel();
                return true;
            // Typed spaces arrive as text.
            case SDLK_SPACE: return true;
            default: return false;
        }
    }
    if (const auto* pad = std::get_if<engine::ControllerButtonEvent>(&event)) {
        if (!pad->pressed) {
            // Releases of the buttons handled below are consumed as well, so the focused key never
            // sees a release whose press it was not given.
            return pad->button == SDL_CONTROLLER_BUTTON_B || pad->button == SDL_CONTROLLER_BUTTON_X ||
                   pad->button == SDL_CONTROLLER_BUTTON_Y || pad->button == SDL_CONTROLLER_BUTTON_START ||
                   pad->button == SDL_CONTROLLER_BUTTON_BACK;
        }
        switch (pad->button) {
            case SDL_CONTROLLER_BUTTON_B: _keyboard.backspace(); return true;
            case SDL_CONTROLLER_BUTTON_X: _keyboard.toggle_shift(); return true;
            case SDL_CONTROLLER_BUTTON_Y: _keyboard.type(" "); return true;
            case SDL_CONTROLLER_BUTTON_START: _keyboard.submit(); return true;
            case SDL_CONTROLLER_BUTTON_BACK: _keyboard.cancel(); return true;
            default: return false;
        }
    }
    return false;
}

void OnScreenKeyboardView::on_ready() {
    // Lets SDL deliver typed characters as text events; close() ends it. Both calls are skipped
    // when SDL's video is not running.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
    // The first letter takes the focus, so the controller starts on the keys.
    if (engine::Button* first = key_button(1, 0)) first->grab_focus();
}

bool OnScreenKeyboardView::gui_input(const engine::InputEvent& event, engine::Vector2 /*local*/) {
    // Clicks between the keys stay on the keyboard.
    return std::holds_alternative<engine::MouseButtonEvent>(event);
}

void OnScreenKeyboardView::draw(engine::DrawContext& context) {
    const engine::Theme& t = theme();
    t.panel.draw(context, {0, 0}, size());
    // The same box the constructor places the label in, inset by 16 and 14; change the two
    // together.
    t.line_edit.draw(context, {PADDING, PADDING}, {size().x - 2 * PADDING, TEXT_HEIGHT});
}

OnScreenKeyboardView* open_on_screen_keyboard(engine::Control& parent, OnScreenKeyboard::Field field,
                                              std::function<void(const std::string&)> on_submit,
                                              std::function<void()> on_cancel) {
    auto* layer = parent.emplace_child<engine::ModalLayer>();
    layer->set_full_rect();
    auto* view =
        layer->emplace_child<OnScreenKeyboardView>(std::move(field), std::move(on_submit), std::move(on_cancel));
    // Along the bottom of the screen, so the field above stays in sight.
    const engine::Vector2 room = parent.size();
    // Worked out once from the parent's size, which must be known by now. In a parent of 1920 by
    // 1080, a view of 900 by 400 goes to x 510, y 640. The view is freed after it closes, so
    // callers that keep the pointer should hold a handle.
    view->set_position({(room.x - view->size().x) / 2, room.y - view->size().y - 40});
    return view;
}

namespace {

// Lives below the field it serves, so it ends with the field.
class KeyboardHook : public engine::Node {
public:
    KeyboardHook(engine::LineEdit& field, engine::Control& overlay, std::function<bool()> wanted)
        : engine::Node("on_screen_keyboard_hook"), _field(field), _overlay(&overlay), _wanted(std::move(wanted)) {
        _connections += field.focus_entered.connect([this] {
            // The focus coming back from the keyboard does not open it again.
            if (_returning) {
                _returning = false;
                return;
            }
            open();
        });
        // Accepting reopens the keyboard while the field still has the focus, when no
        // focus_entered would come.
        _connections += field.accept_released.connect([this] { open(); });
    }

private:
    void open() {
        engine::Control* overlay = _overlay.get();
        // Nothing opens when the overlay is gone, a keyboard is already up or wanted() says no; an
        // empty `wanted` means yes.
        if (overlay == nullptr || _open.get() != nullptr || (_wanted && !_wanted())) return;
        OnScreenKeyboard::Field field{_field.text(), _field.secret(), _field.max_length()};
        // The keyboard lives under the overlay and can outlast the field, so both callbacks check
        // this handle before touching any member.
        engine::Handle<engine::Node> self(this);
        auto back = [this, self] {
            if (self.get() == nullptr) return;
            _returning = true;
            _field.grab_focus();
            // If the field did not get the focus, no focus_entered came to clear the flag, and the
            // next real visit would be ignored.
            if (!_field.has_focus()) _returning = false;
        };
        OnScreenKeyboardView* view = open_on_screen_keyboard(
            *overlay, field,
            [this, self, back](const std::string& text) {
                if (self.get() == nullptr) return;
                _field.set_text(text);
                // Tells the field's listeners about the new text, passing what the field holds
                // after set_text.
                _field.text_changed.emit(_field.text());
                back();
            },
            back);
        // The handle turns null once the view is freed, which lets open() run again.
        _open = engine::Handle<OnScreenKeyboardView>(view);
    }

    engine::LineEdit& _field;
    engine::Handle<engine::Control> _overlay;
    std::function<bool()> _wanted;
    engine::Handle<OnScreenKeyboardView> _open;
    bool _returning = false;
    engine::ConnectionList _connections;
};

}  // namespace

// The field owns the hook, so there is nothing to detach; `wanted` is asked again at each opening.
void attach_on_screen_keyboard(engine::LineEdit& field, engine::Control& overlay, std::function<bool()> wanted) {
    field.emplace_child<KeyboardHook>(field, overlay, std::move(wanted));
}

}  // namespace game
