/*
 * Steps the game's own replay of a finished battle at a fixed frame time, with nothing drawn, and
 * reads back the totals it gathered. One display per hero is built in the order of all_chars and
 * handed to the replay, which advances together with the scene tree until a result is available.
 * The same display pointers are then the keys into the statistics, so the displays have to live
 * until the last total is read.
 */
#include "replay_statistics.h"

#include <memory>

#include "engine/core/scene_tree.h"
#include "game/battle/battle_presenter.h"
#include "game/battle/battle_replay.h"
#include "game/battle/instant_character_display.h"

namespace battle_sim {

namespace {

using game::BattleStatistics;

constexpr double FRAME = 1.0 / 60.0;

// Nothing to show.
class NoPresenter : public game::BattlePresenter {
public:
    void show_poison_countdown(int, bool) override {}
    void move_row_marker(int) override {}
    void play_poison_cloud() override {}
    void shake_camera(double, engine::Vector2, engine::Vector2) override {}
    void set_highlighted(game::CharacterDisplay&, bool) override {}
    void set_next_step_enabled(bool) override {}
    void show_action_counter(int, int) override {}
    void show_result(int) override {}
    void log_developer_action(int, const game::Action&, game::CharacterDisplay*, game::CharacterDisplay*) override {}
};

}  // namespace

std::vector<ReplayStatistics::Totals> ReplayStatistics::of(const game::Battle::Data& data,
                                                           const game::Squad::DefinitionLookup& lookup) {
    engine::SceneTree tree;
    NoPresenter presenter;
    std::vector<std::unique_ptr<game::InstantCharacterDisplay>> displays;
    // Non-owning pointers in the form the replay takes; displays owns the objects. Both stay in
    // step with all_chars, so entry i of the returned totals is hero i.
    std::vector<game::CharacterDisplay*> list;
    for (size_t i = 0; i < data.all_chars.size(); ++i) {
        auto display = std::make_unique<game::InstantCharacterDisplay>();
        display->init_from_character(data.hero_at_start(i), data.is_displayed_left(i));
        // Summoned heroes have a display from the start, so indices match, but begin hidden.
        display->set_visible(!data.is_summon(i));
        list.push_back(display.get());
        displays.push_back(std::move(display));
    }
    game::BattleReplay::Options options;
    options.screen_shake = false;
    options.start_delay = 0;
    game::BattleReplay replay(tree, data, lookup, presenter, options);
    replay.start(list, {});
    // At most one record starts a frame, and a poison cloud holds the replay a second.
    const size_t most_frames = data.actions.size() * 4 + 600'000;
    // The bound only stops a replay that never reports a result: 100 actions allow 600,400 frames.
    // If it is reached, the totals so far are returned.
    for (size_t frame = 0; frame < most_frames && !replay.result_available(); ++frame) {
        replay.process(FRAME);
        tree.step(FRAME);
    }
    std::vector<Totals> out;
    const BattleStatistics& statistics = replay.statistics();
    for (const game::CharacterDisplay* display : list) {
        out.push_back({statistics.value_of(BattleStatistics::DAMAGE, display),
                       statistics.value_of(BattleStatistics::HURT, display),
                       statistics.value_of(BattleStatistics::HEAL, display),
                       statistics.value_of(BattleStatistics::ATTACK_BUFF, display)});
    }
    return out;
}

}  // namespace battle_sim
