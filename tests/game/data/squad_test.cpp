/*
 * Covers the saved form of a squad: writing it to a dictionary, reading it back, and what the
 * reader does with bad input. Each hero carries two sets of values, battle and permanent, and the
 * dictionary adds a perma_ key where the two differ. A wrong scalar of the squad falls back to a
 * default with a message, whereas a hero that could not take part in a battle refuses the whole
 * squad. Reading needs a lookup from type number to definition, which the fixture supplies.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "game/data/squad.h"

namespace game {
namespace {

// Holds two hero definitions, both with health 5 and attack 2, so these numbers in the tests below
// are the unchanged starting values.
class SquadTest : public ::testing::Test {
protected:
    SquadTest() {
        for (auto type : {CharacterData::KNIGHT, CharacterData::WIZARD}) {
            auto d = std::make_shared<CharacterData>();
            d->type = type;
            d->health = 5;
            d->attack = 2;
            CharacterEffect e;
            e.effect_trigger = EffectTrigger{};
            e.base = CharacterEffectLevel{};
            d->effects.push_back(e);
            _definitions[type] = d;
        }
        // An unknown type gives null, which the reader must handle. The lambda reads the fixture's
        // own map, so it must not be used after the fixture is gone.
        lookup = [this](int type) -> std::shared_ptr<const CharacterData> {
            auto it = _definitions.find(type);
            return it == _definitions.end() ? nullptr : it->second;
        };
    }

    // Works only for the two types defined above, as at() throws for any other. The hero comes
    // back prepared for battle, with its cell already set.
    std::shared_ptr<Character> hero(CharacterData::Type type, GridPos pos) {
        auto c = Character::create(_definitions.at(type));
        c->set_grid_pos(pos);
        c->prepare_for_battle();
        return c;
    }

    Squad::DefinitionLookup lookup;

private:
    std::map<int, std::shared_ptr<const CharacterData>> _definitions;
};

// These are the values of a squad made in code. Reading a dictionary without keys gives others in
// places, such as an empty player name in place of "unnamed".
TEST_F(SquadTest, NewSquadHasTheDefaults) {
    Squad s;
    EXPECT_EQ(s.id, -1);
    EXPECT_EQ(s.game_round, 1);
    EXPECT_EQ(s.elo, -1);
    EXPECT_EQ(s.wins, 0);
    EXPECT_EQ(s.lives, 5);
    EXPECT_EQ(s.player_id, -1);
    EXPECT_EQ(s.player_name, "unnamed");
    EXPECT_EQ(s.player_level, 1);
    EXPECT_TRUE(s.chars.empty());
}

TEST_F(SquadTest, CloneSharesNoHeroButTheEffectCopy) {
    Squad s;
    s.player_name = "Ada";
    s.chars.push_back(hero(CharacterData::KNIGHT, {0, 0}));
    // Set by hand, so that the pointer comparison at the end does not merely compare two nulls.
    s.chars[0]->effect_copy = std::make_shared<Character::EffectCopy>();
    Squad copy = s.clone();
    ASSERT_EQ(copy.chars.size(), 1u);
    EXPECT_NE(copy.chars[0], s.chars[0]);
    EXPECT_EQ(copy.player_name, "Ada");
    // Changing the clone must leave the original at 5, which shows that the heroes are separate
    // objects and not shared pointers.
    copy.chars[0]->set_health(1);
    EXPECT_EQ(s.chars[0]->get_health(), 5);
    // The effect copy is the exception: both heroes point to the same object, so a change to it
    // would show in both.
    EXPECT_EQ(copy.chars[0]->effect_copy, s.chars[0]->effect_copy);
}

// Fixes the order in which keys are written, for the squad and for a hero. The hero is unchanged,
// so its two value sets agree and no perma_ key appears.
TEST_F(SquadTest, DictionaryKeysInOrder) {
    Squad s;
    s.chars.push_back(hero(CharacterData::KNIGHT, {1, 2}));
    const auto d = s.to_dict();
    std::vector<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id", "game_round", "elo", "wins", "lives", "player_id", "external_provider",
                                        "external_id", "player_name", "player_frame", "player_banner_flair",
                                        "player_name_color", "player_avatar", "player_level", "chars"}));
    std::vector<std::string> hero_keys;
    for (auto it = d["chars"][0].begin(); it != d["chars"][0].end(); ++it) hero_keys.push_back(it.key());
    EXPECT_EQ(hero_keys,
              (std::vector<std::string>{"type", "grid_x", "grid_y", "exp", "health", "attack", "stacks", "charges"}));
}

TEST_F(SquadTest, RoundTripKeepsBothValueSets) {
    Squad s;
    // Too large for 32 bits, so the id must stay a 64-bit number all the way through.
    s.id = 123456789012LL;
    s.game_round = 7;
    s.elo = 1500;
    s.wins = 3;
    s.lives = 2;
    s.player_id = 42;
    s.external_provider = "steam";
    s.external_id = "7656";
    s.player_name = "Ada";
    s.player_frame = 2;
    s.player_banner_flair = 3;
    s.player_name_color = 4;
    s.player_avatar = 5;
    s.player_level = 9;
    auto a = hero(CharacterData::KNIGHT, {0, 1});
    // For experience and health the plain call comes first and the FORCE_BATTLE call second, which
    // leaves two different values, such as 9 permanent and 12 in battle. Attack is changed for the
    // battle only and keeps its permanent 2.
    a->set_experience(3);
    a->set_experience(4, Character::FORCE_BATTLE);
    a->set_health(9);
    a->set_health(12, Character::FORCE_BATTLE);
    a->set_attack(6, Character::FORCE_BATTLE);
    a->set_charges(2);
    a->change_stack(BuffStack::ARMOR, 3);
    // Only the battle set receives the poison, and it is the battle set that is compared after
    // reading.
    a->change_stack(BuffStack::POISON, 1, Character::FORCE_BATTLE);
    s.chars.push_back(a);
    s.chars.push_back(hero(CharacterData::WIZARD, {2, 2}));

    const auto dict = s.to_dict();
    // A permanent value is written next to the battle value wherever they differ, even if it was
    // never changed, as with attack 2.
    EXPECT_EQ(dict["chars"][0]["perma_experience"], 3);
    EXPECT_EQ(dict["chars"][0]["perma_health"], 9);
    EXPECT_EQ(dict["chars"][0]["perma_attack"], 2);
    // Charges have the same value in both sets, and the second hero was not changed at all, so
    // neither gets a perma_ key.
    EXPECT_FALSE(dict["chars"][0].contains("perma_charges"));
    EXPECT_FALSE(dict["chars"][1].contains("perma_health"));

    // Goes through text as a stored squad would, so number types and key order can't survive by
    // accident. The false argument makes these heroes the right side.
    auto back = Squad::from_dict(nlohmann::json::parse(dict.dump()), false, lookup);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->id, 123456789012LL);
    EXPECT_EQ(back->game_round, 7);
    EXPECT_EQ(back->elo, 1500);
    EXPECT_EQ(back->wins, 3);
    EXPECT_EQ(back->lives, 2);
    EXPECT_EQ(back->player_id, 42);
    EXPECT_EQ(back->external_provider, "steam");
    EXPECT_EQ(back->external_id, "7656");
    EXPECT_EQ(back->player_name, "Ada");
    EXPECT_EQ(back->player_frame, 2);
    EXPECT_EQ(back->player_banner_flair, 3);
    EXPECT_EQ(back->player_name_color, 4);
    EXPECT_EQ(back->player_avatar, 5);
    EXPECT_EQ(back->player_level, 9);
    ASSERT_EQ(back->chars.size(), 2u);
    const Character& r = *back->chars[0];
    EXPECT_FALSE(r.is_left_side);
    EXPECT_TRUE(r.is_in_battle);
    EXPECT_EQ(r.data->type, CharacterData::KNIGHT);
    // The dictionary holds a single cell, and reading puts it into both value sets.
    EXPECT_EQ(r.get_grid_pos(Character::FORCE_PERMA), (GridPos{0, 1}));
    EXPECT_EQ(r.get_grid_pos(Character::FORCE_BATTLE), (GridPos{0, 1}));
    EXPECT_EQ(r.get_experience(Character::FORCE_PERMA), 3);
    EXPECT_EQ(r.get_experience(Character::FORCE_BATTLE), 4);
    EXPECT_EQ(r.get_health(Character::FORCE_PERMA), 9);
    EXPECT_EQ(r.get_health(Character::FORCE_BATTLE), 12);
    EXPECT_EQ(r.get_attack(Character::FORCE_PERMA), 2);
    EXPECT_EQ(r.get_attack(Character::FORCE_BATTLE), 6);
    // Without a perma_ key the permanent value is taken from the battle value, here 2 for both.
    EXPECT_EQ(r.get_charges(Character::FORCE_PERMA), 2);
    EXPECT_EQ(r.get_charges(Character::FORCE_BATTLE), 2);
    EXPECT_EQ(r.get_stacks(Character::FORCE_BATTLE),
              (std::vector<BuffStack>{{BuffStack::ARMOR, 3}, {BuffStack::POISON, 1}}));
    EXPECT_EQ(back->chars[1]->data->type, CharacterData::WIZARD);
    // The same rule for the second hero: its only health entry, 5, fills both sets.
    EXPECT_EQ(back->chars[1]->get_health(Character::FORCE_PERMA), 5);
}

// An empty dictionary is a valid squad. The second half reads a single hero through
// dict_to_char(), which is less strict than the squad reader.
TEST_F(SquadTest, MissingKeysTakeTheReadDefaults) {
    auto s = Squad::from_dict(nlohmann::json::object(), true, lookup);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->lives, 5);
    EXPECT_EQ(s->external_id, "-1");
    EXPECT_EQ(s->player_name, "");
    EXPECT_TRUE(s->chars.empty());

    // With only a type given, the hero is off the grid and has health 0. from_dict() would refuse
    // such a hero, but dict_to_char() returns it.
    auto c = Squad::dict_to_char(nlohmann::json{{"type", 1}}, lookup);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->get_grid_pos(Character::FORCE_PERMA), (GridPos{-1, -1}));
    EXPECT_EQ(c->get_health(Character::FORCE_BATTLE), 0);
    EXPECT_EQ(c->get_health(Character::FORCE_PERMA), 0);
    EXPECT_EQ(c->get_charges(Character::FORCE_BATTLE), 0);
}

// Each wrong value falls back on its own and the rest of the squad is still read, as round 4
// shows. Nothing is converted: 2.5 does not become 2, and true does not become 1.
TEST_F(SquadTest, WrongKindsOfScalarsTakeTheirDefaultWithAMessage) {
    // Has to exist before the call whose messages it collects.
    engine::log::Capture log;
    auto s = Squad::from_dict(
        nlohmann::json{{"lives", "three"}, {"wins", 2.5}, {"id", true}, {"player_name", 7}, {"game_round", 4}}, true,
        lookup);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->lives, 5);
    EXPECT_EQ(s->wins, 0);
    EXPECT_EQ(s->id, -1);
    EXPECT_EQ(s->player_name, "");
    EXPECT_EQ(s->game_round, 4);
    EXPECT_TRUE(log.contains("squad.lives: expected an integer"));
    EXPECT_TRUE(log.contains("squad.player_name: expected a text"));

    // 2 to the power of 40 is an integer but far beyond 32 bits; it must give the default and not
    // a cut-off number.
    auto big = Squad::from_dict(nlohmann::json{{"lives", 1LL << 40}}, true, lookup);
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->lives, 5);
}

// Each case spoils one thing in an otherwise valid hero and expects a refusal, with a message that
// gives the reason and the hero's place in the list.
TEST_F(SquadTest, UnfitHeroesRefuseTheSquad) {
    // Returns a fresh dictionary each time, so a change made by one case can't reach the next.
    auto good = [] {
        return nlohmann::json{{"type", 1},
                              {"grid_x", 0},
                              {"grid_y", 0},
                              {"exp", 0},
                              {"health", 5},
                              {"attack", 2},
                              {"stacks", nlohmann::json::array()},
                              {"charges", -1}};
    };
    struct Case {
        const char* name;
        // Receives the whole hero by reference, so a case can change a key, add one or replace the
        // hero altogether.
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    // A grid coordinate may be 0 to 2, or -1 for off the grid, and -1 counts only if both are -1.
    // The messages are parts of the full text, so wording around them may change.
    const std::vector<Case> cases = {
        {"cell off the board", [](nlohmann::json& h) { h["grid_x"] = 3; }, "grid_x 3 is outside -1..2"},
        {"negative row", [](nlohmann::json& h) { h["grid_y"] = -2; }, "grid_y -2 is outside -1..2"},
        {"half off the grid", [](nlohmann::json& h) { h["grid_y"] = -1; }, "neither on the grid nor off it"},
        {"off the grid",
         [](nlohmann::json& h) {
             // Both at -1 is a proper position off the grid, but a hero in a squad needs a cell.
             h["grid_x"] = -1;
             h["grid_y"] = -1;
         },
         "needs a cell on the grid"},
        {"experience 6", [](nlohmann::json& h) { h["exp"] = 6; }, "experience 6 is outside 0..5"},
        {"perma experience -1", [](nlohmann::json& h) { h["perma_experience"] = -1; }, "permanent experience -1"},
        {"unknown stack",
         [](nlohmann::json& h) {
             // The outer braces form a list and the inner ones a dictionary, so this is one stack
             // with a type and an amount.
             h["stacks"] = {{{"type", 12}, {"amount", 1}}};
         },
         "unknown stack type 12"},
        {"invalid stack",
         [](nlohmann::json& h) {
             h["stacks"] = {{{"type", 0}, {"amount", 1}}};
         },
         "unknown stack type 0"},
        {"empty stack",
         [](nlohmann::json& h) {
             h["stacks"] = {{{"type", 1}, {"amount", 0}}};
         },
         "amount 0 is below 1"},
        {"stack twice",
         [](nlohmann::json& h) {
             // Both entries are valid alone; the repeated type is what refuses them.
             h["stacks"] = {{{"type", 1}, {"amount", 1}}, {{"type", 1}, {"amount", 2}}};
         },
         "appears twice"},
        {"stack not a dictionary", [](nlohmann::json& h) { h["stacks"] = {3}; }, "expected a dictionary"},
        {"no health", [](nlohmann::json& h) { h["health"] = 0; }, "health and attack of at least 1"},
        {"no permanent attack", [](nlohmann::json& h) { h["perma_attack"] = 0; }, "health and attack of at least 1"},
        {"unknown type", [](nlohmann::json& h) { h["type"] = 77; }, "no hero definition for type 77"},
        {"hero not a dictionary", [](nlohmann::json& h) { h = 5; }, "expected a dictionary"},
    };
    for (const Case& c : cases) {
        nlohmann::json spoiled = good();
        // Moves the hero off cell (0, 0), which the good hero holds. Otherwise the shared cell
        // could refuse the squad and hide the fault under test. It is done before spoil(), which
        // may set its own cell.
        spoiled["grid_x"] = 1;
        c.spoil(spoiled);
        // A new capture for each case, so a message from an earlier one can't satisfy the check.
        engine::log::Capture log;
        auto s = Squad::from_dict(nlohmann::json{{"chars", {good(), spoiled}}}, true, lookup);
        EXPECT_FALSE(s.has_value()) << c.name;
        EXPECT_TRUE(log.contains(c.message)) << c.name;
        // The spoiled hero is second, so the message must name index 1 and not the valid hero at
        // 0.
        EXPECT_TRUE(log.contains("squad.chars[1]")) << c.name;
    }
    // The unspoiled pair is fine: each hero has its own cell.
    nlohmann::json second = good();
    // Without this counter-check, a reader that refused every squad would pass all the cases
    // above.
    second["grid_x"] = 1;
    EXPECT_TRUE(Squad::from_dict(nlohmann::json{{"chars", {good(), second}}}, true, lookup).has_value());
}

// The board has 3 x 3 cells with one hero each, which gives the limit of 9.
TEST_F(SquadTest, SharedCellsAndTooManyHeroesRefuseTheSquad) {
    nlohmann::json h = {{"type", 1}, {"grid_x", 1}, {"grid_y", 1}, {"health", 5}, {"attack", 2}};
    engine::log::Capture log;
    EXPECT_FALSE(Squad::from_dict(nlohmann::json{{"chars", {h, h}}}, true, lookup).has_value());
    EXPECT_TRUE(log.contains("cell (1, 1) is taken twice"));

    nlohmann::json ten = nlohmann::json::array();
    // All ten also share one cell, yet the message about their number is the one expected.
    for (int i = 0; i < 10; ++i) ten.push_back(h);
    EXPECT_FALSE(Squad::from_dict(nlohmann::json{{"chars", ten}}, true, lookup).has_value());
    EXPECT_TRUE(log.contains("10 heroes, at most 9 fit"));
}

// The top level must be a dictionary, or there is no squad at all. A wrong kind under "chars" only
// leaves the hero list empty and logs a message.
TEST_F(SquadTest, NonDictionariesAreRefusedOrIgnored) {
    engine::log::Capture log;
    EXPECT_FALSE(Squad::from_dict(nlohmann::json::array(), true, lookup).has_value());
    EXPECT_FALSE(Squad::from_dict(nlohmann::json("text"), true, lookup).has_value());
    auto s = Squad::from_dict(nlohmann::json{{"chars", "none"}}, true, lookup);
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(s->chars.empty());
    EXPECT_TRUE(log.contains("squad.chars: expected a list"));
}

// The board and health rules belong to the squad reader. A single hero may be off the grid and
// keeps even a negative health as it was given.
TEST_F(SquadTest, HeroesOffTheGridReadOutsideASquad) {
    auto c = Squad::dict_to_char(nlohmann::json{{"type", 9}, {"grid_x", -1}, {"grid_y", -1}, {"health", -3}}, lookup);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->is_on_grid());
    EXPECT_EQ(c->get_health(Character::FORCE_BATTLE), -3);
}

}  // namespace
}  // namespace game
