#pragma once
// A button with a caption and an optional icon, drawn with the theme's button
// styles for its state, and the focus frame when focused.

#include <memory>
#include <optional>

#include "engine/media/texture.h"
#include "engine/media/ui/base_button.h"
#include "engine/media/ui/style_box.h"

namespace engine {

class Button : public BaseButton {
public:
    explicit Button(std::string text = {}, std::string name = {});

    const std::string& text() const { return _text; }
    void set_text(std::string text);
    void set_icon(std::shared_ptr<const Texture> icon);
    void set_font_size(int size);
    // Big buttons: the caption in the theme's pixel font where it draws all of it.
    void set_display(bool display);
    // Styles of its own instead of the theme's, by state.
    void set_style(DrawMode mode, StyleBox style);

protected:
    Vector2 content_minimum_size() const override;
    void draw(DrawContext& context) override;
    const StyleBox& style_for(DrawMode mode) const;

private:
    const Font& caption_font() const;
    std::string _text;
    std::shared_ptr<const Texture> _icon;
    int _font_size = 0;
    bool _display = false;
    std::optional<StyleBox> _styles[5];
};

}  // namespace engine
