// The saved battle ("last_battle.save") as the shop reads it back to replay:
// a battle that is accepted is written again and must read back the same,
// and it replays to its end, rewinds and replays again without tripping
// anything, on displays that show nothing.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/battle/action_player.h"
#include "game/battle/battle.h"
#include "game/battle/character_display.h"
#include "support/fuzz_support.h"

namespace {

// Keeps the shown values a replay writes, animates nothing.
class InertDisplay : public game::CharacterDisplay {
public:
    // The side is whatever the last init_for_spawn stored, and left until then.
    bool is_left_side() const override { return _left; }
    std::shared_ptr<const game::CharacterData> character_data() const override { return _data; }
    // Visibility is kept apart from the rest of the state: the stored copy's own flag is
    // overwritten here, so a state passed to set_visual_state neither shows nor hides the display.
    // That takes set_visible, play_spawn, play_death or remove_visuals.
    game::CharVisualState get_visual_state() const override {
        game::CharVisualState shown = _state;
        shown.visible = _visible;
        return shown;
    }
    void set_visual_state(const game::CharVisualState& state) override { _state = state; }
    // The grid test uses the cell held at the time of the call. A display that is off the grid
    // stays hidden even when asked to show, and a later move_to does not show it, so the cell has
    // to be set first.
    void set_visible(bool visible) override { _visible = visible && _state.grid_pos.is_on_grid(); }
    void set_death(int, DeathReason) override {}
    void init_for_spawn(const Spawn& spawn) override {
        _data = spawn.data;
        _left = spawn.is_left_side;
        _state.grid_pos = spawn.grid_pos;
    }
    void refresh_visuals() override {}
    // Finishes without suspending, so whoever awaits it goes on without a tree step.
    engine::Task<> reset() override { co_return; }
    void change_charges_by(int) override {}
    void play_show_tooltip() override {}
    void prepare_attack() override {}
    int execute_attack(int, CharacterDisplay&, bool, bool, DamageType) override { return 0; }
    // The signal carries a fixed 1, whatever damage was passed in. Listeners still learn that a
    // hit landed and who dealt it, while the shown state stays as it was.
    void receive_damage_from(int, CharacterDisplay& source, int) override { damage_received.emit(1, &source); }
    void receive_damage_from_self(int, DamageType) override { damage_received.emit(1, this); }
    // The deltas are announced with this display as their own source. The change from another hero
    // below names that hero instead; neither writes to _state.
    void change_stats_by(int health, int attack, int) override { stats_changed.emit(health, attack, this); }
    int change_stats_of_other_by(CharacterDisplay&, int, int) override { return 0; }
    void receive_stats_change_from(int health, int attack, CharacterDisplay& source, int, int) override {
        stats_changed.emit(health, attack, &source);
    }
    void change_stack(game::BuffStack::Type, int) override {}
    int change_stack_of_other_by(CharacterDisplay&, game::BuffStack::Type, bool) override { return 0; }
    int change_stack_from_poison_cloud(CharacterDisplay&, game::BuffStack::Type) override { return 0; }
    void receive_stack_change_from(game::BuffStack::Type, int, CharacterDisplay&, int) override {}
    void increase_experience_by(int) override {}
    int increase_experience_of_other_by(CharacterDisplay&, int) override { return 0; }
    void receive_experience_from(int, CharacterDisplay&, int) override {}
    void change_charges_of_other_by(CharacterDisplay&, int) override {}
    void copy_effect_of_other(CharacterDisplay&) override {}
    void move_to(game::GridPos cell) override { _state.grid_pos = cell; }
    void play_spawn() override { _visible = true; }
    void play_failed_spawn() override {}
    void play_death() override { _visible = false; }
    // The callback runs before this returns, as there is no animation to wait for. Dropping the
    // call would leave a caller that waits for it hanging.
    void remove_visuals(std::function<void()> done) override {
        _visible = false;
        done();
    }
    void play_coin_gain(int, bool) override {}
    void play_gain_slots(int, bool) override {}
    void play_gain_reroll(int, bool) override {}
    void freeze_chance(int, bool) override {}
    void freeze() override {}
    void unfreeze() override {}
    void wiggle() override {}
    void burn_tile(const game::BurnTileActionInfo&) override {}
    void play_reset_fight() override {}

private:
    std::shared_ptr<const game::CharacterData> _data;
    bool _left = true;
    bool _visible = false;
    game::CharVisualState _state;
};

// Drives a replay until nothing is pending and no restore is running. The number of turns is
// bounded so that a replay which stops advancing becomes a crash instead of an endless loop: 10
// records allow 4 * 10 + 16 = 56 turns, and the 16 leaves room for a restore when there are no
// records at all.
void play_to_end(engine::SceneTree& tree, game::ActionPlayer& player) {
    // Every record plays at once; only the poison cloud and a restore take time.
    for (size_t steps = 0; steps < 4 * player.actions().size() + 16; ++steps) {
        if (!player.has_actions_pending() && !player.is_loading()) return;
        if (player.can_execute_next()) {
            player.execute_next();
        } else {
            // Time moves only when the player cannot take the next record, half a second per turn,
            // which lets waiting tasks run on.
            tree.step(0.5);
        }
    }
    __builtin_trap();  // the replay stalled
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    if (!json) return 0;
    const game::Squad::DefinitionLookup lookup = fuzz::hero_lookup();
    auto battle = game::Battle::dict_to_data(*json, lookup);
    if (!battle) return 0;
    // The dictionary goes through text and back, as it would in a file, so a value that JSON text
    // cannot carry shows up here too. Actions are compared in full, characters just by their
    // number.
    auto again = game::Battle::dict_to_data(nlohmann::json::parse(game::Battle::data_to_dict(*battle).dump()), lookup);
    if (!again || again->actions != battle->actions || again->all_chars.size() != battle->all_chars.size()) {
        __builtin_trap();
    }

    engine::SceneTree tree;
    game::ActionPlayer player(tree, lookup);
    game::StatsPerRound stats;
    player.stats_per_round = &stats;
    // The displays are owned here and the player is handed plain pointers. Holding them through
    // unique_ptr keeps their addresses fixed while the vector grows, so the pointers already in
    // the list stay good.
    std::vector<std::unique_ptr<InertDisplay>> displays;
    std::vector<game::CharacterDisplay*> list;
    for (size_t i = 0; i < battle->all_chars.size(); ++i) {
        displays.push_back(std::make_unique<InertDisplay>());
        list.push_back(displays.back().get());
    }
    player.init_with(list, {}, battle->actions, battle->should_switch_sides);
    // The state is saved before the first record plays, which gives load_state(0) below something
    // to return to. The player is passed as a parameter because a coroutine's frame keeps its
    // parameters, while a capture would die with the temporary lambda at the end of this
    // statement.
    tree.start([](game::ActionPlayer& p) -> engine::Task<> { co_await p.save_state(); }(player));
    play_to_end(tree, player);
    tree.start(player.load_state(0));
    // The restore may still be running here; play_to_end steps the tree while is_loading() holds,
    // then plays the records a second time.
    play_to_end(tree, player);
    return 0;
}
