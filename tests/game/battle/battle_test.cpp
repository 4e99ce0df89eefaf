/*
 * Resolves small battles between hand-made squads and checks the record that comes back: its
 * actions, its heroes, its damage totals and its copies of the squads. A second, hand-built record
 * then travels through data_to_dict and dict_to_data, and through BattleFile into a temporary
 * folder and back. The fixture supplies two hero definitions, the lookup that turns a saved type
 * number into one of them, and that record. The refusal test damages one place of a fresh copy at
 * a time, so the undamaged record has to stay loadable, or its cases would pass for the wrong
 * reason.
 */
#include "game/battle/battle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/grid_pos_info.h"
#include "game/resolver/resolver_fixtures.h"
#include "game/run/battle_file.h"
#include "game/run/file_helper.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using fixtures::HeroRecipe;

class BattleTest : public testing::Test {
protected:
    // The knight comes first, so member() and the lookup's fallback both give knights. The satyr
    // is there so that a saved hero can be changed to another type that the lookup still finds.
    BattleTest() {
        for (auto type : {CharacterData::KNIGHT, CharacterData::SATYR}) {
            auto d = fixtures::definition({.health = 6, .attack = 3, .type = type});
            definitions.push_back(d);
        }
        // An unknown type number gives the first definition and not null, so a refused load in
        // these tests cannot come from a lookup that found nothing. The function holds the
        // fixture's address and must not outlive it.
        lookup = [this](int type) -> std::shared_ptr<const CharacterData> {
            for (const auto& d : definitions)
                if (d->type == type) return d;
            return definitions.front();
        };
    }
    // Makes a separate knight on each call, with its cell written to the permanent position.
    std::shared_ptr<Character> member(GridPos cell) {
        auto c = Character::create(definitions.front());
        c->set_grid_pos(cell, Character::FORCE_PERMA);
        return c;
    }
    // A record as a resolution could have left it, built by hand.
    Battle::Data sample() {
        // The parts have to agree: two starting heroes and one summon make three heroes, hence one
        // SPAWN_CHARACTER, three damage totals, and a result as the last action.
        Battle::Data data;
        data.initial_left_squad.chars = {member({0, 0})};
        data.initial_right_squad.chars = {member({1, 2})};
        data.initial_left_squad.player_name = "left";
        // The third hero is the summoned one. The spawn action below names it by its index, 2, as
        // its target.
        data.all_chars = {member({0, 0}), member({1, 2}), member({-1, -1})};
        // Only the battle value drops to 2 and the permanent health stays 6, so the round trip can
        // tell whether both are saved apart.
        data.all_chars[0]->set_health(2, Character::FORCE_BATTLE);
        data.actions = {Action(Action::ACTIVATE_ROW, 0), Action(Action::FREEZE_CHANCE, -3, 1),
                        Action(Action::SPAWN_CHARACTER, 0, 1, 2), Action(Action::END_OF_BATTLE, 0),
                        Action(Action::BATTLE_RESULT, -1)};
        data.damage_dealt_total = {4, 0, 7};
        data.should_switch_sides = true;
        return data;
    }

    std::vector<std::shared_ptr<CharacterData>> definitions;
    Squad::DefinitionLookup lookup;
    engine::Random random{21};
};

TEST_F(BattleTest, OneSidedBattleIsWonAtOnceAndKeepsTheInitialSquads) {
    Squad left;
    left.chars = {member({0, 0}), member({1, 1})};
    Squad right;                           // no heroes at all
    left.chars[0]->is_marked_dead = true;  // left over from an earlier battle
    // Both squads are passed with their heroes shared, so what the battle does to a hero is seen
    // through the squad as well.
    Battle::Data data = Battle::resolve_battle(left, right, random, 3);
    // The hero in column 1 closes up before the first row step finds no enemy.
    EXPECT_EQ(data.actions,
              (std::vector<Action>{Action(Action::MOVE_TO, GridPosInfo(GridPos{0, 1}).get_serialized(), 1),
                                   Action(Action::END_OF_BATTLE, 0), Action(Action::BATTLE_RESULT, 1)}));
    EXPECT_EQ(data.get_result(), 1);
    EXPECT_FALSE(data.was_aborted);
    ASSERT_EQ(data.all_chars.size(), 2u);
    // The very heroes, prepared and flagged.
    EXPECT_EQ(data.all_chars[0], left.chars[0]);
    // The mark set before the battle is cleared, so a hero that fell earlier can fight again.
    EXPECT_FALSE(data.all_chars[0]->is_marked_dead);
    EXPECT_TRUE(data.all_chars[1]->is_in_battle);
    EXPECT_TRUE(data.all_chars[1]->is_left_side);
    // Nobody struck a blow, yet there is one total for each hero.
    EXPECT_EQ(data.damage_dealt_total, (std::vector<int64_t>{0, 0}));
    // The initial squads are copies, not the fighting heroes.
    ASSERT_EQ(data.initial_left_squad.chars.size(), 2u);
    // This compares pointers, not values: two different addresses show that the initial squad
    // holds its own heroes, which the fight cannot change.
    EXPECT_NE(data.initial_left_squad.chars[0], left.chars[0]);
    EXPECT_TRUE(data.initial_right_squad.chars.empty());
}

