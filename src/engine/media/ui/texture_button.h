#pragma once
// A button drawn with an image per state (normal, hover, pressed, disabled,
// focused overlay); a state without an image uses the normal one.

#include <array>
#include <memory>

#include "engine/media/texture.h"
#include "engine/media/ui/base_button.h"

namespace engine {

class TextureButton : public BaseButton {
public:
    enum class State { NORMAL, HOVER, PRESSED, DISABLED, FOCUSED };

    explicit TextureButton(std::string name = {}) : BaseButton(std::move(name)) {}

    void set_texture(State state, std::shared_ptr<const Texture> texture);
    // Stretch the image over the button (default) or keep it at its size, centred.
    void set_stretch(bool stretch) { _stretch = stretch; }
    // The image shown now.
    const Texture* current_texture() const;

protected:
    Vector2 content_minimum_size() const override;
    void draw(DrawContext& context) override;

private:
    std::array<std::shared_ptr<const Texture>, 5> _textures;
    bool _stretch = true;
};

}  // namespace engine
