#pragma once
// An image: stretched over the whole rectangle, or kept at its size (or its
// aspect) and centred.

#include <memory>

#include "engine/media/texture.h"
#include "engine/media/ui/control.h"

namespace engine {

class TextureRect : public Control {
public:
    enum class Stretch { SCALE, KEEP, KEEP_CENTERED, KEEP_ASPECT_CENTERED };

    explicit TextureRect(std::shared_ptr<const Texture> texture = nullptr, std::string name = {});
    void set_texture(std::shared_ptr<const Texture> texture);
    const std::shared_ptr<const Texture>& texture() const { return _texture; }
    void set_stretch(Stretch stretch) { _stretch = stretch; }
    // The minimum size is the texture's size (default) or nothing.
    void set_expand(bool expand);
    void set_flip_h(bool flip) { _flip_h = flip; }
    // Where the image lands within the rectangle (local coordinates).
    TextRect image_rect() const;

protected:
    Vector2 content_minimum_size() const override;
    void draw(DrawContext& context) override;

private:
    std::shared_ptr<const Texture> _texture;
    Stretch _stretch = Stretch::SCALE;
    bool _expand = false;
    bool _flip_h = false;
};

}  // namespace engine
