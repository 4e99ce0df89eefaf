/*
 * Checks the order in which characters on the board are visited and receive events. Placements
 * become a list of characters, and a character's index in that list is its identity in the
 * expected values. The first tests sort such lists directly; the later ones go through a resolver
 * that caches the sorted order and turns it into one event per receiver. Those events form a stack
 * whose back is handled first. The cached order follows a change on the board only after a sort is
 * requested or the resolver is reset.
 */
#include "game/resolver/event_resolver.h"
#include "game/data/board_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/events/trigger_effect_info.h"
#include "game/resolver/resolver_probe.h"

namespace {

using game::BoardOrder;
using game::Character;
using game::CharacterData;
using game::Event;
using game::EventResolver;
using game::EventResolverProbe;
using game::GridPos;

struct Placement {
    // A row of -1 with a column of 0 or more is a shop offer whose slot is the column; (-1, -1) is
    // off the board.
    GridPos pos;
    bool left;
};

constexpr bool L = true;
constexpr bool R = false;

// The heroes share one definition and differ in side and position. Index i of the result is
// placement i, which the expected orders rely on.
EventResolver::CharacterList make_characters(const std::vector<Placement>& placements) {
    auto definition = std::make_shared<CharacterData>();
    EventResolver::CharacterList list;
    for (const auto& p : placements) {
        auto c = Character::create(definition);
        c->is_left_side = p.left;
        c->set_grid_pos(p.pos);
        list.push_back(c);
    }
    return list;
}

// Walks from the back because that is the end the resolver takes events from: receivers stacked as
// 2, 0, 1 are handled as 1, 0, 2.
std::vector<int> receivers_in_handling_order(const std::vector<Event>& stack) {
    std::vector<int> order;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) order.push_back(it->receiver);
    return order;
}

TEST(BoardOrder, Cases) {
    struct Case {
        const char* what;
        std::vector<Placement> chars;
        std::vector<int> order;
    };
    // Column decides first, then row, then left before right. In the worked example index 1 at (0,
    // 0) comes first, index 0 at (0, 1) second although it is on the left, and index 2 in column 1
    // last.
    const std::vector<Case> cases = {
        {"worked example", {{{0, 1}, L}, {{0, 0}, R}, {{1, 0}, R}}, {1, 0, 2}},
        {"left before right in a cell", {{{0, 0}, R}, {{0, 0}, L}}, {1, 0}},
        {"rows within a column", {{{0, 2}, L}, {{0, 1}, R}, {{0, 0}, L}, {{0, 1}, L}}, {2, 3, 1, 0}},
        {"front column first", {{{2, 0}, L}, {{1, 2}, R}, {{0, 2}, R}}, {2, 1, 0}},
        {"shop offers after the grid, by slot",
         {{{2, 0}, L}, {{0, -1}, L}, {{2, 2}, R}, {{4, -1}, L}, {{2, -1}, L}},
         {0, 2, 1, 4, 3}},
        {"off the board left out", {{{-1, -1}, L}, {{1, 1}, R}, {{-1, -1}, R}, {{0, 0}, L}}, {3, 1}},
        {"equal scores keep list order", {{{1, 1}, R}, {{0, 0}, L}, {{1, 1}, R}, {{0, 0}, L}}, {1, 3, 0, 2}},
        {"nobody on the board", {{{-1, -1}, L}}, {}},
        {"empty list", {}, {}},
    };
    for (const auto& c : cases) {
        auto chars = make_characters(c.chars);
        EXPECT_EQ(BoardOrder::sort(chars), c.order) << c.what;
    }
}

// Both full 3 x 3 grids, listed back to front, plus two offers.
TEST(BoardOrder, FullBoardOfBothSides) {
    std::vector<Placement> placements;
    for (int x = 2; x >= 0; --x)
        for (int y = 2; y >= 0; --y) {
            placements.push_back({{x, y}, R});
            placements.push_back({{x, y}, L});
        }
    placements.push_back({{1, -1}, L});
    placements.push_back({{0, -1}, L});
    auto chars = make_characters(placements);
    auto order = BoardOrder::sort(chars);
    ASSERT_EQ(order.size(), 20u);
    // Compared by position and side, since the indices run against the list: 17, 16 and so on down
    // to 0, then 19 and 18 for the two offers.
    std::vector<std::pair<GridPos, bool>> visited;
    for (int i : order)
        visited.emplace_back(chars[static_cast<size_t>(i)]->get_grid_pos(),
                             chars[static_cast<size_t>(i)]->is_left_side);
    std::vector<std::pair<GridPos, bool>> expected;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            expected.emplace_back(GridPos{x, y}, L);
            expected.emplace_back(GridPos{x, y}, R);
        }
    expected.emplace_back(GridPos{0, -1}, L);
    expected.emplace_back(GridPos{1, -1}, L);
    EXPECT_EQ(visited, expected);
    // The same order through a list of plain pointers.
    std::vector<const Character*> raw;
    for (const auto& c : chars) raw.push_back(c.get());
    EXPECT_EQ(BoardOrder::sort(raw), order);
}

