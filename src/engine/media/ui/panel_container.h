#pragma once
// A panel style behind children that fill it within the style's content margins.
// With no children it is a plain panel.

#include <optional>

#include "engine/media/ui/container.h"
#include "engine/media/ui/style_box.h"

namespace engine {

class PanelContainer : public Container {
public:
    explicit PanelContainer(std::string name = {});
    // Its own style instead of the theme's panel.
    void set_style(StyleBox style);

protected:
    Vector2 content_minimum_size() const override;
    void sort_children() override;
    void draw(DrawContext& context) override;

private:
    const StyleBox& style() const { return _style ? *_style : theme().panel; }
    std::optional<StyleBox> _style;
};

}  // namespace engine
