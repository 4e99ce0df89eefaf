/*
 * Builds one row per replayed record, made of an index label, two picture squares and a kind
 * label, and scrolls to the newest row shortly afterwards. line_text reads rows back by position,
 * so it depends on the order in which add_line creates the children.
 */
#include "game/battle/views/battle_developer_log.h"

#include <algorithm>
#include <utility>

#include "engine/core/handle.h"
#include "engine/media/ui/label.h"
#include "game/battle/views/fitted_picture.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

BattleDeveloperLog::BattleDeveloperLog(engine::SceneTree& tree, TooltipAssets* assets)
    : engine::PanelContainer("developer_log"), _tree(tree), _assets(assets) {
    _scroll = emplace_child<engine::ScrollContainer>();
    _scroll->set_h_size_flags(SIZE_EXPAND_FILL);
    _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    _lines = _scroll->emplace_child<engine::BoxContainer>(true, "lines");
    _lines->set_separation(2);
    _lines->set_h_size_flags(SIZE_EXPAND_FILL);
}

void BattleDeveloperLog::add_line(int index, const Action& action, const CharacterDisplay* subject,
                                  const CharacterDisplay* target) {
    auto* line = _lines->emplace_child<engine::BoxContainer>(false, "line");
    line->set_separation(6);
    auto* number = line->emplace_child<engine::Label>(std::to_string(index), "index");
    number->set_font_size(18);
    number->set_custom_minimum_size({48, ICON});
    number->set_align(engine::TextLayout::Align::RIGHT);
    for (const CharacterDisplay* hero : {subject, target}) {
        // A missing hero, asset source or data record leaves this default picture, and the square
        // is still added, so the columns stay aligned.
        TooltipAssets::Picture picture;
        if (hero && _assets)
            if (auto data = hero->character_data())
                picture = _assets->head_icon(*data, CharacterData::get_level(hero->get_visual_state().experience));
        // Heads face the way their heroes face on the board.
        line->emplace_child<FittedPicture>(picture, ICON, true, hero && !hero->is_left_side());
    }
    auto* kind = line->emplace_child<engine::Label>(std::string(Action::type_name(action.type)), "type");
    kind->set_font_size(18);
    // Once the list has taken its new size.
    engine::Handle<engine::ScrollContainer> scroll(_scroll);
    // The tree and the handle are passed as parameters because the coroutine outlives the lambda
    // object, and captures would be gone after the first wait. The handle yields null if the list
    // was destroyed meanwhile.
    _tree.start([](engine::SceneTree& tree, engine::Handle<engine::ScrollContainer> scroll) -> engine::Task<> {
        co_await tree.wait_seconds(0.01);
        if (auto* s = scroll.get()) s->set_scroll({0, 100000});
    }(_tree, scroll));
}

// A line past the end gives an empty string. The casts are unchecked: the first child must stay
// the index label and the last the kind label.
std::string BattleDeveloperLog::line_text(size_t line) const {
    if (line >= _lines->child_count()) return {};
    const engine::Node* row = _lines->child(line);
    const auto* index = static_cast<const engine::Label*>(row->child(0));
    const auto* kind = static_cast<const engine::Label*>(row->child(row->child_count() - 1));
    return index->text() + " " + kind->text();
}

}  // namespace game
