// The board order and the cells of a resolution's heroes, and when each is found again.

#include "game/resolver/board_index.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.h"
#include "game/data/board_order.h"

#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::L;
using fixtures::plain;
using fixtures::R;

class BoardIndexTest : public testing::Test {
protected:
    void SetUp() override {
        chars = {plain(5, 1, {1, 0}, L), plain(5, 1, {0, 0}, L), plain(5, 1, {0, 1}, R)};
        index.reset(chars);
    }
    // Moves the hero as a handler does, reporting it when asked to.
    void move(int hero, GridPos to, bool report = true) {
        const GridPos from = chars[static_cast<size_t>(hero)]->get_grid_pos();
        chars[static_cast<size_t>(hero)]->set_grid_pos(to);
        if (report) index.moved(hero, from);
    }

    BoardIndex::CharacterList chars;
    BoardIndex index;
};

TEST_F(BoardIndexTest, TheOrderIsSortedAgainOnlyWhenRequested) {
    EXPECT_EQ(index.order(), (std::vector<int>{1, 2, 0}));
    move(0, {2, 2});
    move(1, {2, 0});
    EXPECT_EQ(index.order(), (std::vector<int>{1, 2, 0})) << "no request: the last sort stands";
    index.request_sort();
    EXPECT_EQ(index.order(), (std::vector<int>{2, 1, 0}));
}

TEST_F(BoardIndexTest, WithinAResolutionARequestSortsOnlyAfterAReportedMove) {
    index.begin_resolution();
    EXPECT_EQ(index.order(), (std::vector<int>{1, 2, 0}));
    move(1, {2, 0}, false);
    index.request_sort();
    EXPECT_EQ(index.order(), (std::vector<int>{1, 2, 0})) << "nobody reported a move";
    index.moved(1, GridPos{0, 0});
    index.request_sort();
    EXPECT_EQ(index.order(), (std::vector<int>{2, 0, 1}));
    index.end_resolution();

    // Outside a resolution a request always sorts: callers move heroes unreported.
    move(1, {0, 0}, false);
    index.request_sort();
    EXPECT_EQ(index.order(), (std::vector<int>{1, 2, 0}));
}

TEST_F(BoardIndexTest, FreeCellsFollowMovesDeathsAndNewHeroes) {
    for (bool resolving : {false, true}) {
        SCOPED_TRACE(resolving ? "within a resolution" : "outside one");
        SetUp();
        if (resolving) index.begin_resolution();
        EXPECT_FALSE(index.is_free({0, 0}, L));
        EXPECT_TRUE(index.is_free({0, 0}, R));
        EXPECT_FALSE(index.is_free({0, 1}, R));

        move(1, {2, 1});
        EXPECT_TRUE(index.is_free({0, 0}, L));
        EXPECT_FALSE(index.is_free({2, 1}, L));

        // A hero marked dead frees its cell where it stands.
        chars[0]->is_marked_dead = true;
        index.moved(0, chars[0]->get_grid_pos());
        EXPECT_TRUE(index.is_free({1, 0}, L));

        chars.push_back(plain(5, 1, {1, 1}, R));
        index.changed();
        EXPECT_FALSE(index.is_free({1, 1}, R));
        index.end_resolution();
    }
}

// The order is sorted again from the last one; whatever moved, joined or left, it must be the
// order a sort from nothing gives (ties, dead heroes sharing a cell, offers, a shorter list).
// The free columns ahead of a cell follow the same moves.
TEST_F(BoardIndexTest, AnOrderSortedAgainIsTheOrderOfAFreshSort) {
    engine::Random random(7);
    const std::vector<GridPos> cells = {{0, 0}, {1, 0}, {2, 0}, {0, 1},  {1, 1},  {2, 1},
                                        {0, 2}, {1, 2}, {2, 2}, {0, -1}, {3, -1}, {-1, -1}};
    for (bool resolving : {true, false}) {
        SCOPED_TRACE(resolving ? "within a resolution" : "outside one");
        SetUp();
        if (resolving) index.begin_resolution();
        for (int step = 0; step < 200; ++step) {
            const int choice = static_cast<int>(random.randi_range(0, 9));
            if (choice == 0 && chars.size() < 12) {
                chars.push_back(
                    plain(5, 1, cells[static_cast<size_t>(random.randi_range(0, 10))], random.randi_range(0, 1) == 0));
                index.changed();
            } else if (choice == 1 && !resolving && chars.size() > 2) {
                chars.pop_back();
                index.changed();
            } else {
                const int hero = static_cast<int>(random.randi_range(0, static_cast<int64_t>(chars.size()) - 1));
                move(hero, cells[static_cast<size_t>(random.randi_range(0, 11))]);
            }
            index.request_sort();
            ASSERT_EQ(index.order(), BoardOrder::sort(chars)) << "after step " << step;
            // The free cells in front of a cell are those is_free names, whichever way it finds them.
            for (bool side : {L, R})
                for (int row = 0; row < GridPos::GRID_SIZE; ++row) {
                    unsigned expected = 0;
                    for (int column = 0; column < GridPos::GRID_SIZE; ++column)
                        if (index.is_free({column, row}, side)) expected |= 1u << column;
                    ASSERT_EQ(index.free_columns_ahead({GridPos::GRID_SIZE, row}, side), expected)
                        << "after step " << step;
                    ASSERT_EQ(index.free_columns_ahead({1, row}, side), expected & 1u) << "after step " << step;
                }
        }
        if (resolving) index.end_resolution();
    }
}

}  // namespace
}  // namespace game
