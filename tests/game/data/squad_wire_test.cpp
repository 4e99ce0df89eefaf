// The squad's wire form, both ways, and what a reader refuses.

#include <gtest/gtest.h>

#include "game/data/squad.h"
#include "support/online_fixture.h"

namespace {

using game::Character;
using game::Squad;
using nlohmann::json;

// Sets the cell in both value sets, so that battle and lasting position agree.
std::shared_ptr<Character> hero(int type, int x, int y) {
    auto c = Character::create(test_support::run_lookup()(type));
    c->set_grid_pos({x, y}, Character::FORCE_PERMA);
    c->set_grid_pos({x, y}, Character::FORCE_BATTLE);
    return c;
}

TEST(SquadWire, HeroesComeBackWithTheirBattleAndLastingValues) {
    auto a = hero(3, 0, 0);
    // Takes a copy of both value sets, edits it and puts it back in one step. Health is equal in
    // both sets, attack and experience differ, which covers both ways of writing a value.
    Character::Snapshot values = a->snapshot();
    values.battle.health = 7;
    values.perma.health = 7;
    values.battle.attack = 4;
    values.perma.attack = 2;
    values.battle.experience = 3;
    values.perma.experience = 1;
    // Given to the battle set only; after reading, the lasting set holds the same stacks, as
    // checked below.
    values.battle.stacks = {game::BuffStack(game::BuffStack::Type(1), 2)};
    a->restore(values);
    auto b = hero(12, 2, 1);
    b->effect_copy = std::make_shared<Character::EffectCopy>();
    // Only the round and the type travel for a copied effect. The reader has to find the
    // definition again through the lookup, which the check on data further down confirms.
    b->effect_copy->game_round = 5;
    b->effect_copy->type = static_cast<game::CharacterData::Type>(7);

    const nlohmann::ordered_json wire = Squad::chars_to_wire({a, b});
    // Equal lasting values are left out; different ones travel.
    EXPECT_FALSE(wire[0].contains("perma_health"));
    EXPECT_EQ(wire[0]["perma_attack"], 2);
    EXPECT_EQ(wire[0]["perma_experience"], 1);
    EXPECT_FALSE(wire[0].contains("charges"));
    EXPECT_EQ(wire[1]["effect_copy"], (json{{"game_round", 5}, {"type", 7}}));
    EXPECT_EQ(wire[0].begin().key(), "type");

    // The last argument is the current round. The effect was copied in round 5, so it is still
    // kept in round 6.
    const auto back = Squad::chars_from_wire(wire, test_support::run_lookup(), 6);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    const Character& ra = *(*back)[0];
    EXPECT_EQ(ra.get_health(Character::FORCE_BATTLE), 7);
    EXPECT_EQ(ra.get_health(Character::FORCE_PERMA), 7);
    EXPECT_EQ(ra.get_attack(Character::FORCE_BATTLE), 4);
    EXPECT_EQ(ra.get_attack(Character::FORCE_PERMA), 2);
    EXPECT_EQ(ra.get_experience(Character::FORCE_BATTLE), 3);
    EXPECT_EQ(ra.get_experience(Character::FORCE_PERMA), 1);
    ASSERT_EQ(ra.get_stacks(Character::FORCE_PERMA).size(), 1u);
    EXPECT_EQ(ra.get_stacks(Character::FORCE_PERMA), ra.get_stacks(Character::FORCE_BATTLE));
    EXPECT_FALSE(ra.is_left_side);
    const Character& rb = *(*back)[1];
    ASSERT_TRUE(rb.effect_copy);
    EXPECT_EQ(rb.effect_copy->data->type, 7);
    // Writing the heroes again gives the same form, so repeated sending changes nothing.
    EXPECT_EQ(Squad::chars_to_wire(*back), wire);

    // A copy made two rounds before is dropped on reading.
    const auto later = Squad::chars_from_wire(wire, test_support::run_lookup(), 7);
    ASSERT_TRUE(later.has_value());
    EXPECT_FALSE((*later)[1]->effect_copy);
}

// The hero list travels as JSON text inside a field, so it is parsed separately and can fail while
// the rest of the squad is fine. The inputs are a missing field, cut-off text, a dictionary, a
// number in place of text, and two texts that strain the parser. Each must give an empty list and
// neither throw nor refuse the squad.
TEST(SquadWire, AMissingOrBrokenHeroListReadsAsNoHeroesAndKeysTakeDefaults) {
    for (const json& dict : {json{{"id", 4}}, json{{"id", 4}, {"chars_json_text", "[{"}},
                             json{{"id", 4}, {"chars_json_text", "{}"}}, json{{"id", 4}, {"chars_json_text", 12}},
                             // A number no double holds, and nesting far past any real list.
                             json{{"id", 4}, {"chars_json_text", R"([{"type":1e400}])"}},
                             json{{"id", 4}, {"chars_json_text", std::string(20000, '[') + std::string(20000, ']')}}}) {
        const auto s = Squad::from_wire(dict, test_support::run_lookup(), 1);
        ASSERT_TRUE(s.has_value()) << dict.dump();
        EXPECT_TRUE(s->chars.empty());
        // The id was read from the same dictionary, so a broken hero list does not discard the
        // other keys.
        EXPECT_EQ(s->id, 4);
        EXPECT_EQ(s->lives, 5);
        EXPECT_EQ(s->elo, -1);
        EXPECT_EQ(s->player_level, 1);
        EXPECT_EQ(s->player_name, "");
    }
    const auto typed =
        Squad::from_wire(json{{"id", "4"}, {"wins", 1.5}, {"player_name", 3}}, test_support::run_lookup(), 1);
    ASSERT_TRUE(typed.has_value());
    // The text "4" is not taken as a number and 1.5 is not cut to 1; both keys get their defaults.
    EXPECT_EQ(typed->id, -1);
    EXPECT_EQ(typed->wins, 0);
}

// Text that parses but describes an unfit hero refuses the squad, unlike the unreadable lists
// above.
TEST(SquadWire, HeroesThatCannotFightRefuseTheSquad) {
    struct Case {
        const char* name;
        std::string heroes;
    };
    // Most heroes here give only a type and a cell. Omitted health and attack do not refuse a
    // squad, as the last check shows, so each case fails for the reason in its name. The tenth
    // hero has to repeat a cell, because the grid has only nine.
    const std::vector<Case> cases = {
        {"ten heroes",
         R"([{"type":1,"grid_x":0,"grid_y":0},{"type":1,"grid_x":1,"grid_y":0},{"type":1,"grid_x":2,"grid_y":0},
          {"type":1,"grid_x":0,"grid_y":1},{"type":1,"grid_x":1,"grid_y":1},{"type":1,"grid_x":2,"grid_y":1},
          {"type":1,"grid_x":0,"grid_y":2},{"type":1,"grid_x":1,"grid_y":2},{"type":1,"grid_x":2,"grid_y":2},
          {"type":1,"grid_x":2,"grid_y":2}])"},
        {"off the grid", R"([{"type":1,"grid_x":-1,"grid_y":-1}])"},
        {"outside the grid", R"([{"type":1,"grid_x":5,"grid_y":0}])"},
        {"shared cell", R"([{"type":1,"grid_x":1,"grid_y":1},{"type":2,"grid_x":1,"grid_y":1}])"},
        {"experience 9", R"([{"type":1,"grid_x":0,"grid_y":0,"exp":9}])"},
        {"no health", R"([{"type":1,"grid_x":0,"grid_y":0,"health":0}])"},
        {"lasting attack 0", R"([{"type":1,"grid_x":0,"grid_y":0,"perma_attack":0}])"},
        {"unknown stack", R"([{"type":1,"grid_x":0,"grid_y":0,"stacks":[{"type":999,"amount":1}]}])"},
        {"hero not an object", R"([7])"},
    };
    for (const Case& c : cases) {
        const json dict{{"id", 1}, {"chars_json_text", c.heroes}};
        EXPECT_FALSE(Squad::from_wire(dict, test_support::run_lookup(), 1).has_value()) << c.name;
    }
    // A type no definition has becomes the first hero, as saved heroes do.
    const auto unknown = Squad::from_wire(json{{"chars_json_text", R"([{"type":4242,"grid_x":0,"grid_y":0}])"}},
                                          test_support::run_lookup(), 1);
    // The hero stays in the squad under the replacement type; it is neither dropped nor a reason
    // to refuse.
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->chars[0]->data->type, 1);
}

}  // namespace
