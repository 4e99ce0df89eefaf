/*
 * Puts together three tooltip panels from the same small helpers: a styled frame, a column inside
 * it, lines of text, rows of counters and the squad grid. Each make function returns a finished
 * tree that belongs to the caller. The panels are snapshots: they copy what the data says at the
 * call, so a panel built while loading has to be built again once the squad is there.
 */
#include "game/ui/views/squad_tooltip_views.h"

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/views/squad_grid_view.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_layer.h"

namespace game {

namespace {

using engine::BoxContainer;
using engine::Control;

// The theme is set only if the layer has one. The frame ignores the pointer, as do the column and
// the labels, which leaves only the opponent's heroes to react to it.
std::unique_ptr<Control> panel(TooltipLayer& layer) {
    auto root = std::make_unique<engine::PanelContainer>();
    if (layer.theme()) root->set_theme(layer.theme());
    root->set_style(engine::StyleBox::flat(engine::Color(0.09f, 0.09f, 0.13f, 1.0f), 3,
                                           engine::Color(0.45f, 0.42f, 0.55f), {14, 12, 14, 12}));
    root->set_mouse_filter(Control::MouseFilter::IGNORE);
    return root;
}

// The returned pointer is owned by the parent and valid only as long as the parent keeps the
// column.
BoxContainer* column(Control& parent) {
    auto* c = parent.emplace_child<BoxContainer>(true);
    c->set_separation(6);
    c->set_mouse_filter(Control::MouseFilter::IGNORE);
    return c;
}

// Outside text (player names, deck titles) is added as plain text, never read as mark-up; bold
// ones (names, numbers) in the pixel font where it has the text.
void add_plain(Control& parent, const std::string& text, bool bold = false) {
    auto* label = parent.emplace_child<engine::RichTextLabel>();
    label->set_mouse_filter(Control::MouseFilter::IGNORE);
    label->set_display(bold);
    label->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    label->modify([&](engine::RichText& rich) {
        // Has to come before the text is added, so that the text falls under the bold style.
        if (bold) rich.push_bold();
        rich.add_text(text);
    });
}

// Counters with their icons: lives, wins, round (and coins for the saved run).
void add_counters(Control& parent, TooltipLayer& layer, const std::vector<std::pair<std::string, std::string>>& items) {
    auto* row = parent.emplace_child<BoxContainer>(false);
    row->set_separation(6);
    row->set_mouse_filter(Control::MouseFilter::IGNORE);
    for (const auto& [icon, value] : items) {
        // The key becomes part of the file name: "lives" loads sprites/icons/counters/lives.png. A
        // new counter therefore needs a picture of that name.
        auto picture = layer.assets().whole("sprites/icons/counters/" + icon + ".png");
        auto* image = row->emplace_child<engine::TextureRect>(picture.texture);
        image->set_stretch(engine::TextureRect::Stretch::SCALE);
        image->set_custom_minimum_size(picture.size * 3);
        image->set_mouse_filter(Control::MouseFilter::IGNORE);
        add_plain(*row, value, true);
    }
}

}  // namespace

// The only panel without a column, as the grid is its single child. The squad's characters are
// first turned into places on the grid.
std::unique_ptr<engine::Control> make_end_squad_view(TooltipLayer& layer, const Squad& squad) {
    auto root = panel(layer);
    root->add_child(std::make_unique<SquadGridView>(layer, SquadGrid::place(squad.chars, true), true, true));
    return root;
}

std::unique_ptr<engine::Control> make_enemy_squad_view(TooltipLayer& layer, const EnemySquadTooltip& data) {
    auto root = panel(layer);
    auto* c = column(*root);
    // While waiting, the panel holds this one line; the name, counters and heroes are not read, so
    // they may still be unset.
    if (data.loading_visible) {
        add_plain(*c, layer.manager().translate("Looking for an opponent..."));
        return root;
    }
    add_plain(*c, data.name, true);
    if (data.debug_visible) add_plain(*c, data.debug_id);
    add_counters(*c, layer, {{"lives", data.lives}, {"wins", data.wins}, {"rounds", data.round}});
    // A second call gives the rating a row of its own below the other counters.
    if (data.rating_visible) add_counters(*c, layer, {{"rating", data.rating}});
    // Red carpet and mirrored heroes, with the extra half tile of a squad panel.
    c->add_child(std::make_unique<SquadGridView>(layer, data.heroes, false, true));
    return root;
}

std::unique_ptr<engine::Control> make_game_state_view(TooltipLayer& layer, const GameStateTooltip& data) {
    auto root = panel(layer);
    auto* c = column(*root);
    add_plain(*c, data.caption, true);
    if (data.deck_name_visible) add_plain(*c, data.deck_name);
    // Tested only after the caption and the deck's name, so both already show while the run loads;
    // the opponent's panel tests first and shows no name.
    if (data.loading_visible) {
        add_plain(*c, layer.manager().translate("Loading..."));
        return root;
    }
    // The player's own side, without the extra half tile: the grid is exactly three tiles high.
    // The counters follow below it here, while the opponent's stand above.
    c->add_child(std::make_unique<SquadGridView>(layer, data.heroes, true, false));
    add_counters(*c, layer,
                 {{"coins", data.coins}, {"lives", data.lives}, {"wins", data.wins}, {"rounds", data.round}});
    return root;
}

}  // namespace game
