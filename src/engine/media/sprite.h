#pragma once
// A texture, or a region of one, drawn around the node's origin.

#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/media/node_2d.h"
#include "engine/media/renderer.h"

namespace engine {

class Texture;

class Sprite : public Node2D {
public:
    explicit Sprite(std::string name = {}) : Node2D(std::move(name)) {}

    const std::shared_ptr<const Texture>& texture() const { return _texture; }
    void set_texture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
    // The part of the texture shown; empty shows all of it.
    RectI region() const { return _region; }
    void set_region(RectI region) { _region = region; }

    // Centred on the origin (the default), or with its top left corner there.
    bool centered() const { return _centered; }
    void set_centered(bool centered) { _centered = centered; }
    // Moves the picture against the origin, in texture pixels.
    Vector2 offset() const { return _offset; }
    void set_offset(Vector2 offset) { _offset = offset; }
    bool flip_h() const { return _flip_h; }
    void set_flip_h(bool flip) { _flip_h = flip; }
    bool flip_v() const { return _flip_v; }
    void set_flip_v(bool flip) { _flip_v = flip; }
    Renderer::Blend blend() const { return _blend; }
    void set_blend(Renderer::Blend blend) { _blend = blend; }

    // Size of what is shown, in local units.
    Vector2 size() const;
    // The shown rectangle in local coordinates.
    Vector2 top_left() const;

protected:
    void on_draw(DrawContext& context) override;

private:
    std::shared_ptr<const Texture> _texture;
    RectI _region;
    bool _centered = true;
    Vector2 _offset;
    bool _flip_h = false;
    bool _flip_v = false;
    Renderer::Blend _blend = Renderer::Blend::NORMAL;
};

}  // namespace engine
