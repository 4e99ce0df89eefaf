// Moving forward and summoning, in battle and in the shop phase.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/actions/action_board.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/grid_pos_info.h"
#include "game/resolver/event_resolver.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::give;
using fixtures::only;
using fixtures::plain;
using fixtures::types_of;
using A = Action;

using fixtures::L;
using fixtures::R;
int64_t move_to(int x, int y) {
    return GridPosInfo(GridPos{x, y}).get_serialized();
}

CharacterSummonInfo summon_at(int x, int y, bool left = L) {
    CharacterSummonInfo info;
    info.type = CharacterData::SKELETON;
    info.grid_pos = GridPos{x, y};
    info.is_left_side = left;
    // Differs from the 9 and 9 of the skeleton definition, so a test can tell that a summon takes
    // its values from here.
    info.health = 3;
    info.attack = 1;
    return info;
}

Event try_summon(const CharacterSummonInfo& info, int summoner) {
    return Event(Event::TRY_SUMMON, CharacterSummonInfo::serialize(info), -1, summoner);
}

class MovementSummon : public fixtures::ResolverTest {
protected:
    // The body runs after environment is constructed, though that is declared further down. The
    // call to fresh is needed here because a call made in the base constructor cannot reach the
    // override, so the first resolver would have no environment.
    MovementSummon() {
        fixtures::HeroRecipe skeleton;
        skeleton.health = 9;
        skeleton.attack = 9;
        skeleton.type = CharacterData::SKELETON;
        skeleton.trigger = EffectTrigger::INVALID;
        skeleton.stack_type = BuffStack::ARMOR;
        skeleton.stack_amount = 2;
        skeleton.charges = 1;
        environment.definitions = {fixtures::definition(skeleton)};
        fresh();
    }

    // Summons find their definitions in the environment.
    void fresh() override {
        // The base version has to run first: the environment goes to the resolver it leaves
        // behind, and set earlier it would be lost.
        ResolverTest::fresh();
        inside(*resolver).setup().action_environment = &environment;
    }

    test::FakeEnvironment environment;
};

TEST_F(MovementSummon, BattleSummonSlidesForwardFromATakenCell) {
    chars = {plain(5, 1, {0, 0}, L), plain(5, 1, {2, 1}, L)};
    // (2, 1) is taken, so the summon looks ahead and lands in (0, 1), the front cell of the row.
    // The action carries this chosen cell and not the requested one.
    auto actions = run({try_summon(summon_at(2, 1), 0)});
    auto chosen = summon_at(0, 1);
    EXPECT_EQ(actions, (std::vector<Action>{A(A::SPAWN_CHARACTER, CharacterSummonInfo::serialize(chosen), 0, 2)}));
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(inside(*resolver).stats().size(), 3u);
    const Character& summoned = *chars[2];
    EXPECT_TRUE(summoned.is_in_battle);
    EXPECT_TRUE(summoned.is_left_side);
    EXPECT_EQ(summoned.get_grid_pos(), (GridPos{0, 1}));
    // In battle only the battle position is set: the squad is untouched.
    EXPECT_EQ(summoned.get_grid_pos(Character::FORCE_PERMA), (GridPos{-1, -1}));
    EXPECT_EQ(summoned.get_health(), 3);
    EXPECT_EQ(summoned.get_attack(), 1);
    // A new hero's stack and level-1 charges.
    EXPECT_EQ(summoned.get_stack_amount(BuffStack::ARMOR), 2);
    EXPECT_EQ(summoned.get_charges(), 1);
}

TEST_F(MovementSummon, BattleSummonPushesTheRowBack) {
    chars = {plain(5, 1, {0, 0}, L), plain(5, 1, {0, 1}, L), plain(5, 1, {1, 1}, L)};
    // The front cell has nothing ahead of it, so the row moves back. The rearmost hero goes first,
    // 2 to (2, 1) and then 1 to (1, 1), so that no two heroes share a cell on the way.
    auto actions = run({try_summon(summon_at(0, 1), 0)});
    EXPECT_EQ(actions, (std::vector<Action>{
                           A(A::MOVE_TO, move_to(2, 1), 2),
                           A(A::MOVE_TO, move_to(1, 1), 1),
                           A(A::SPAWN_CHARACTER, CharacterSummonInfo::serialize(summon_at(0, 1)), 0, 3),
                       }));
}

