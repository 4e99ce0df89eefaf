#pragma once
// The battle screen's side panel: two tabs shown by icons, the battle
// statistics (four lists of heroes with bars, each hero highlighted on the
// board while its row is hovered) and the combat log (segments of entries;
// hovering an entry explains it and highlights its heroes, a click on a
// segment rewinds the battle to its start). It draws the replay's combat log
// and statistics and holds no rule of its own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/scroll_container.h"
#include "game/battle/battle_replay.h"
#include "game/battle/combat_log.h"

namespace game {

class TooltipAssets;
class TooltipManager;

class BattleSidePanel : public engine::Control {
public:
    static constexpr float WIDTH = 460.0f;
    static constexpr int STATISTICS_TAB = 0;
    static constexpr int COMBAT_LOG_TAB = 1;
    static constexpr float ENTRY_HEIGHT = 48.0f;

    // Pictures and tooltips may be missing (no portraits, no hover texts).
    BattleSidePanel(engine::SceneTree& tree, TooltipAssets* assets, TooltipManager* tooltips,
                    CombatLog::Translate translate);

    // Shows the replay's statistics and log and follows them.
    void attach(BattleReplay& replay);
    void set_tab(int tab);
    // Shows or hides the whole panel (the statistics toggle).
    void show_panel(bool shown);
    int tab() const { return _tab; }
    void set_category(BattleStatistics::Category category);
    BattleStatistics::Category category() const { return _category; }

    engine::Button* tab_button(int tab) const { return _tab_buttons[static_cast<size_t>(tab)]; }
    engine::Button* category_button(int category) const { return _category_buttons[static_cast<size_t>(category)]; }
    // The log's segment and entry controls, in the log's order.
    engine::Control* segment_control(size_t segment) const;
    engine::Control* entry_control(size_t segment, size_t entry) const;
    size_t segment_count() const { return _segments.size(); }
    // The rows of the shown category's list.
    size_t row_count() const;
    engine::Control* row_control(size_t row) const;
    engine::ScrollContainer* log_scroll() const { return _log_scroll; }

    // The tab the player chose, to be kept in the settings.
    engine::Signal<int> tab_selected;

private:
    class Segment;

    engine::Button* _icon_button(engine::Control& parent, const std::string& icon, const std::string& hover);
    void _add_segment(size_t index);
    void _add_entry(size_t segment, size_t entry);
    void _pulse(engine::Control& control);
    void _rebuild_rows();
    bool _showing_rows() const;
    void _scroll_to_end();
    engine::Control* _portrait(engine::Control& parent, const CombatLog::Element& element);
    std::string _tr(std::string_view text) const { return _translate ? _translate(text) : std::string(text); }

    engine::SceneTree& _tree;
    TooltipAssets* _assets;
    TooltipManager* _tooltips;
    CombatLog::Translate _translate;
    BattleReplay* _replay = nullptr;
    engine::ConnectionList _connections;
    int _tab = STATISTICS_TAB;
    BattleStatistics::Category _category = BattleStatistics::DAMAGE;
    std::vector<engine::Button*> _tab_buttons;
    std::vector<engine::Button*> _category_buttons;
    engine::Control* _statistics_page = nullptr;
    engine::Control* _log_page = nullptr;
    engine::ScrollContainer* _rows_scroll = nullptr;
    engine::BoxContainer* _rows = nullptr;
    engine::ScrollContainer* _log_scroll = nullptr;
    engine::BoxContainer* _timeline = nullptr;
    std::vector<Segment*> _segments;
    std::vector<engine::Control*> _row_controls;
    engine::ConnectionList _row_connections;
    bool _rows_stale = false;
};

}  // namespace game
