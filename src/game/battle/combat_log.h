#pragma once
// The combat log of a replayed battle: one segment per step (start, each row
// activation, end), each listing what the logged records of that step did as
// a strip of portraits, numbers and icons with a sentence for its hover text.
// A click on a segment asks to rewind to the snapshot taken at its start; at
// most one rewind runs at a time. The log is never cut back: records played
// again after a rewind pulse their entries instead of adding new ones.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "game/battle/character_display.h"
#include "game/data/character_data.h"
#include "game/resolver/action.h"

namespace game {

class CombatLog {
public:
    using ActionType = Action::ActionType;
    using Actions = std::vector<Action>;
    // Looks a text up in the translation table; none keeps it as it is.
    using Translate = std::function<std::string(std::string_view)>;

    // The player's side and the other side.
    static constexpr engine::Color TEAM_COLOR{0.337f, 0.596f, 0.8f, 1.0f};
    static constexpr engine::Color ENEMY_COLOR{0.855f, 0.306f, 0.22f, 1.0f};
    // Row numbers of the first and last segments.
    static constexpr int START_ROW = -1;
    static constexpr int END_ROW = 3;

    static constexpr std::array<ActionType, 17> ACTION_WHITELIST = {Action::FIGHT_DEAL_DAMAGE,
                                                                    Action::ATTACK_DEAL_DAMAGE,
                                                                    Action::DEAL_DAMAGE,
                                                                    Action::KILL,
                                                                    Action::CHANGE_STATS,
                                                                    Action::CHANGE_STACK,
                                                                    Action::INCREASE_EXPERIENCE,
                                                                    Action::INCREASE_EXPERIENCE_PERMA,
                                                                    Action::SPAWN_CHARACTER,
                                                                    Action::FAILED_CHARACTER_SPAWN,
                                                                    Action::BATTLE_RESULT,
                                                                    Action::COIN_GAIN,
                                                                    Action::APPLY_POISON_CLOUD,
                                                                    Action::FREEZE,
                                                                    Action::UNFREEZE,
                                                                    Action::CHANGE_CHARGES,
                                                                    Action::BURN_TILE};
    static bool is_logged(ActionType type);

    // One piece of an entry's strip, left to right.
    struct Element {
        enum class Kind {
            // A hero's head at its shown level; without a hero, the question mark.
            PORTRAIT,
            // A head from a definition, a level and a displayed side (a summon that failed).
            DEFINITION_PORTRAIT,
            // A picture kept at its size: `icon` is its path under assets/.
            ICON,
            // A damage number in its dealer's side colour.
            DAMAGE_NUMBER,
            // An untinted amount.
            AMOUNT,
        };
        Kind kind = Kind::ICON;
        // PORTRAIT: the hero; none for the question mark.
        const CharacterDisplay* hero = nullptr;
        // DEFINITION_PORTRAIT.
        std::shared_ptr<const CharacterData> data;
        int experience = 0;
        bool left_side = true;
        std::string icon;
        std::string text;
        engine::Color color = engine::Color::white();
        bool align_left = false;
        // Drawn darkened (the lost battle's trophy).
        bool dark = false;
    };

    struct Entry {
        int action_index = -1;
        std::vector<Element> elements;
        // Mark-up: words in braces become icons.
        std::string hover_text;
        CharacterDisplay* source = nullptr;
        CharacterDisplay* target = nullptr;
    };

    struct Segment {
        int row = START_ROW;
        int save_index = 0;
        std::string label;
        std::vector<Entry> entries;
    };

    // Gives the definition of a hero type (a summon that failed names one).
    using Lookup = std::function<std::shared_ptr<const CharacterData>(int type)>;

    explicit CombatLog(Translate translate = {}, Lookup lookup = {});

    // The battle's displays in hero-index order, and whether the player's squad was resolved on the right.
    void init(std::vector<CharacterDisplay*> visuals, bool should_switch_sides = false);
    // Opens a segment for a row (-1 start, 0 to 2 the rows, 3 end); later entries go into it.
    void add_row_segment(int row, int save_index);
    // Adds an entry for a record just played, when its kind is logged and it is not hidden.
    void add_action(const Actions& actions, int index);
    // A record played again after a rewind: its entry pulses.
    void replay_action(int index);

    // A click on a segment: starts its rewind unless one is running; whether it did.
    bool select_segment(size_t segment);
    // The rewind of `save_index` has ended.
    void state_loaded(int save_index);
    bool is_loading() const { return _loading_state_index >= 0; }
    // The segment whose rewind runs; -1 when none.
    int loading_segment() const { return _loading_row_segment; }

    // The pointer entered or left an entry: the battle highlights its two heroes.
    void hover_entry(size_t segment, size_t entry, bool entered);

    const std::vector<Segment>& segments() const { return _segments; }
    // Where a record's entry is, if it has one.
    struct Place {
        size_t segment = 0;
        size_t entry = 0;
    };
    const std::map<int, Place>& added_actions() const { return _added_actions; }

    // The entry of a record as the log shows it; none when the record is hidden (the stack
    // changes that come with a cleanse or with poison damage) or not logged.
    std::optional<Entry> build_entry(const Actions& actions, int index) const;
    // "Start of battle", "Top", "Middle", "Bottom", "End of battle", translated.
    std::string row_label(int row) const;

    // A segment was opened (its index).
    engine::Signal<size_t> segment_added;
    // An entry was added (segment, entry).
    engine::Signal<size_t, size_t> entry_added;
    // An entry pulses again (segment, entry).
    engine::Signal<size_t, size_t> entry_replayed;
    // A rewind to this snapshot was asked for.
    engine::Signal<int> save_index_selected;
    // The rewinding segment changed: its index, or -1 when the rewind ended.
    engine::Signal<int> loading_changed;
    // An entry (by address) asks to highlight its heroes, or to stop.
    engine::Signal<const void*, std::vector<CharacterDisplay*>> visuals_highlight_requested;
    engine::Signal<const void*> visuals_unhighlight_requested;

private:
    CharacterDisplay* _visual(int index) const;
    std::string _tr(std::string_view text) const;
    std::string _name(const CharacterDisplay* hero) const;

    Translate _translate;
    Lookup _lookup;
    std::vector<CharacterDisplay*> _visuals;
    bool _should_switch_sides = false;
    std::vector<Segment> _segments;
    std::map<int, Place> _added_actions;
    int _loading_row_segment = -1;
    int _loading_state_index = -1;
};

}  // namespace game