TEST(BoardOrder, InsertionSortIsStable) {
    // Equal numbers keep their letters in order: 1b stays before 1e and 3a before 3c. An unstable
    // sort could swap them, and heroes with equal scores could then change places.
    std::vector<std::pair<int, char>> list = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {0, 'f'}};
    BoardOrder::insertion_sort(list, [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(list, (std::vector<std::pair<int, char>>{{0, 'f'}, {1, 'b'}, {1, 'e'}, {2, 'd'}, {3, 'a'}, {3, 'c'}}));
}

TEST(BoardOrder, RangeReversed) {
    EXPECT_TRUE(EventResolver::range_reversed(0).empty());
    EXPECT_TRUE(EventResolver::range_reversed(-2).empty());
    EXPECT_EQ(EventResolver::range_reversed(3), (std::vector<int>{2, 1, 0}));
}

// Indices: 0 L(0,0) 1 R(0,0) 2 L(1,0) 3 R(0,1) 4 L(2,2) 5 R(1,1) 6 removed 7 offer slot 0.
class SortedEmission : public testing::Test {
protected:
    void SetUp() override {
        chars = make_characters({{{0, 0}, L},
                                 {{0, 0}, R},
                                 {{1, 0}, L},
                                 {{0, 1}, R},
                                 {{2, 2}, L},
                                 {{1, 1}, R},
                                 {{-1, -1}, R},
                                 {{0, -1}, L}});
        // The resolver keeps the address of this list and not a copy, so later changes to chars
        // reach it.
        resolver.reset(chars);
    }
    EventResolver::CharacterList chars;
    // Declared before the resolver, which is constructed from it.
    engine::Random random{1};
    EventResolver resolver{random};
};

TEST_F(SortedEmission, TargetThenSubjectThenBoardOrder) {
    struct Case {
        const char* what;
        int subject;
        int target;
        bool first;
        std::vector<int> handled;
    };
    // Plain board order here is 0, 1, 3, 2, 5, 4, 7, with the removed hero 6 absent. Target and
    // then subject are taken out of it and put in front, so subject 3 with target 5 leaves 0, 1,
    // 2, 4, 7 behind them. An offer named as subject or target drops out altogether instead of
    // keeping its last place.
    const std::vector<Case> cases = {
        {"subject 3, target 5", 3, 5, true, {5, 3, 0, 1, 2, 4, 7}},
        {"subject equals target", 2, 2, true, {2, 0, 1, 3, 5, 4, 7}},
        {"no subject or target", -1, -1, true, {0, 1, 3, 2, 5, 4, 7}},
        {"removed target gets nothing", 4, 6, true, {4, 0, 1, 3, 2, 5, 7}},
        {"offer target gets nothing", 1, 7, true, {1, 0, 3, 2, 5, 4}},
        {"offer subject gets nothing", 7, 0, true, {0, 1, 3, 2, 5, 4}},
        {"flag cleared: plain board order", 3, 5, false, {0, 1, 3, 2, 5, 4, 7}},
    };
    for (const auto& c : cases) {
        auto events = resolver.get_sorted_events(Event::EMIT_DIED, 9, c.subject, c.target, c.first);
        EXPECT_EQ(receivers_in_handling_order(events), c.handled) << c.what;
        for (const auto& e : events) {
            EXPECT_EQ(e.type, Event::EMIT_DIED);
            EXPECT_EQ(e.data, 9);
            EXPECT_EQ(e.subject, c.subject);
            EXPECT_EQ(e.target, c.target);
        }
    }
    EXPECT_TRUE(inside(resolver).events().empty()) << "getting the events pushes nothing";
}

TEST_F(SortedEmission, EmitAppendsToTheTopOfTheStack) {
    inside(resolver).events().push_back(Event(Event::CHECK_END_OF_BATTLE));
    // Seven receivers join the one event already there. Target 1 lies at the back and is handled
    // first, while the waiting event stays at the bottom until they are done.
    resolver.emit_event_sorted(Event::EMIT_ATTACKED, 0, 0, 1);
    ASSERT_EQ(inside(resolver).events().size(), 8u);
    EXPECT_EQ(inside(resolver).events().front().type, Event::CHECK_END_OF_BATTLE);
    EXPECT_EQ(inside(resolver).events().back().receiver, 1);
}

TEST_F(SortedEmission, ModelEventCarriesFullAmountToEveryReceiver) {
    // An original amount wider than the packed 32-bit field, kept in full beside the word.
    const game::TriggerEffectInfo info(2, 3, -1, -(int64_t{1} << 40));
    Event model = Event::with_trigger_effect_info(Event::EMIT_EFFECT_TRIGGERED, info, -1, 2);
    resolver.emit_event_sorted(model);
    ASSERT_EQ(inside(resolver).events().size(), 7u);
    for (const auto& e : inside(resolver).events()) {
        EXPECT_EQ(e.get_trigger_effect_info(), info);
        EXPECT_EQ(e.data, model.data);
        EXPECT_EQ(e.subject, 2);
    }
    EXPECT_EQ(inside(resolver).events().back().receiver, 2);
}

TEST_F(SortedEmission, CachedOrderHoldsUntilMarkedDirty) {
    auto before = resolver.get_sorted_characters();
    EXPECT_EQ(before, (std::vector<int>{0, 1, 3, 2, 5, 4, 7}));
    // A forward move does not mark the order: the hero keeps its old place.
    chars[4]->set_grid_pos(GridPos{0, 2});
    EXPECT_EQ(resolver.get_sorted_characters(), before);
    EXPECT_EQ(receivers_in_handling_order(resolver.get_sorted_events(Event::EMIT_START_OF_BATTLE)), before);
    EventResolverProbe(resolver).request_board_sort();
    // In the new order hero 4 at (0, 2) follows 3 at (0, 1) and precedes 2 in column 1.
    EXPECT_EQ(resolver.get_sorted_characters(), (std::vector<int>{0, 1, 3, 4, 2, 5, 7}));
    // A summon appended to the caller's list shows once the order is recomputed.
    chars.push_back(Character::create(std::make_shared<CharacterData>()));
    chars.back()->set_grid_pos(GridPos{0, 0});
    chars.back()->is_left_side = true;
    EventResolverProbe(resolver).request_board_sort();
    // Index 8 shares cell and side with index 0, so it comes right after it and before 1 on the
    // right side.
    EXPECT_EQ(resolver.get_sorted_characters(), (std::vector<int>{0, 8, 1, 3, 4, 2, 5, 7}));
}

TEST_F(SortedEmission, ResetStartsAFreshResolution) {
    // Fills the cache for the old list. If reset kept it, the last check would see seven indices
    // for a list of one hero.
    resolver.get_sorted_characters();
    inside(resolver).events().push_back(Event(Event::START_BATTLE));
    inside(resolver).actions().emplace_back(game::Action::KILL);
    EventResolver::CharacterList other = make_characters({{{2, 2}, R}});
    resolver.reset(other);
    EXPECT_TRUE(inside(resolver).events().empty());
    EXPECT_TRUE(inside(resolver).actions().empty());
    EXPECT_EQ(inside(resolver).chars(), &other);
    EXPECT_EQ(resolver.get_sorted_characters(), (std::vector<int>{0}));
}

TEST_F(SortedEmission, GridPosFree) {
    EXPECT_FALSE(resolver.is_grid_pos_free(GridPos{0, 0}, L));
    EXPECT_FALSE(resolver.is_grid_pos_free(GridPos{0, 0}, R));
    // The two sides have separate grids: hero 2 holds (1, 0) for the left, and the same cell is
    // free for the right.
    EXPECT_TRUE(resolver.is_grid_pos_free(GridPos{1, 0}, R));
    EXPECT_FALSE(resolver.is_grid_pos_free(GridPos{1, 0}, L));
    // A hero marked dead but not yet removed does not block its cell.
    chars[2]->is_marked_dead = true;
    EXPECT_TRUE(resolver.is_grid_pos_free(GridPos{1, 0}, L));
    // Offers and benched heroes hold no cell.
    EXPECT_TRUE(resolver.is_grid_pos_free(GridPos{0, -1}, L));
    EXPECT_TRUE(resolver.is_grid_pos_free(GridPos{-1, -1}, R));
}

}  // namespace