TEST_F(MovementSummon, BattleSummonWithoutRoomFails) {
    struct Case {
        const char* what;
        std::vector<GridPos> taken;
        GridPos requested;
        bool dead_at_back;
        bool succeeds;
    };
    // A summon into a taken cell needs room ahead or behind in its row; three living heroes leave
    // none from column 0 or from column 1. A hero marked dead at the back counts as room, so the
    // same full row then succeeds.
    const std::vector<Case> cases = {
        {"whole row taken", {{0, 1}, {1, 1}, {2, 1}}, {0, 1}, false, false},
        {"from column 1 back taken, front taken", {{0, 1}, {1, 1}, {2, 1}}, {1, 1}, false, false},
        {"a dead hero leaves room", {{0, 1}, {1, 1}, {2, 1}}, {0, 1}, true, true},
        {"slides to the free front cell", {{1, 1}}, {1, 1}, false, true},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(5, 1, {0, 0}, L)};
        for (GridPos cell : c.taken) chars.push_back(plain(5, 1, cell, L));
        if (c.dead_at_back) chars.back()->is_marked_dead = true;
        const auto request = summon_at(c.requested.x, c.requested.y);
        auto actions = run({try_summon(request, 0)});
        if (c.succeeds) {
            EXPECT_EQ(only(actions, A::SPAWN_CHARACTER).size(), 1u) << c.what;
            EXPECT_TRUE(only(actions, A::FAILED_CHARACTER_SPAWN).empty()) << c.what;
        } else {
            // The failed action keeps the requested cell, and the hero list stays at the summoner
            // plus the taken cells.
            EXPECT_EQ(actions,
                      (std::vector<Action>{A(A::FAILED_CHARACTER_SPAWN, CharacterSummonInfo::serialize(request), 0)}))
                << c.what;
            EXPECT_EQ(chars.size(), c.taken.size() + 1) << c.what;
        }
    }
}

TEST_F(MovementSummon, ShopSummonNeedsAFreeSlot) {
    chars = {plain(5, 1, {0, 0}, L)};
    fixtures::to_shop(*chars[0]);
    // The one slot is used up, so the summon fails although cell (1, 1) is empty.
    inside(*resolver).setup().slots_used = 1;
    inside(*resolver).setup().slots_total = 1;
    auto actions = run({try_summon(summon_at(1, 1), 0)});
    EXPECT_EQ(types_of(actions), (std::vector<A::ActionType>{A::FAILED_CHARACTER_SPAWN}));
    EXPECT_EQ(resolver->slots_used(), 1);
}

TEST_F(MovementSummon, ShopSummonTakesARandomFreeCell) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine::Random draws(seed);
        EventResolver shop(draws);
        inside(shop).setup().action_environment = &environment;
        inside(shop).setup().slots_used = 2;
        inside(shop).setup().slots_total = 5;
        chars = {plain(5, 1, {1, 1}, L), plain(5, 1, {0, 1}, L)};
        for (auto& hero : chars) fixtures::to_shop(*hero);
        auto actions = shop.resolve({try_summon(summon_at(1, 1), 0)}, chars);
        ASSERT_EQ(types_of(actions), (std::vector<A::ActionType>{A::SPAWN_CHARACTER}));
        const GridPos cell = CharacterSummonInfo::deserialize(actions[0].data).grid_pos;
        // One draw among the free cells listed column by column.
        const std::vector<GridPos> free_cells = {{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
        // A second generator with the same seed foretells the draw: nine cells less two taken
        // leave indices 0 to 6. An extra draw before the choice, or another order of the free
        // cells, would break the match.
        engine::Random mirror(seed);
        EXPECT_EQ(cell, free_cells[static_cast<size_t>(mirror.randi_range(0, 6))]) << "seed " << seed;
        ASSERT_EQ(chars.size(), 3u);
        EXPECT_FALSE(chars[2]->is_in_battle);
        // In the shop the hero joins the squad: the permanent position is set.
        EXPECT_EQ(chars[2]->get_grid_pos(Character::FORCE_PERMA), cell);
        EXPECT_EQ(shop.slots_used(), 3);
    }
}

