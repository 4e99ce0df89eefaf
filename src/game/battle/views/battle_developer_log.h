#pragma once
// The developer's list of a battle's records, in debug builds: one line per
// record as it is first played, with its index, the heads of its two heroes
// (mirrored for the right side; an empty square when it names none) and the
// record's kind. It keeps to its end as lines come.

#include <string>

#include "engine/core/scene_tree.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/scroll_container.h"
#include "game/battle/character_display.h"
#include "game/resolver/action.h"

namespace game {

class TooltipAssets;

class BattleDeveloperLog : public engine::PanelContainer {
public:
    static constexpr float ICON = 32.0f;

    // `assets` may be null (no heads drawn).
    BattleDeveloperLog(engine::SceneTree& tree, TooltipAssets* assets);

    void add_line(int index, const Action& action, const CharacterDisplay* subject, const CharacterDisplay* target);
    size_t line_count() const { return _lines->child_count(); }
    // The text of a line: its index and the record's kind.
    std::string line_text(size_t line) const;
    engine::ScrollContainer& scroll() { return *_scroll; }

private:
    engine::SceneTree& _tree;
    TooltipAssets* _assets;
    engine::ScrollContainer* _scroll = nullptr;
    engine::BoxContainer* _lines = nullptr;
};

}  // namespace game
