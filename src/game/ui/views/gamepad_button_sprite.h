#pragma once
// A controller button's glyph that shows only while the player uses the
// controller: it registers with the controller service while on screen.

#include <string>

#include "engine/media/ui/texture_rect.h"

namespace game {

class GamepadControls;

class GamepadButtonSprite : public engine::TextureRect {
public:
    static constexpr const char* GLYPH_FOLDER = "sprites/icons/glyphs/controller/";

    // `controls` may be null (no controller service): the glyph then stays hidden.
    GamepadButtonSprite(std::shared_ptr<const engine::Texture> glyph, GamepadControls* controls);
    ~GamepadButtonSprite() override;

    // The asset path of a controller button's glyph by its short name ("a", "rb", "dpad_up").
    static std::string glyph_path(const std::string& button);

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    void _unregister();

    GamepadControls* _controls;
    int _id = 0;
};

}  // namespace game