TEST_F(MovementSummon, TwoShopSummonsWithOneFreeSlot) {
    chars = {plain(5, 1, {0, 0}, L)};
    fixtures::to_shop(*chars[0]);
    inside(*resolver).setup().slots_used = 1;
    inside(*resolver).setup().slots_total = 2;
    // The summon at (2, 1) is listed last and handled first. It raises the slots used from 1 to 2
    // of 2, so the one at (2, 2) fails.
    auto actions = run({try_summon(summon_at(2, 2), 0), try_summon(summon_at(2, 1), 0)});
    EXPECT_EQ(types_of(actions), (std::vector<A::ActionType>{A::SPAWN_CHARACTER, A::FAILED_CHARACTER_SPAWN}));
    EXPECT_EQ(resolver->slots_used(), 2);
}

// More slots than cells: a full grid still refuses the summon in order.
TEST_F(MovementSummon, ShopSummonOnAFullGridFailsAndIsAnnounced) {
    fixtures::HeroRecipe flung;
    flung.trigger = EffectTrigger::ON_CHARACTER_FLUNG;
    flung.actions = {fixtures::tooltip_action()};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) chars.push_back(plain(5, 1, {x, y}, L));
    // Index 4 is the centre cell, 1 x 3 + 1, so this replaces the hero already placed at (1, 1).
    chars[4] = fixtures::hero(flung, {1, 1}, L);
    for (auto& hero : chars) fixtures::to_shop(*hero);
    inside(*resolver).setup().slots_used = 9;
    // Nine of ten slots used would still allow a summon, so the refusal comes from the full grid.
    inside(*resolver).setup().slots_total = 10;
    auto actions = run({try_summon(summon_at(2, 2), 0)});
    // A triggered effect shows one tooltip and tooltip_action adds a second, hence two for the one
    // failure.
    EXPECT_EQ(types_of(actions),
              (std::vector<A::ActionType>{A::FAILED_CHARACTER_SPAWN, A::SHOW_TOOLTIP, A::SHOW_TOOLTIP}));
    EXPECT_EQ(actions[1].subject, 4);
    EXPECT_EQ(chars.size(), 9u);
}

TEST_F(MovementSummon, SummonNotificationsRunBeforeTheSummonMoves) {
    fixtures::HeroRecipe watcher;
    watcher.trigger = EffectTrigger::ON_SUMMONED;
    watcher.actions = {fixtures::tooltip_action()};
    chars = {fixtures::hero(watcher, {0, 0}, L)};
    // (2, 1) is free, so the hero appears there and is announced before it moves up to (0, 1). The
    // watcher therefore reacts while the summon still stands at the back.
    auto actions = run({try_summon(summon_at(2, 1), 0)});
    EXPECT_EQ(actions, (std::vector<Action>{
                           A(A::SPAWN_CHARACTER, CharacterSummonInfo::serialize(summon_at(2, 1)), 0, 1),
                           A(A::SHOW_TOOLTIP, 0, 0),
                           A(A::SHOW_TOOLTIP, 0, 0),
                           A(A::MOVE_TO, move_to(0, 1), 1),
                       }));
}

TEST_F(MovementSummon, SummonWithoutDefinitionsFails) {
    chars = {plain(5, 1, {0, 0}, L)};
    // Takes away the environment that fresh had set. With no definition to build from, no hero is
    // added and the list stays at one.
    inside(*resolver).setup().action_environment = nullptr;
    auto actions = run({try_summon(summon_at(1, 0), 0)});
    EXPECT_EQ(types_of(actions), (std::vector<A::ActionType>{A::FAILED_CHARACTER_SPAWN}));
    EXPECT_EQ(chars.size(), 1u);
}