TEST_F(BattleTest, SidesAreSetFromTheSquads) {
    Squad left;
    Squad right;
    right.chars = {member({0, 0})};
    // The flag is set wrongly on purpose. The side has to come from which argument the squad was
    // passed as.
    right.chars[0]->is_left_side = true;
    Battle::Data data = Battle::resolve_battle(left, right, random, 1);
    EXPECT_FALSE(right.chars[0]->is_left_side);
    // The result is counted from the left side: with nobody on the left, the right squad wins and
    // the result is -1.
    EXPECT_EQ(data.get_result(), -1);
    // The addresses are compared because the call returns a reference into the record. With the
    // sides not switched, the opponent is the right squad.
    EXPECT_EQ(&data.get_opponent_squad(), &data.initial_right_squad);
}

TEST_F(BattleTest, DictionaryRoundTrip) {
    const Battle::Data data = sample();
    const auto dict = Battle::data_to_dict(data);
    std::vector<std::string> keys;
    // The keys are collected in the order they are written, so this pins both the names and their
    // order. Whether the battle was aborted is not among them.
    for (auto it = dict.begin(); it != dict.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"initial_left_squad", "initial_right_squad", "actions", "all_chars",
                                              "damage_dealt_total", "should_switch_sides"}));
    // An action is saved as type, subject, target and data, while its constructor takes the data
    // first. FREEZE_CHANCE with data -3 and subject 1 has no target, which is saved as -1.
    EXPECT_EQ(dict["actions"][1], nlohmann::json::array({21, 1, -1, -3}));

    // Writing the text and parsing it again gives the loader what it would read from a file, not
    // the objects still in memory.
    auto back = Battle::dict_to_data(nlohmann::json::parse(dict.dump()), lookup);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->actions, data.actions);
    EXPECT_EQ(back->damage_dealt_total, data.damage_dealt_total);
    EXPECT_TRUE(back->should_switch_sides);
    EXPECT_EQ(back->initial_left_squad.player_name, "left");
    ASSERT_EQ(back->all_chars.size(), 3u);
    EXPECT_EQ(back->all_chars[0]->get_health(Character::FORCE_BATTLE), 2);
    EXPECT_EQ(back->all_chars[0]->get_health(Character::FORCE_PERMA), 6);
    EXPECT_EQ(back->all_chars[2]->get_grid_pos(Character::FORCE_PERMA), (GridPos{-1, -1}));
    EXPECT_FALSE(back->initial_right_squad.chars[0]->is_left_side);
    // With the sides switched, the player is the right squad, so the opponent is the left one.
    EXPECT_EQ(&back->get_opponent_squad(), &back->initial_left_squad);
}

