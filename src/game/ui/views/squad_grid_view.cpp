/*
 * Builds the whole grid in the constructor: first nine carpet tiles, then each hero's picture as a
 * child of the tile it stands on. The side decides the carpet's colour, the mirroring and whether
 * the heroes react to the pointer. The view keeps no state of its own, so another squad needs a
 * new view.
 */
#include "game/ui/views/squad_grid_view.h"

#include "engine/media/ui/texture_rect.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_layer.h"

namespace game {

SquadGridView::SquadGridView(TooltipLayer& layer, const std::vector<SquadGrid::Placed>& heroes, bool own_squad,
                             bool squad_panel) {
    set_mouse_filter(MouseFilter::IGNORE);
    const float tile = SquadGrid::TILE * SquadGrid::GRID_SCALE;
    // A squad panel is half a tile higher: with tiles of 100 it asks for 300 by 350, otherwise 300
    // by 300. The same flag goes to tile_position below, so size and positions must change
    // together.
    set_custom_minimum_size({3 * tile, 3 * tile + (squad_panel ? 0.5f * tile : 0.0f)});
    auto carpet = layer.assets().whole(own_squad ? "ui/carpets/carpet_blue.png" : "ui/carpets/carpet_red.png");
    std::vector<engine::Control*> tiles;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto* rect = emplace_child<engine::TextureRect>(carpet.texture);
            rect->set_stretch(engine::TextureRect::Stretch::SCALE);
            rect->set_mouse_filter(MouseFilter::IGNORE);
            rect->set_rect(SquadGrid::tile_position(column, row, squad_panel), {tile, tile});
            // Added row by row, the order which the index computed for the heroes relies on.
            tiles.push_back(rect);
        }
    }
    TooltipManager& manager = layer.manager();
    for (const auto& placed : heroes) {
        // A place without a hero or without its data keeps its bare carpet.
        if (!placed.character || !placed.character->data) continue;
        auto data = placed.character->data;
        // Row 1, column 2 gives index 5. Both must lie in 0 to 2, as the access is not
        // range-checked.
        auto* tile_control = tiles[static_cast<size_t>(placed.row * 3 + placed.column)];
        auto picture = layer.assets().hero_frame(*data, placed.character->get_level());
        auto* image = tile_control->emplace_child<engine::TextureRect>(picture.texture);
        image->set_stretch(engine::TextureRect::Stretch::SCALE);
        image->set_mouse_filter(MouseFilter::IGNORE);
        image->set_flip_h(!own_squad);
        // Relative to the tile, so the hero needs no grid position of its own.
        image->set_rect({0, 0}, {tile, tile});
        if (own_squad) continue;
        // The opponent's heroes explain themselves by their definition, above the panel.
        tile_control->set_mouse_filter(MouseFilter::STOP);
        // Attached to the tile, since the hero's picture ignores the pointer; empty tiles keep
        // ignoring it too.
        attach_definition_tooltip(*tile_control, manager, data, ENEMY_TOOLTIP_DRAW_ORDER);
    }
}

}  // namespace game
