/*
 * Checks that BurnTileList keeps both sides' tiles in one board-wide space and hands out tiles
 * that stay at the same address. get_tile only looks, get_or_add_tile creates what is missing, and
 * the tests hold references and pointers across later additions, so storage that moves its
 * elements would break them.
 */
#include "game/data/events/burn_tile_list.h"

#include <gtest/gtest.h>

#include "game/data/events/freeze_state.h"

namespace {

using game::BurnTileList;
using game::GridPos;

TEST(BurnTileList, SidesShareOneBoardWideSpace) {
    BurnTileList tiles;
    EXPECT_EQ(tiles.get_tile(GridPos{0, 1}, false), nullptr);
    auto& right = tiles.get_or_add_tile(GridPos{0, 1}, false);
    // The right side starts three columns along: x 0 becomes 3 and y is unchanged.
    EXPECT_EQ(right.position, (GridPos{3, 1}));
    EXPECT_EQ(right.amount, 0);
    right.amount = 2;
    auto& left = tiles.get_or_add_tile(GridPos{0, 1}, true);
    EXPECT_EQ(left.position, (GridPos{0, 1}));
    EXPECT_NE(&left, &right);
    // The same cell again gives the same tile.
    EXPECT_EQ(&tiles.get_or_add_tile(GridPos{0, 1}, false), &right);
    EXPECT_EQ(tiles.get_tile(GridPos{0, 1}, false), &right);
    EXPECT_EQ(tiles.get_tile(GridPos{0, 1}, false)->amount, 2);
}

TEST(BurnTileList, EnemyTilesInCreationOrder) {
    BurnTileList tiles;
    auto* r1 = &tiles.get_or_add_tile(GridPos{2, 2}, false);
    auto* l1 = &tiles.get_or_add_tile(GridPos{2, 2}, true);
    auto* r2 = &tiles.get_or_add_tile(GridPos{0, 0}, false);
    auto* l2 = &tiles.get_or_add_tile(GridPos{0, 0}, true);
    // Creating more tiles leaves the earlier ones where they were.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) tiles.get_or_add_tile(GridPos{x, y}, true);
    EXPECT_EQ(tiles.get_all_enemy_tiles(true), (std::vector<game::BurnTile*>{r1, r2}));
    auto right_asks = tiles.get_all_enemy_tiles(false);
    // The loop asks for all nine left cells, but two already existed, so only seven are added.
    ASSERT_EQ(right_asks.size(), 9u);
    EXPECT_EQ(right_asks[0], l1);
    EXPECT_EQ(right_asks[1], l2);
    // Column 2 on the right is 2 + 3 = 5.
    EXPECT_EQ(r1->position, (GridPos{5, 2}));
}

TEST(BurnTileList, FreshStateDefaults) {
    EXPECT_EQ(game::BurnTile().position, (GridPos{-1, -1}));
    game::FreezeState state;
    EXPECT_FALSE(state.frozen);
    EXPECT_EQ(state.row_turns_left, 0);
}

}  // namespace
