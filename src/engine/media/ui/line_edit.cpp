/*
 * Edits one line held as UTF-32 in _text, so the caret, the selection ends and the length limit
 * count code points; it becomes UTF-8 for the signals, the clipboard and the font. gui_input sorts
 * the events: typed and pasted text both end up in insert(), key presses go to key(). Edits by the
 * player finish in changed(), which emits text_changed. draw() moves _scroll to keep the caret in
 * view, and a mouse click adds that same _scroll to find its character.
 */
#include "engine/media/ui/line_edit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/media/draw_context.h"
#include "engine/media/ui/font.h"
#include "engine/media/ui/text_line.h"
#include "engine/media/ui/utf8.h"

namespace engine {

namespace {

constexpr float CARET_WIDTH = 2;
constexpr double BLINK_PERIOD = 1.0;

// Covers the codes below 0x20, DEL and 0x80 to 0x9F; 0xA0, the no-break space, may be typed.
bool is_control_character(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

}  // namespace

LineEdit::LineEdit(std::string name) : Control(std::move(name)) {
    set_focus_mode(FocusMode::ALL);
    set_clip_contents(true);
    clipboard_get = [] {
        if (!SDL_HasClipboardText()) return std::string();
        // SDL allocates this string, so it is copied first and then given back with SDL_free.
        char* raw = SDL_GetClipboardText();
        std::string text = raw ? raw : "";
        SDL_free(raw);
        return text;
    };
    clipboard_set = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
}

std::string LineEdit::text() const {
    return utf8::encode(_text);
}

void LineEdit::set_text(std::string_view text) {
    _text = utf8::decode(text);
    if (_max_length > 0 && _text.size() > _max_length) _text.resize(_max_length);
    _caret = _text.size();
    // The old selection could point past the new text. No text_changed is emitted here, unlike a
    // cut in set_max_length.
    _selection_start = _selection_end = 0;
}

void LineEdit::set_max_length(size_t length) {
    _max_length = length;
    if (_max_length > 0 && _text.size() > _max_length) {
        _text.resize(_max_length);
        _caret = std::min(_caret, _text.size());
        _selection_start = _selection_end = 0;
        changed();
    }
}

void LineEdit::set_secret(bool secret, char32_t mask) {
    _secret = secret;
    _mask = mask;
}

void LineEdit::set_caret(size_t position) {
    // Keeps the caret at or before the end, which insert() and the erasing keys rely on; the right
    // arrow can pass _caret + 1 unchecked.
    _caret = std::min(position, _text.size());
    // Restarts the blink at its visible half, so the caret shows right after a move.
    _blink = 0;
}

void LineEdit::select_all() {
    _selection_start = 0;
    // With empty text both ends are 0, which counts as no selection.
    _selection_end = _text.size();
    _caret = _text.size();
}

std::u32string LineEdit::shown_text() const {
    return _secret ? std::u32string(_text.size(), _mask) : _text;
}

void LineEdit::changed() {
    text_changed.emit(text());
}

// Emits nothing: the caller calls changed() once its whole edit is done, so replacing a selection
// gives one signal and not two.
void LineEdit::erase_selection() {
    if (!has_selection()) return;
    size_t from = std::min(_selection_start, _selection_end), to = std::max(_selection_start, _selection_end);
    _text.erase(from, to - from);
    _caret = from;
    _selection_start = _selection_end = 0;
}

void LineEdit::insert(std::u32string_view typed) {
    std::u32string clean;
    for (char32_t c : typed) {
        if (!is_control_character(c)) clean.push_back(c);
    }
    if (clean.empty()) return;
    // The selection goes before the room is counted, so typing over selected text works in a full
    // field: with a limit of 5 and 2 of 5 characters selected, 2 fit.
    erase_selection();
    if (_max_length > 0) {
        size_t room = _max_length > _text.size() ? _max_length - _text.size() : 0;
        if (clean.size() > room) clean.resize(room);
    }
    if (clean.empty()) return;
    _text.insert(_caret, clean);
    _caret += clean.size();
    _blink = 0;
    changed();
}

bool LineEdit::key(const KeyEvent& key) {
    bool ctrl = (key.modifiers & KMOD_CTRL) != 0;
    // These keys act with or without Ctrl; the Ctrl shortcuts are looked at further down. True
    // means the field has used the key, even if nothing changed.
    switch (key.key) {
        case SDLK_LEFT:
            _selection_start = _selection_end = 0;
            set_caret(_caret > 0 ? _caret - 1 : 0);
            return true;
        case SDLK_RIGHT:
            _selection_start = _selection_end = 0;
            set_caret(_caret + 1);
            return true;
        case SDLK_HOME: set_caret(0); return true;
        case SDLK_END: set_caret(_text.size()); return true;
        case SDLK_BACKSPACE:
            if (!_editable) return true;
            if (has_selection())
                erase_selection();
            else if (_caret > 0)
                _text.erase(--_caret, 1);
            else
                return true;
            changed();
            return true;
        case SDLK_DELETE:
            if (!_editable) return true;
            if (has_selection())
                erase_selection();
            else if (_caret < _text.size())
                _text.erase(_caret, 1);
            else
                return true;
            changed();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: text_submitted.emit(text()); return true;
        default: break;
    }
    // Keys that type are the field's while it has the focus (no shortcut fires while typing);
    // Escape, Tab and up and down still leave it.
    if (!ctrl) return key.key != SDLK_ESCAPE && key.key != SDLK_TAB && key.key != SDLK_UP && key.key != SDLK_DOWN;
    size_t from = std::min(_selection_start, _selection_end), to = std::max(_selection_start, _selection_end);
    switch (key.key) {
        case SDLK_a: select_all(); return true;
        case SDLK_c:
        case SDLK_x:
            // A secret never leaves the field.
            if (_secret || !has_selection()) return true;
            if (clipboard_set) clipboard_set(utf8::encode(std::u32string_view(_text).substr(from, to - from)));
            if (key.key == SDLK_x && _editable) {
                erase_selection();
                changed();
            }
            return true;
        case SDLK_v:
            if (_editable && clipboard_get) {
                // One line: line breaks in the pasted text become spaces.
                std::u32string pasted = utf8::decode(clipboard_get());
                // Must come before insert(), which drops control characters: "a\nb" would
                // otherwise become "ab" and not "a b".
                std::replace_if(
                    pasted.begin(), pasted.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }, U' ');
                insert(pasted);
            }
            return true;
        default: return false;
    }
}

bool LineEdit::gui_input(const InputEvent& event, Vector2 local) {
    if (const auto* typed = std::get_if<TextInputEvent>(&event)) {
        // A field that is not editable still takes the event, so it goes no further.
        if (_editable) insert(utf8::decode(typed->text));
        return true;
    }
    if (const auto* k = std::get_if<KeyEvent>(&event)) {
        // The release of a key that typed is the field's too: actions bound to release
        // (a toggle on the key left of 1) must not fire while the player types.
        if (!k->pressed) return (k->modifiers & KMOD_CTRL) == 0 && k->key >= SDLK_SPACE && k->key < SDLK_DELETE;
        return key(*k);
    }
    if (const auto* pad = std::get_if<ControllerButtonEvent>(&event)) {
        if (pad->button != SDL_CONTROLLER_BUTTON_A) return false;
        // The press is taken without a signal; only the release emits.
        if (!pad->pressed) accept_released.emit();
        return true;
    }
    if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
        if (button->pressed && button->button == SDL_BUTTON_LEFT && theme().fonts) {
            _selection_start = _selection_end = 0;
            // Undoes the offset draw() gives the text: with a left margin of 8 and a _scroll of
            // 30, a click at 50 is at 72 in the text.
            set_caret(index_at(local.x - theme().line_edit.content_margins().left + _scroll));
        }
        return true;
    }
    return false;
}

