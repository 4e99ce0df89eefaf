#include "game/resolver/board_cells.h"

#include <gtest/gtest.h>

#include "game/resolver/resolution_helpers.h"

namespace game {
namespace {

using fixtures::L;
using fixtures::plain;
using fixtures::R;

TEST(BoardCells, HoldsTheLivingHeroOfEachSideByCell) {
    EventResolver::CharacterList chars = {plain(3, 1, {0, 0}, L), plain(3, 1, {0, 0}, R), plain(3, 1, {2, 1}, L),
                                          plain(3, 1, {1, 2}, R)};
    BoardCells cells;
    cells.rebuild(chars);
    ASSERT_TRUE(cells.is_usable());
    EXPECT_EQ(cells.owner({0, 0}, L), 0);
    EXPECT_EQ(cells.owner({0, 0}, R), 1);
    EXPECT_EQ(cells.owner({2, 1}, L), 2);
    EXPECT_EQ(cells.owner({2, 1}, R), -1);
    EXPECT_EQ(cells.owner({1, 2}, R), 3);
    // Outside the 3 x 3 cells nobody stands.
    EXPECT_EQ(cells.owner({0, -1}, L), -1);
    EXPECT_EQ(cells.owner({3, 0}, L), -1);
}

TEST(BoardCells, LeavesOutTheDeadTheBenchedAndOffers) {
    EventResolver::CharacterList chars = {plain(3, 1, {1, 1}, L), plain(3, 1, {1, 1}, L), plain(3, 1, {0, 2}, R),
                                          plain(3, 1, {0, -1}, L)};
    chars[0]->is_marked_dead = true;
    chars[2]->set_grid_pos({-1, -1});
    BoardCells cells;
    cells.rebuild(chars);
    ASSERT_TRUE(cells.is_usable());
    // The dead hero's cell belongs to the living one sharing it.
    EXPECT_EQ(cells.owner({1, 1}, L), 1);
    EXPECT_EQ(cells.owner({0, 2}, R), -1);
    EXPECT_EQ(cells.owner({0, 0}, L), -1);
}

TEST(BoardCells, FollowsHeroesThatLeaveAndTakeCells) {
    EventResolver::CharacterList chars = {plain(3, 1, {2, 0}, L), plain(3, 1, {0, 0}, R)};
    BoardCells cells;
    cells.rebuild(chars);
    cells.leave(0, {2, 0}, L);
    cells.take(0, {1, 0}, L);
    EXPECT_EQ(cells.owner({2, 0}, L), -1);
    EXPECT_EQ(cells.owner({1, 0}, L), 0);
    // Leaving a cell somebody else holds changes nothing.
    cells.leave(0, {0, 0}, R);
    EXPECT_EQ(cells.owner({0, 0}, R), 1);
    // Taking or leaving the bench or an offer slot is no cell at all.
    cells.take(1, {0, -1}, R);
    cells.leave(1, {-1, -1}, R);
    EXPECT_TRUE(cells.is_usable());
}

// Where the copy could not say who stands in a cell, it gives up and the list is walked.
TEST(BoardCells, GivesUpOnAHeroBeyondTheGridOrTwoInOneCell) {
    EventResolver::CharacterList beyond = {plain(3, 1, {0, 0}, L), plain(3, 1, {3, 0}, R)};
    BoardCells cells;
    cells.rebuild(beyond);
    EXPECT_FALSE(cells.is_usable());
    // Refilled from a sound board it answers again.
    beyond[1]->set_grid_pos({2, 0});
    cells.rebuild(beyond);
    ASSERT_TRUE(cells.is_usable());
    EXPECT_EQ(cells.owner({2, 0}, R), 1);

    EventResolver::CharacterList shared = {plain(3, 1, {1, 1}, L), plain(3, 1, {1, 1}, L)};
    cells.rebuild(shared);
    EXPECT_FALSE(cells.is_usable());
    cells.rebuild(beyond);
    cells.take(0, {2, 0}, R);
    EXPECT_FALSE(cells.is_usable());
}

}  // namespace
}  // namespace game
