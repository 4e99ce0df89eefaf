// Every hero of the game's content fights a seeded battle in a small squad
// against a fixed squad, on either side and at levels 1 and 3: the battle
// runs to its result without tripping an assertion, and the same seed gives
// the same battle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/data/actions/effect_action_environment.h"
#include "game/data/character.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/events/event.h"
#include "game/data/grid_pos.h"
#include "game/resolver/action.h"
#include "game/resolver/event_resolver.h"
#include "game/resolver/resolver_probe.h"
#include "support/content_environment.h"
#include "support/content_suite.h"

namespace game {
namespace {

using test_support::ContentEnvironment;

// The cell is on the hero's own grid, so the same list can stand on either side.
struct Placed {
    CharacterData::Type type;
    GridPos cell;
};

// The parameter is the number of the hero type under test.
class HeroBattleSmoke : public ::testing::TestWithParam<int> {
protected:
    // The content is loaded once and shared. The pointer is static because the helpers that read
    // it are static too.
    static void SetUpTestSuite() { _set = &test_support::game_content_set(); }

    // Builds a hero as a run would have raised it: each point of experience adds one health and
    // one attack, so experience 5 gives five of both. The permanent values are set before the
    // battle values are reset, and the side before the hero is prepared.
    static std::shared_ptr<Character> make(CharacterData::Type type, GridPos cell, bool left, int experience) {
        ContentEnvironment environment(*_set);
        auto hero = Character::create(environment.get_character_data(type));
        hero->set_grid_pos(cell, Character::FORCE_PERMA);
        hero->set_experience(experience, Character::FORCE_PERMA);
        hero->change_health_by(experience, Character::FORCE_PERMA);
        hero->change_attack_by(experience, Character::FORCE_PERMA);
        // Needs a first effect with an entry for the hero's level; the charges are read from it
        // without a check.
        const CharacterEffect& effect = hero->data->effects.front();
        hero->set_charges(effect.get_effect_for_level(CharacterData::get_level(experience))->charges,
                          Character::FORCE_PERMA);
        hero->reset_battle_stats(1);
        hero->is_left_side = left;
        hero->prepare_for_battle();
        hero->is_in_battle = true;
        return hero;
    }

    // The hero under test with two allies, against a fixed squad; the actions of the battle.
    static std::vector<Action> fight(CharacterData::Type type, bool on_left, int experience, uint64_t seed,
                                     std::vector<std::shared_ptr<Character>>& chars) {
        // Three heroes against four on separate cells: the seven that the test expects to find at
        // least.
        const std::vector<Placed> own = {
            {type, {0, 1}}, {CharacterData::KNIGHT, {1, 1}}, {CharacterData::POISON_RAT, {0, 2}}};
        const std::vector<Placed> fixed = {{CharacterData::ORC_WARRIOR, {0, 0}},
                                           {CharacterData::SKELETON, {0, 1}},
                                           {CharacterData::ELF_HEALER, {1, 1}},
                                           {CharacterData::WIZARD, {0, 2}}};
        chars.clear();
        // The left squad goes in first whichever squad it is. The experience goes to the whole
        // squad of the hero under test, while the fixed squad stays at 0.
        for (const auto& p : on_left ? own : fixed)
            chars.push_back(make(p.type, p.cell, true, on_left ? experience : 0));
        for (const auto& p : on_left ? fixed : own)
            chars.push_back(make(p.type, p.cell, false, on_left ? 0 : experience));
        // The generator and the resolver are new for each fight, so the outcome rests on the
        // arguments alone and a second call must repeat it.
        engine::Random random(seed);
        ContentEnvironment environment(*_set);
        EventResolver resolver(random);
        // The resolver is driven directly, without Battle, so the round and the environment are
        // set by hand here.
        inside(resolver).setup().game_round = 3;
        inside(resolver).setup().action_environment = &environment;
        return resolver.resolve({Event(Event::START_BATTLE)}, chars);
    }

    static inline const ContentSet* _set = nullptr;
};

TEST_P(HeroBattleSmoke, FightsToAResultTheSameWayEachTime) {
    const auto type = static_cast<CharacterData::Type>(GetParam());
    ASSERT_FALSE(_set->characters.empty()) << "the game's content did not load";
    for (bool on_left : {true, false}) {
        // Experience 0 is level 1 and 5 is level 3.
        for (int experience : {0, 5}) {
            SCOPED_TRACE(std::string(CharacterData::type_name(type)) + (on_left ? " left" : " right") +
                         ", experience " + std::to_string(experience));
            std::vector<std::shared_ptr<Character>> chars;
            // The seed follows the hero's number: hero 4 fights with seed 1004 on both sides and
            // at both levels.
            const auto actions = fight(type, on_left, experience, 1000 + static_cast<uint64_t>(GetParam()), chars);
            ASSERT_FALSE(actions.empty());
            EXPECT_EQ(actions.back().type, Action::BATTLE_RESULT);
            EXPECT_GE(actions.back().data, -1);
            EXPECT_LE(actions.back().data, 1);
            // Summoned heroes are added to the same list, so it may grow beyond the seven that
            // started.
            EXPECT_GE(chars.size(), 7u);
            std::vector<std::shared_ptr<Character>> again;
            // The second fight builds its own heroes, since the first has already changed those in
            // chars. The whole action list is compared, not just the result.
            EXPECT_EQ(fight(type, on_left, experience, 1000 + static_cast<uint64_t>(GetParam()), again), actions);
        }
    }
}

// The range leaves out its end, so the types run from 1 to TYPE_COUNT - 1, and a hero added to the
// list of types is covered without a change here.
INSTANTIATE_TEST_SUITE_P(EveryHero, HeroBattleSmoke, ::testing::Range(1, static_cast<int>(CharacterData::TYPE_COUNT)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(CharacterData::type_name(info.param));
                         });

}  // namespace
}  // namespace game