void LineEdit::focus_changed() {
    // Without SDL's video subsystem there is no text input to start or stop.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (has_focus())
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

float LineEdit::x_of(size_t index) const {
    if (!theme().fonts) return 0;
    // Measures the text as drawn, so in secret mode the widths are those of the mask. The
    // temporary string lives until the end of the statement, long enough for the view.
    return theme_font().measure(utf8::encode(std::u32string_view(shown_text()).substr(0, index)));
}

size_t LineEdit::index_at(float x) const {
    size_t best = 0;
    // Runs up to and including size(), the place after the last character. On a tie the left one
    // wins: with edges at 0, 10 and 20, x = 15 gives 1 and x = 16 gives 2.
    for (size_t i = 0; i <= _text.size(); ++i) {
        if (std::fabs(x_of(i) - x) < std::fabs(x_of(best) - x)) best = i;
    }
    return best;
}

Vector2 LineEdit::content_minimum_size() const {
    const Theme& t = theme();
    float line = t.fonts ? theme_font().line_height() : 0;
    // The width leaves out the text: a long line scrolls inside the field and does not widen it.
    return Vector2{CARET_WIDTH, std::ceil(line)} + t.line_edit.content_margins().size();
}

void LineEdit::process(double delta) {
    _blink = std::fmod(_blink + delta, BLINK_PERIOD);
}

void LineEdit::draw(DrawContext& context) {
    const Theme& t = theme();
    t.line_edit.draw(context, {}, size());
    draw_focus(context);
    if (!t.fonts || !t.atlas) return;
    const Margins& m = t.line_edit.content_margins();
    float room = size().x - m.size().x - CARET_WIDTH;
    // Keep the caret in view.
    float caret_x = x_of(_caret);
    // With a room of 100 and the caret at 130, _scroll becomes 30 and the caret sits at the right
    // edge. The caret's own width is already taken off room.
    if (caret_x - _scroll > room) _scroll = caret_x - room;
    if (caret_x < _scroll) _scroll = caret_x;
    bool placeholder = _text.empty() && !_placeholder.empty();
    TextLine shown(theme_font(), placeholder ? _placeholder : utf8::encode(shown_text()));
    Vector2 line = shown.size();
    // The placeholder ignores _scroll and starts at the margin. Rounding down keeps the line on a
    // whole pixel vertically.
    Vector2 origin{m.left - (placeholder ? 0 : _scroll), std::floor((size().y - line.y) / 2)};
    if (has_selection()) {
        float x0 = x_of(std::min(_selection_start, _selection_end)),
              x1 = x_of(std::max(_selection_start, _selection_end));
        // Drawn before the text, so that the letters stay on top of it.
        context.draw_rect(origin + Vector2{x0, 0}, {x1 - x0, line.y}, t.selection);
    }
    TextDrawer::Options draw_options;
    draw_options.color = placeholder ? t.placeholder : t.font_color;
    shown.draw(context, *t.atlas, origin, draw_options);
    if (has_focus() && _blink < BLINK_PERIOD / 2) {
        context.draw_rect(origin + Vector2{caret_x, 0}, {CARET_WIDTH, line.y}, t.caret);
    }
}

}  // namespace engine
