/*
 * Checks what a summon asks for: which cell, which hero type and which stats. The first group of
 * tests calls get_spawn_pos directly on hand-built hero lists, while the fixture tests execute the
 * whole action on a prepared board and decode the summon info from the resulting event. Random
 * choices are verified by repeating the same draws, in the same order, on a second generator with
 * the same seed. Definitions, deck and round pick come from the board's fake environment, which
 * tests change before running the action.
 */
#include <gtest/gtest.h>

#include "action_board.h"
#include "game/data/actions/character_effect_action_gain_free_character.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/events/character_summon_info.h"

namespace game {
namespace {

using S = CharacterEffectActionSummon;
using Pos = S::SpawnPositionType;
using AT = CharacterEffectAction::AmountType;
using namespace test;

// A summoner and the heroes standing around it, for the requested cell.
struct SpawnCase {
    // Shown through SCOPED_TRACE, so a failure inside the loop names its case.
    std::string name;
    Pos spawn;
    GridPos summoner;
    // Other heroes: cell, side (true: the summoner's), marked dead.
    std::vector<std::tuple<GridPos, bool, bool>> others;
    GridPos expected;
};

// A cell is {column, row}, and column 0 is the front: ahead lowers the column and behind raises
// it, both kept within 0..2. From {2, 2}, AHEAD gives {1, 2}; from {0, 2} it has nowhere to go and
// gives {0, 2}. The requested cell may already be taken: FIRST_COLUMN returns {0, 1} although an
// ally stands there.
TEST(EffectActionSummon, RequestedCells) {
    const SpawnCase cases[] = {
        {"same from the front column stays", Pos::SAME, {0, 1}, {}, {0, 1}},
        {"same moves one ahead when that cell is empty on both sides", Pos::SAME, {2, 1}, {}, {1, 1}},
        {"same stays when an enemy stands ahead on its grid", Pos::SAME, {2, 1}, {{{1, 1}, false, false}}, {2, 1}},
        {"same moves past a hero marked dead", Pos::SAME, {2, 1}, {{{1, 1}, true, true}}, {1, 1}},
        {"ahead from column 0 is the own cell", Pos::AHEAD, {0, 2}, {}, {0, 2}},
        {"ahead", Pos::AHEAD, {2, 2}, {}, {1, 2}},
        {"behind from the last column is the own cell", Pos::BEHIND, {2, 0}, {}, {2, 0}},
        {"behind", Pos::BEHIND, {0, 0}, {}, {1, 0}},
        {"first column", Pos::FIRST_COLUMN, {2, 1}, {{{0, 1}, true, false}}, {0, 1}},
        {"above from row 0 is the own cell", Pos::ABOVE, {1, 0}, {}, {1, 0}},
        {"below from row 2 stays in row 2", Pos::BELOW, {1, 2}, {}, {1, 2}},
        {"below", Pos::BELOW, {1, 0}, {}, {1, 1}},
        {"frontmost free cell of the row past an ally marked dead",
         Pos::FRONTMOST_SAME_ROW,
         {2, 0},
         {{{0, 0}, true, false}, {{1, 0}, true, true}},
         {1, 0}},
        {"frontmost: enemies do not block", Pos::FRONTMOST_SAME_ROW, {2, 0}, {{{0, 0}, false, false}}, {0, 0}},
        {"frontmost: a full row keeps the own cell",
         Pos::FRONTMOST_SAME_ROW,
         {2, 0},
         {{{0, 0}, true, false}, {{1, 0}, true, false}},
         {2, 0}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The summoner is on the left side, so the ally flag below can be passed on directly as
        // the left-side flag.
        CharacterFilter::CharacterList chars{hero(CharacterData::NECROMANCER, c.summoner, true, 5, 2)};
        for (const auto& [cell, ally, dead] : c.others) {
            chars.push_back(hero(CharacterData::KNIGHT, cell, ally, 5, 2));
            // For SAME and FRONTMOST_SAME_ROW a hero marked dead does not hold its cell, unlike
            // for RANDOM_FREE in the tests further down.
            chars.back()->is_marked_dead = dead;
        }
        S summon;
        summon.spawn_pos = c.spawn;
        // Any seed will do, since none of these cases uses a random position.
        engine::Random random(1);
        EXPECT_EQ(summon.get_spawn_pos(random, *chars[0], nullptr, 0, chars), c.expected);
    }
}

TEST(EffectActionSummon, TargetCellAndClamping) {
    CharacterFilter::CharacterList chars{hero(CharacterData::NECROMANCER, {1, 1}, true, 5, 2),
                                         hero(CharacterData::KNIGHT, {2, 0}, false, 5, 2)};
    S summon;
    summon.spawn_pos = Pos::TARGET;
    engine::Random random(1);
    // The target's cell is returned as it is, even though the target stands on the other side.
    EXPECT_EQ(summon.get_spawn_pos(random, *chars[0], chars[1].get(), 0, chars), (GridPos{2, 0}));
    // Each coordinate is limited to 0..2 by itself: column -1 becomes 0 and row 3 becomes 2.
    EXPECT_EQ(S::clamp_to_grid({-1, 3}), (GridPos{0, 2}));
    EXPECT_EQ(S::clamp_to_grid({2, 0}), (GridPos{2, 0}));
    // Both sides have their own grid, so the knight on the right blocks {2, 0} for the right side
    // only.
    EXPECT_FALSE(S::is_grid_pos_free(chars, {2, 0}, false));
    EXPECT_TRUE(S::is_grid_pos_free(chars, {2, 0}, true));
}

TEST(EffectActionSummon, RandomFreeCellDrawsAmongFreeCellsRowByRow) {
    CharacterFilter::CharacterList chars{hero(CharacterData::NECROMANCER, {0, 0}, true, 5, 2),
                                         hero(CharacterData::KNIGHT, {1, 0}, true, 5, 2),
                                         hero(CharacterData::KNIGHT, {2, 2}, false, 5, 2)};
    chars[1]->is_marked_dead = true;  // still holds its cell here
    // Free, row by row: (2,0), (0,1), (1,1), (2,1), (0,2), (1,2), (2,2); the enemy does not count.
    const GridPos free[] = {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // Nine cells less the two held on the left leave seven, hence the draw over 0..6 below. The
    // order of the list matters, because the drawn number is an index into it.
    S summon;
    summon.spawn_pos = Pos::RANDOM_FREE;
    // Several seeds make it unlikely that a different cell order passes by chance.
    for (uint64_t seed : {3u, 11u, 29u}) {
        engine::Random random(seed);
        engine::Random reference(seed);
        EXPECT_EQ(summon.get_spawn_pos(random, *chars[0], nullptr, 0, chars), free[reference.randi_range(0, 6)]);
        EXPECT_EQ(random.next(), reference.next());
    }
}

// With no free cell the action still answers, with two draws over the whole grid, so the resulting
// cell is one that is already held.
TEST(EffectActionSummon, RandomFreeCellOnAFullGridDrawsColumnThenRow) {
    CharacterFilter::CharacterList chars;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) chars.push_back(hero(CharacterData::KNIGHT, {x, y}, true, 5, 2));
    }
    // Heroes were added row by row, so index 4 is the one at (1, 1). If being marked dead freed
    // its cell, that cell would be the only choice and the two draws below would not match.
    chars[4]->is_marked_dead = true;
    S summon;
    summon.spawn_pos = Pos::RANDOM_FREE;
    engine::Random random(42);
    engine::Random reference(42);
    // The column must be drawn before the row; swapping the two would swap the expected
    // coordinates.
    const int column = static_cast<int>(reference.randi_range(0, 2));
    const int row = static_cast<int>(reference.randi_range(0, 2));
    EXPECT_EQ(summon.get_spawn_pos(random, *chars[0], nullptr, 0, chars), (GridPos{column, row}));
    EXPECT_EQ(random.next(), reference.next());
}

class EffectActionSummonRun : public ::testing::Test {
protected:
    // The arguments after the type are health, then attack. Druid stands before Devil, and the
    // tests with a random epic hero index their expected types in this same order.
    EffectActionSummonRun() {
        board.environment.definitions = {definition(CharacterData::SKELETON, 3, 2),
                                         definition(CharacterData::DRUID, 4, 4, Rarity::EPIC),
                                         definition(CharacterData::DEVIL, 9, 1, Rarity::EPIC)};
    }
    // The summon info of the single TRY_SUMMON event L1 (at (1,0); (0,0) is taken) asks for.
    CharacterSummonInfo run(const S& summon, int subject = -1, int target = -1) {
        auto events = summon.execute(board.context(), board.chars, L1, subject, target, 0);
        EXPECT_EQ(events.size(), 1u);
        // The ASSERT macros need a function returning void, so the size is checked again here to
        // avoid reading events[0] from an empty list.
        if (events.size() != 1) return {};
        EXPECT_EQ(events[0].type, Event::TRY_SUMMON);
        EXPECT_EQ(events[0].subject, L1);
        EXPECT_EQ(events[0].receiver, -1);
        EXPECT_EQ(events[0].target, -1);
        return CharacterSummonInfo::deserialize(events[0].data);
    }
    ActionBoard board;
};

TEST_F(EffectActionSummonRun, DefinitionValuesPlusExperience) {
    S summon;
    summon.character_type = CharacterData::SKELETON;
    CharacterSummonInfo expected;
    expected.type = CharacterData::SKELETON;
    // The summoner's own cell: it cannot move one ahead because (0, 0) is taken.
    expected.grid_pos = {1, 0};
    expected.is_left_side = true;
    expected.health = 3;
    expected.attack = 2;
    EXPECT_EQ(run(summon), expected);

    // Experience raises both stats by its own amount: health 3 + 2 = 5 and attack 2 + 2 = 4.
    summon.experience_modifier = 2;
    expected.experience = 2;
    expected.health = 5;
    expected.attack = 4;
    EXPECT_EQ(run(summon), expected);

    // Overrides take their own amounts; a negative one falls back to the definition.
    summon.override_health = true;
    summon.health_modifier = 7;
    summon.override_attack = true;
    summon.attack_modifier = -3;
    // The health override is taken as given, without adding experience. The attack of -3 is
    // negative, so attack keeps the 2 + 2 = 4 set above.
    expected.health = 7;
    EXPECT_EQ(run(summon), expected);

    // Experience stays within a hero's 0..5, and the fallback stats build on that.
    summon.override_health = false;
    summon.override_attack = false;
    // 9 is cut to 5 before the stats are built, so health is 3 + 5 = 8 and not 12, and attack is 2
    // + 5 = 7. The modifiers of 7 and -3 are still set but have no effect with their override
    // flags off.
    summon.experience_modifier = 9;
    expected.experience = 5;
    expected.health = 8;
    expected.attack = 7;
    EXPECT_EQ(run(summon), expected);
}

TEST_F(EffectActionSummonRun, TypeFromTheTriggerOrAtRandom) {
    board.environment.definitions.push_back(definition(CharacterData::ORC_WARRIOR, 6, 2));
    S summon;
    // SUBJECT takes the type of the hero at the subject index, here R0, and TARGET below takes
    // that of R1. Either type needs a loaded definition, which is why the test adds one for each
    // before running.
    summon.character_selector = S::CharacterSelector::SUBJECT;
    EXPECT_EQ(run(summon, R0, R1).type, CharacterData::ORC_WARRIOR);
    summon.character_selector = S::CharacterSelector::TARGET;
    board.environment.definitions.push_back(definition(CharacterData::GOLEM, 8, 1));
    const CharacterSummonInfo golem = run(summon, R0, R1);
    EXPECT_EQ(golem.type, CharacterData::GOLEM);
    // The 8 is the health from the definition added above.
    EXPECT_EQ(golem.health, 8);

    // A random hero of any loaded epic definition: one draw.
    summon.character_selector = S::CharacterSelector::FIXED;
    summon.random_type = true;
    summon.random_rarity = Rarity::EPIC;
    engine::Random reference(ActionBoard::SEED);
    const CharacterData::Type epics[] = {CharacterData::DRUID, CharacterData::DEVIL};
    EXPECT_EQ(run(summon).type, epics[reference.randi_range(0, 1)]);
    EXPECT_EQ(board.random.next(), reference.next());
}

// All three random choices share one generator, so changing their order, or skipping the unused
// selection, would shift every later result.
TEST_F(EffectActionSummonRun, DrawsComeInOrderSelectionTypeCell) {
    // The selection draws although a summon ignores it, then the hero type, then the cell.
    S summon;
    summon.filter = filter(CharacterFilter::ENEMIES);
    summon.filter_selector = CharacterEffectAction::SELECT_RANDOM;
    summon.random_type = true;
    summon.random_rarity = Rarity::EPIC;
    summon.spawn_pos = Pos::RANDOM_FREE;
    engine::Random reference(ActionBoard::SEED);
    reference.randi_range(0, 1);  // R0 or R1
    const CharacterData::Type epics[] = {CharacterData::DRUID, CharacterData::DEVIL};
    const CharacterData::Type type = epics[reference.randi_range(0, 1)];
    // The left side holds (0,0), (1,0) and (0,1); the offer stands off the grid.
    const GridPos free[] = {{2, 0}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // Nine cells less the three held ones leave six, so the index runs over 0..5.
    const GridPos cell = free[reference.randi_range(0, 5)];
    const CharacterSummonInfo info = run(summon);
    EXPECT_EQ(info.type, type);
    EXPECT_EQ(info.grid_pos, cell);
    // No experience or override is set, so health is the definition's plain value for whichever
    // type was drawn.
    EXPECT_EQ(info.health, type == CharacterData::DRUID ? 4 : 9);
    EXPECT_EQ(board.random.next(), reference.next());
}

// A known type is not enough: without a definition there are no stats to summon with, and the
// action reports ACTION_PREVENTED for the summoner instead of a TRY_SUMMON event.
TEST_F(EffectActionSummonRun, NoDefinitionIsPrevented) {
    board.environment.definitions.clear();
    S summon;
    summon.character_type = CharacterData::SKELETON;
    EXPECT_EQ(summon.execute(board.context(), board.chars, L1),
              (std::vector<Event>{Event(Event::ACTION_PREVENTED, 0, L1)}));
    // Without the game's services at all, the same.
    EXPECT_EQ(summon.execute(nullptr, board.chars, L1, -1, -1, 0, board.random),
              (std::vector<Event>{Event(Event::ACTION_PREVENTED, 0, L1)}));
}

TEST_F(EffectActionSummonRun, FreeHeroComesFromTheDeck) {
    // The definitions hold two epic heroes but the deck only this one, so getting Devil without
    // any replayed draw shows that the deck is the source.
    board.environment.deck[Rarity::EPIC] = {CharacterData::DEVIL};
    CharacterEffectActionGainFreeCharacter free;
    free.character_type = CharacterData::SKELETON;  // ignored
    free.random_type = true;
    free.random_rarity = Rarity::EPIC;
    EXPECT_EQ(run(free).type, CharacterData::DEVIL);
    // The action reports the plain SUMMON type although it is a class of its own, so the type
    // alone does not tell the two apart.
    EXPECT_EQ(free.get_type(), CharacterEffectAction::SUMMON);

    // Without random_type: the round's pick of the deck.
    free.random_type = false;
    board.environment.round_character = CharacterData::DRUID;
    const CharacterSummonInfo druid = run(free);
    EXPECT_EQ(druid.type, CharacterData::DRUID);
    // The deck or the round only decides the type; the stats still come from the definition, here
    // Druid's 4.
    EXPECT_EQ(druid.health, 4);
    // An empty rarity of the deck gives nothing to summon.
    free.random_type = true;
    // The deck was filled for EPIC only, so this rarity has no heroes to offer.
    free.random_rarity = Rarity::LEGENDARY;
    board.environment.definitions.clear();
    EXPECT_EQ(free.execute(board.context(), board.chars, L1),
              (std::vector<Event>{Event(Event::ACTION_PREVENTED, 0, L1)}));
}

}  // namespace
}  // namespace game
