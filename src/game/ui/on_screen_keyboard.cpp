/*
 * Edits a UTF-8 string one whole character at a time and reports each change to an optional
 * presenter. Key presses are routed to type(), backspace(), toggle_shift(), submit() or cancel(),
 * and typed text passes through type(), which filters it and keeps the length limit. Submitting or
 * cancelling closes the keyboard for good: _finish() clears _open, and the editing methods then do
 * nothing.
 */
#include "game/ui/on_screen_keyboard.h"

namespace game {

namespace {

// Bytes after the first in a multi-byte character have the form 10xxxxxx: in "é" (C3 A9), A9
// masked with C0 gives 80.
bool is_continuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Code points in valid UTF-8 text (every byte that starts one).
size_t code_points(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += is_continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

// The next whole code point of `text` at `i`, or empty when the bytes there are no valid UTF-8.
std::string_view next_code_point(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: C3 shifted by 5 is 6, so 2 bytes; E2 shifted by 4
    // is E, so 3; F0 shifted by 3 is 1E, so 4. A continuation byte matches none and gives 0.
    size_t length = lead < 0x80u ? 1 : (lead >> 5) == 0x6u ? 2 : (lead >> 4) == 0xEu ? 3 : (lead >> 3) == 0x1Eu ? 4 : 0;
    // A sequence cut off by the end of the text is refused, which also keeps the loop below within
    // bounds.
    if (length == 0 || i + length > text.size()) return {};
    for (size_t k = 1; k < length; ++k) {
        if (!is_continuation(static_cast<unsigned char>(text[i + k]))) return {};
    }
    return text.substr(i, length);
}

// Only a to z change with shift; digits and punctuation type the same character either way.
OnScreenKeyboard::Key letter(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return {OnScreenKeyboard::KeyKind::CHARACTER, std::string(1, c), std::string(1, upper), 1};
}

std::vector<OnScreenKeyboard::Key> row_of(std::string_view characters) {
    std::vector<OnScreenKeyboard::Key> row;
    for (char c : characters) row.push_back(letter(c));
    return row;
}

}  // namespace

const OnScreenKeyboard::Layout& OnScreenKeyboard::standard_layout() {
    // Built on the first call and shared by all keyboards, so references to its keys stay valid.
    static const Layout layout = [] {
        Layout l;
        std::vector<Key> digits = row_of("1234567890");
        digits.push_back({KeyKind::BACKSPACE, "Delete", "Delete", 2});
        l.push_back(std::move(digits));
        l.push_back(row_of("qwertyuiop"));
        std::vector<Key> middle = row_of("asdfghjkl");
        middle.push_back(letter('-'));
        l.push_back(std::move(middle));
        std::vector<Key> bottom{{KeyKind::SHIFT, "Shift", "Shift", 2}};
        for (const Key& k : row_of("zxcvbnm")) bottom.push_back(k);
        bottom.push_back(letter('_'));
        bottom.push_back(letter('.'));
        l.push_back(std::move(bottom));
        l.push_back({{KeyKind::CANCEL, "Cancel", "Cancel", 3},
                     {KeyKind::SPACE, "Space", "Space", 5},
                     {KeyKind::DONE, "Done", "Done", 3}});
        return l;
    }();
    return layout;
}

// type() needs _max_length and _open, both set by the time the body runs. There is no presenter
// yet, so nothing is drawn; with a limit of 3, "abcd" starts as "abc".
OnScreenKeyboard::OnScreenKeyboard(Field field, std::function<void(const std::string&)> on_submit,
                                   std::function<void()> on_cancel)
    : _password(field.password),
      _max_length(field.max_length == 0 ? DEFAULT_MAX_LENGTH : field.max_length),
      _on_submit(std::move(on_submit)),
      _on_cancel(std::move(on_cancel)) {
    // The field's own text, as far as it is valid and fits.
    type(field.text);
}

// The presenter is not owned. It must outlive its use here, which ends when _finish() drops the
// pointer.
void OnScreenKeyboard::attach(OnScreenKeyboardPresenter* presenter) {
    _presenter = presenter;
    _show();
}

void OnScreenKeyboard::press(const Key& key) {
    if (!_open) return;
    switch (key.kind) {
        case KeyKind::CHARACTER: {
            // With shift on, "a" types "A" and shift goes off. It goes off even when the text is
            // full and nothing was added.
            const bool had_shift = _shift;
            type(_shift ? key.upper : key.lower);
            // Shift holds for one character.
            if (had_shift && _shift) {
                _shift = false;
                if (_presenter) _presenter->show_shift(false);
            }
            break;
        }
        case KeyKind::SHIFT: toggle_shift(); break;
        case KeyKind::SPACE: type(" "); break;
        case KeyKind::BACKSPACE: backspace(); break;
        case KeyKind::DONE: submit(); break;
        case KeyKind::CANCEL: cancel(); break;
    }
}

void OnScreenKeyboard::press(size_t row, size_t column) {
    const Layout& l = layout();
    // Rows differ in length: column 5 exists in the digit row but not in the last row, which has
    // three keys.
    if (row >= l.size() || column >= l[row].size()) return;
    press(l[row][column]);
}

void OnScreenKeyboard::type(std::string_view text) {
    if (!_open) return;
    bool changed = false;
    for (size_t i = 0; i < text.size();) {
        const std::string_view cp = next_code_point(text, i);
        if (cp.empty()) {
            ++i;  // a stray byte is skipped
            continue;
        }
        i += cp.size();
        const auto first = static_cast<unsigned char>(cp[0]);
        if (cp.size() == 1 && (first < 0x20u || first == 0x7Fu)) continue;
        // The limit counts characters, not bytes, and is checked before each one. With 19 of 20
        // used, "ab" adds only "a" and the rest is dropped.
        if (length() >= _max_length) break;
        _text.append(cp);
        changed = true;
    }
    // One redraw covers the whole call, and none happens if everything was filtered out.
    if (changed) _show();
}

void OnScreenKeyboard::backspace() {
    if (!_open || _text.empty()) return;
    // Steps back from the last byte to the start of its character: in "aé" (61 C3 A9) it moves
    // from index 2 to 1, and erasing from there leaves "a".
    size_t end = _text.size() - 1;
    while (end > 0 && is_continuation(static_cast<unsigned char>(_text[end]))) --end;
    _text.erase(end);
    _show();
}

void OnScreenKeyboard::toggle_shift() {
    if (!_open) return;
    _shift = !_shift;
    if (_presenter) _presenter->show_shift(_shift);
}

void OnScreenKeyboard::submit() {
    if (!_open) return;
    // The text is handed over before the view goes, which may free this keyboard.
    const std::string text = _text;
    // The callback is copied for the same reason as the text: after _finish() no member may be
    // touched.
    auto on_submit = _on_submit;
    _finish();
    if (on_submit) on_submit(text);
}

void OnScreenKeyboard::cancel() {
    if (!_open) return;
    auto on_cancel = _on_cancel;
    _finish();
    if (on_cancel) on_cancel();
}

std::string OnScreenKeyboard::shown_text() const {
    if (!_password) return _text;
    std::string shown;
    // One mask per character, so "é" shows a single dash although it takes two bytes.
    for (size_t i = 0, n = length(); i < n; ++i) shown += PASSWORD_MASK;
    return shown;
}

size_t OnScreenKeyboard::length() const {
    return code_points(_text);
}

void OnScreenKeyboard::_show() {
    if (_presenter) _presenter->show_text(shown_text(), length() >= _max_length);
}

// The state is cleared before close() runs, so a submit() or cancel() made from inside close()
// returns at once and no callback runs twice. close() comes last because the object may be gone
// afterwards.
void OnScreenKeyboard::_finish() {
    _open = false;
    OnScreenKeyboardPresenter* presenter = _presenter;
    _presenter = nullptr;
    if (presenter) presenter->close();
}

}  // namespace game
