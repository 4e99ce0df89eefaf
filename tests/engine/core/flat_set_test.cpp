/*
 * Checks that FlatSet keeps its values unique and sorted, and that it can be filled again after a
 * clear.
 */
#include "engine/core/flat_set.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Key = std::tuple<int, int, int>;

TEST(FlatSet, KeepsEachValueOnceInAscendingOrder) {
    engine::FlatSet<Key> set;
    // insert tells whether the value was new. Tuples compare element by element, so {2, 0, 0}
    // sorts before {2, 0, 1} although it is inserted later.
    EXPECT_TRUE(set.insert({2, 0, 1}));
    EXPECT_TRUE(set.insert({0, 5, 5}));
    EXPECT_TRUE(set.insert({2, 0, 0}));
    EXPECT_FALSE(set.insert({0, 5, 5}));
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(std::vector<Key>(set.begin(), set.end()), (std::vector<Key>{{0, 5, 5}, {2, 0, 0}, {2, 0, 1}}));
    EXPECT_TRUE(set.contains({2, 0, 0}));
    EXPECT_FALSE(set.contains({2, 1, 0}));
    EXPECT_FALSE(set.contains({-1, -1, -1}));
}

TEST(FlatSet, ClearForgetsEveryValue) {
    engine::FlatSet<int> set;
    for (int v : {3, 1, 2}) set.insert(v);
    set.clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(1));
    EXPECT_TRUE(set.insert(1));
    // Only the new 1 is left; the earlier 2 and 3 do not come back.
    EXPECT_EQ(std::vector<int>(set.begin(), set.end()), std::vector<int>{1});
}

}  // namespace