TEST_F(BattleTest, BrokenSavesAreRefused) {
    // The text names the case when it fails; the function changes the saved form in place.
    struct Case {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> damage;
    };
    // The cases count on the sample's order of actions: 0 activates a row, 1 is the freeze chance,
    // 2 the summon, and the result comes last. Within an action, index 1 is the subject, 2 the
    // target and 3 the data.
    const std::vector<Case> cases = {
        {"not a dictionary", [](auto& d) { d = nlohmann::ordered_json::array(); }},
        {"no actions", [](auto& d) { d.erase("actions"); }},
        {"not ending with the result", [](auto& d) { d["actions"].erase(d["actions"].size() - 1); }},
        {"unknown action type", [](auto& d) { d["actions"][0][0] = 35; }},
        {"action naming a missing hero", [](auto& d) { d["actions"][1][1] = 3; }},
        {"action data as a real", [](auto& d) { d["actions"][1][3] = 1.5; }},
        {"damage list too short", [](auto& d) { d["damage_dealt_total"].erase(0); }},
        {"damage as text", [](auto& d) { d["damage_dealt_total"][0] = "4"; }},
        {"hero that is no dictionary", [](auto& d) { d["all_chars"][0] = 7; }},
        {"squad hero with no health", [](auto& d) { d["initial_left_squad"]["chars"][0]["health"] = 0; }},
        {"result 2", [](auto& d) { d["actions"].back()[3] = 2; }},
        {"result -2", [](auto& d) { d["actions"].back()[3] = -2; }},
        {"a hero more than summoned",
         [](auto& d) {
             // The extra hero gets a damage total too, so the two lists still match in length.
             // What is wrong is the count: four heroes, where two starters and one summon make
             // three.
             d["all_chars"].push_back(d["all_chars"][2]);
             d["damage_dealt_total"].push_back(0);
         }},
        {"a summoned hero without its action", [](auto& d) { d["actions"].erase(2); }},
        {"fewer heroes than the squads hold",
         [](auto& d) {
             // Heroes and totals are emptied together, so they agree with each other and only the
             // squads' heroes are missing.
             d["all_chars"] = nlohmann::ordered_json::array();
             d["damage_dealt_total"] = nlohmann::ordered_json::array();
             d["actions"] = nlohmann::ordered_json::array({nlohmann::ordered_json::array({17, -1, -1, 1})});
         }},
        {"a summon naming another index", [](auto& d) { d["actions"][2][2] = 1; }},
        {"a starting hero of another type",
         [](auto& d) { d["all_chars"][1]["type"] = static_cast<int>(CharacterData::SATYR); }},
        {"an extra hero in a starting squad",
         [](auto& d) {
             // The copy moves from column 1 to column 0, so the two heroes do not share a cell and
             // the extra hero itself is the fault.
             d["initial_right_squad"]["chars"].push_back(d["initial_right_squad"]["chars"][0]);
             d["initial_right_squad"]["chars"][1]["grid_x"] = 0;
         }},
        {"a row that does not exist", [](auto& d) { d["actions"][0][3] = 3; }},
        {"a move off the grid",
         [](auto& d) {
             // The freeze chance is replaced, here and in the cases below, and not removed, so the
             // summon keeps its place and the list its length.
             d["actions"][1] = {2, 1, -1, GridPosInfo(GridPos{3, 0}).get_serialized()};
         }},
        {"a summon outside the grid",
         [](auto& d) {
             CharacterSummonInfo summon;
             summon.type = 1;
             summon.grid_pos = {4, 0};
             d["actions"][2][3] = CharacterSummonInfo::serialize(summon);
         }},
        {"an unknown stack kind",
         [](auto& d) {
             d["actions"][1] = {11, 0, 1, ChangeStackInfo(12, 1).get_serialized()};
         }},
        {"a burn cell beyond the board",
         [](auto& d) {
             // The burning board is both grids side by side, with columns 0 to 5, so column 6 is
             // the first one beyond it.
             d["actions"][1] = {33, 0, 0, BurnTileActionInfo(GridPos{6, 0}, 1).get_serialized()};
         }},
        {"an unknown damage kind",
         [](auto& d) {
             AttackDealDamageInfo hit(3);
             hit.damage_type = static_cast<AttackDealDamageInfo::DamageType>(9);
             d["actions"][1] = {7, 0, 1, hit.get_serialized()};
         }},
    };
    engine::log::Capture log;
    for (const Case& c : cases) {
        // A new sample for each case, so that the damage of one never carries over into the next.
        auto dict = Battle::data_to_dict(sample());
        c.damage(dict);
        EXPECT_FALSE(Battle::dict_to_data(nlohmann::json::parse(dict.dump()), lookup).has_value()) << c.what;
    }
    // A flag of the wrong type only takes its default.
    auto dict = Battle::data_to_dict(sample());
    dict["should_switch_sides"] = "yes";
    // The sample holds true, so reading false below shows that the default was taken and not the
    // saved value.
    auto data = Battle::dict_to_data(nlohmann::json::parse(dict.dump()), lookup);
    ASSERT_TRUE(data.has_value());
    EXPECT_FALSE(data->should_switch_sides);
}

TEST_F(BattleTest, SavedToTheBattleFileOnly) {
    test_support::TempDir dir;
    FileHelper::Options options;
    options.base = dir.path();
    options.debug_build = true;
    FileHelper files(options);
    // The name is the right one, but nothing has been saved yet, so the path does not count as
    // valid.
    EXPECT_FALSE(BattleFile::is_battle_data_path_valid("last_battle.save", files));
    auto path = BattleFile::save_battle_data(sample(), files);
    // The path handed back is the bare file name, relative to the base folder, and the two calls
    // below take it in that form.
    ASSERT_EQ(path, std::optional<std::string>("last_battle.save"));
    EXPECT_TRUE(BattleFile::is_battle_data_path_valid(*path, files));
    auto loaded = BattleFile::load_battle_data(*path, files, lookup);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->actions, sample().actions);
    // Any other name never counts, even one that exists.
    ASSERT_TRUE(files.save("last_run.save", Battle::data_to_dict(sample())));
    engine::log::Capture log;
    EXPECT_FALSE(BattleFile::is_battle_data_path_valid("last_run.save", files));
    EXPECT_FALSE(BattleFile::load_battle_data("last_run.save", files, lookup).has_value());
    // The name has to match as a whole: a path that merely ends in it is refused.
    EXPECT_FALSE(BattleFile::load_battle_data("../last_battle.save", files, lookup).has_value());
}

}  // namespace
}  // namespace game
