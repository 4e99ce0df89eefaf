#pragma once
// The on-screen keyboard for players on a controller or a handheld: a field's
// text edited key by key, within the field's maximum length, masked for a
// password field, and handed back when the player is done (or dropped when
// the player cancels). The views draw the keys and forward presses; what a
// press does is decided here.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class OnScreenKeyboardPresenter;

class OnScreenKeyboard {
public:
    enum class KeyKind { CHARACTER, SHIFT, SPACE, BACKSPACE, DONE, CANCEL };
    struct Key {
        KeyKind kind = KeyKind::CHARACTER;
        std::string lower;  // what it types, or its label
        std::string upper;  // with shift
        int width = 1;      // in key widths
    };
    using Layout = std::vector<std::vector<Key>>;

    // A field without a maximum length takes this many characters.
    static constexpr size_t DEFAULT_MAX_LENGTH = 20;
    // What a password field shows for each character.
    static constexpr std::string_view PASSWORD_MASK = "-";

    struct Field {
        std::string text;
        bool password = false;
        size_t max_length = 0;  // 0: DEFAULT_MAX_LENGTH
    };

    // Digits, three rows of letters, then shift, space, backspace, done and cancel.
    static const Layout& standard_layout();

    OnScreenKeyboard(Field field, std::function<void(const std::string&)> on_submit,
                     std::function<void()> on_cancel = {});

    // Shows the field's text and the shift state.
    void attach(OnScreenKeyboardPresenter* presenter);

    // A key of the layout, by the mouse or the controller.
    void press(const Key& key);
    void press(size_t row, size_t column);
    // Text typed on a physical keyboard (UTF-8); control characters are dropped.
    void type(std::string_view text);
    void backspace();
    void toggle_shift();
    // Hands the text to the field and closes.
    void submit();
    // Closes and leaves the field as it was.
    void cancel();

    const Layout& layout() const { return standard_layout(); }
    const std::string& text() const { return _text; }
    std::string shown_text() const;
    size_t length() const;
    size_t max_length() const { return _max_length; }
    bool shift() const { return _shift; }
    bool is_open() const { return _open; }

private:
    void _show();
    void _finish();

    std::string _text;
    bool _password;
    size_t _max_length;
    bool _shift = false;
    bool _open = true;
    std::function<void(const std::string&)> _on_submit;
    std::function<void()> _on_cancel;
    OnScreenKeyboardPresenter* _presenter = nullptr;
};

// What the keyboard shows.
class OnScreenKeyboardPresenter {
public:
    virtual ~OnScreenKeyboardPresenter() = default;
    // The text as shown (masked for a password field), and whether another character fits.
    virtual void show_text(const std::string& shown, bool full) = 0;
    virtual void show_shift(bool shift) = 0;
    // The keyboard is done; the view goes.
    virtual void close() = 0;
};

}  // namespace game
