#pragma once
// One line of typed text: a caret, select-all, the clipboard, an upper limit
// on its length in characters, a placeholder while empty, and a secret mode
// that shows a mask character for each typed one (and never copies it out).
// Text arrives as text input events while it has the focus.

#include <functional>
#include <string>

#include "engine/media/ui/control.h"

namespace engine {

class LineEdit : public Control {
public:
    static constexpr char32_t DEFAULT_SECRET = U'\u2022';

    explicit LineEdit(std::string name = {});

    // UTF-8.
    std::string text() const;
    // Replaces the text (cut to the maximum length); the caret goes to the end.
    void set_text(std::string_view text);
    // 0: no limit. Text already longer is cut.
    void set_max_length(size_t length);
    size_t max_length() const { return _max_length; }
    void set_secret(bool secret, char32_t mask = DEFAULT_SECRET);
    bool secret() const { return _secret; }
    void set_placeholder(std::string text) { _placeholder = std::move(text); }
    const std::string& placeholder() const { return _placeholder; }
    void set_editable(bool editable) { _editable = editable; }
    size_t caret() const { return _caret; }
    void set_caret(size_t position);
    void select_all();
    bool has_selection() const { return _selection_start != _selection_end; }
    // What is drawn in place of the text (the mask in secret mode).
    std::u32string shown_text() const;

    // Where copied text goes and pasted text comes from; SDL's clipboard by default.
    std::function<std::string()> clipboard_get;
    std::function<void(const std::string&)> clipboard_set;

    Signal<const std::string&> text_changed;
    Signal<const std::string&> text_submitted;
    // The controller's accept button was released while the field had the focus.
    Signal<> accept_released;

protected:
    Vector2 content_minimum_size() const override;
    bool gui_input(const InputEvent& event, Vector2 local) override;
    void focus_changed() override;
    void draw(DrawContext& context) override;
    void process(double delta) override;

private:
    void insert(std::u32string_view text);
    void erase_selection();
    void changed();
    bool key(const KeyEvent& key);
    // Width of the shown text up to a character.
    float x_of(size_t index) const;
    size_t index_at(float x) const;

    std::u32string _text;
    size_t _caret = 0;
    size_t _selection_start = 0, _selection_end = 0;
    size_t _max_length = 0;
    bool _secret = false;
    char32_t _mask = DEFAULT_SECRET;
    bool _editable = true;
    std::string _placeholder;
    float _scroll = 0;  // pixels of text hidden at the left
    double _blink = 0;
};

}  // namespace engine
