/*
 * Draws a hero's level badge stretched to the control's size, fetching a picture only when the
 * level changes; the hover text is built from the current level when the tooltip is made.
 */
#include "game/ui/views/level_display.h"

#include "engine/core/assert.h"
#include "engine/media/draw_context.h"
#include "game/ui/tooltip_content.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

LevelDisplay::LevelDisplay(TextureSource textures, TooltipManager* tooltips, int level)
    : engine::Control("level_display"), _textures(std::move(textures)) {
    set_custom_minimum_size({36, 48});  // the 12 by 16 badge at three times
    set_level(level);
    if (!tooltips) return;
    TooltipManager& tips = *tooltips;
    attach_tooltip(*this, tips,
                   [this, &tips] { return std::make_unique<TextTooltip>(tips.parse_tooltip(hover_text())); });
}

void LevelDisplay::set_level(int level) {
    ENGINE_ASSERT(level >= 1 && level <= 3, "a hero's level is 1 to 3");
    // _level starts at 0, so the constructor's first call is never taken for a repeat; a level out
    // of range that gets past the assert keeps the old badge.
    if (level < 1 || level > 3 || level == _level) return;
    _level = level;
    _badge = _textures ? _textures(BADGES[static_cast<size_t>(level - 1)]) : nullptr;
}

void LevelDisplay::draw(engine::DrawContext& context) {
    if (_badge) context.draw_texture(*_badge, {}, {0, 0}, size());
}

}  // namespace game
