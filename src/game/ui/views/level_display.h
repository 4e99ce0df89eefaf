#pragma once
// The badge of a hero's level: one of three pictures, swapped when the level
// changes, and "Level N" under the pointer.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/media/texture.h"
#include "engine/media/ui/control.h"

namespace game {

class TooltipManager;

class LevelDisplay : public engine::Control {
public:
    static constexpr std::array<const char*, 3> BADGES = {
        "sprites/icons/links/level_1.png", "sprites/icons/links/level_2.png", "sprites/icons/links/level_3.png"};

    using TextureSource = std::function<std::shared_ptr<const engine::Texture>(const std::string& path)>;
    // `tooltips` may be null (no hover text).
    LevelDisplay(TextureSource textures, TooltipManager* tooltips, int level = 1);

    int level() const { return _level; }
    // 1 to 3; anything else is a programming error.
    void set_level(int level);
    std::string hover_text() const { return "Level " + std::to_string(_level); }
    const engine::Texture* badge() const { return _badge.get(); }

protected:
    void draw(engine::DrawContext& context) override;

private:
    TextureSource _textures;
    int _level = 0;
    std::shared_ptr<const engine::Texture> _badge;
};

}  // namespace game