TEST_F(MovementSummon, EverybodyMovesForwardBehindTheLivingAndTheFrozen) {
    struct Case {
        const char* what;
        GridPos blocker;
        bool blocker_frozen;
        GridPos mover;
        GridPos mover_after;
        GridPos blocker_after;
    };
    // A hero advances to column 0 or until one of its own side is in the way, so from (2, 0) it
    // reaches (1, 0) behind an ally at (0, 0). The right hero at (0, 0) blocks nobody on the left.
    // A frozen hero at (1, 0) stays although the cell ahead is free, and holds up the one behind
    // it.
    const std::vector<Case> cases = {
        {"up to column 0", {-1, -1}, false, {2, 0}, {0, 0}, {-1, -1}},
        {"stops behind a living ally", {0, 0}, false, {2, 0}, {1, 0}, {0, 0}},
        {"a frozen hero does not move", {1, 0}, true, {2, 0}, {2, 0}, {1, 0}},
        {"stops right behind a frozen ally", {0, 0}, true, {2, 0}, {1, 0}, {0, 0}},
        {"the mover's side only", {-1, -1}, false, {1, 2}, {0, 2}, {-1, -1}},
    };
    for (const auto& c : cases) {
        fresh();
        chars = {plain(5, 1, c.mover, L), plain(5, 1, {0, 0}, R), plain(5, 1, c.blocker, L)};
        std::vector<Event> initial{Event(Event::MOVE_EVERYBODY_FORWARD)};
        if (c.blocker_frozen) {
            give(*chars[2], BuffStack::FREEZE, 12);
            // Added after the move event and so handled before it; the freeze has to be known when
            // the move starts.
            initial.emplace_back(Event::CHECK_FREEZE, 0, 2);
        }
        run(initial);
        EXPECT_EQ(chars[0]->get_grid_pos(), c.mover_after) << c.what;
        EXPECT_EQ(chars[2]->get_grid_pos(), c.blocker_after) << c.what;
        EXPECT_EQ(chars[1]->get_grid_pos(), (GridPos{0, 0})) << c.what;
    }
}

TEST_F(MovementSummon, DeadHeroMovesSilently) {
    chars = {plain(5, 1, {2, 2}, L), plain(5, 1, {0, 0}, R)};
    chars[0]->is_marked_dead = true;
    auto actions = run({Event(Event::MOVE_EVERYBODY_FORWARD)});
    // The position still changes, from (2, 2) to (0, 2), but no action is recorded for it.
    EXPECT_TRUE(actions.empty());
    EXPECT_EQ(chars[0]->get_grid_pos(), (GridPos{0, 2}));
}

// The empty-slot notifications and their effects all run before anybody moves.
TEST_F(MovementSummon, EmptySlotAheadIsAnnouncedBeforeMoving) {
    fixtures::HeroRecipe eager;
    eager.trigger = EffectTrigger::ON_EMPTY_SLOT_AHEAD;
    eager.actions = {fixtures::tooltip_action()};
    chars = {fixtures::hero(eager, {2, 0}, L), plain(5, 1, {1, 1}, L), plain(5, 1, {0, 0}, R)};
    auto actions = run({Event(Event::MOVE_EVERYBODY_FORWARD)});
    // Hero 0 in column 2 has (1, 0) empty ahead of it. Moves go front column first: hero 1 from
    // column 1, then hero 0 from column 2.
    EXPECT_EQ(actions, (std::vector<Action>{
                           A(A::SHOW_TOOLTIP, 0, 0),
                           A(A::SHOW_TOOLTIP, 0, 0),
                           A(A::MOVE_TO, move_to(0, 1), 1),
                           A(A::MOVE_TO, move_to(0, 0), 0),
                       }));
}

TEST_F(MovementSummon, EmptySlotTakenBeforeTheBatchIsSkipped) {
    fixtures::HeroRecipe eager;
    eager.trigger = EffectTrigger::ON_EMPTY_SLOT_AHEAD;
    eager.actions = {fixtures::tooltip_action()};
    // Inside the summoner's batch the empty slot is announced first, then filled.
    fixtures::HeroRecipe summoner;
    summoner.trigger = EffectTrigger::ON_START_OF_BATTLE;
    summoner.actions = {fixtures::scripted([](int receiver, int, int, int64_t) {
        // Returned events are stacked too: the check for hero 0 is handled first and finds (0, 0)
        // empty, then the summon fills it before hero 0 can react.
        return std::vector<Event>{try_summon(summon_at(0, 0), receiver), Event(Event::CHECK_EMPTY_SLOT_AHEAD, 0, 0)};
    })};
    chars = {fixtures::hero(eager, {1, 0}, L), plain(5, 1, {0, 0}, L), fixtures::hero(summoner, {0, 2}, L)};
    // A dead hero does not hold its cell, so (0, 0) counts as empty for the check and free for the
    // summon.
    chars[1]->is_marked_dead = true;
    auto actions = run({Event(Event::EMIT_START_OF_BATTLE, 0, 2)});
    EXPECT_EQ(only(actions, A::SPAWN_CHARACTER).size(), 1u);
    // The tooltips left belong to the summoner. One from hero 0 would mean it reacted to a slot
    // that was already taken.
    for (const Action& action : only(actions, A::SHOW_TOOLTIP)) EXPECT_EQ(action.subject, 2);
}

}  // namespace
}  // namespace game
