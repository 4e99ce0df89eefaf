// The opponent lookup over the storage's indexes: closest first, never the
// asker's own, ties at random, and untouched by extreme values stored before
// they were checked at entry.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "storage.h"

namespace {

using server::Storage;

struct OpponentLookupTest : ::testing::Test {
    std::string error;
    std::unique_ptr<Storage> storage = Storage::open(":memory:", error);

    int64_t add(int64_t wins, int64_t lives, int64_t elo, int64_t player, const std::string& deck = "Default",
                int64_t round = 3) {
        Storage::SquadRecord s;
        s.game_version = 8;
        s.game_round = round;
        s.wins = wins;
        s.lives = lives;
        s.elo = elo;
        s.player_id = player;
        s.deck = deck;
        return storage->add_squad(s);
    }
    std::optional<int64_t> find(int64_t wins, int64_t lives, bool ranked, int64_t elo, int64_t asker = -1,
                                const std::string& deck = "Default") {
        Storage::SquadQuery q;
        q.game_version = 8;
        q.game_round = 3;
        q.wins = wins;
        q.lives = lives;
        q.use_elo = ranked;
        q.elo = elo;
        q.player_id = asker;
        q.deck = deck;
        auto found = storage->random_squad(q);
        EXPECT_TRUE(found.ok);
        if (!found.squad) return std::nullopt;
        return found.squad->id;
    }
};

TEST_F(OpponentLookupTest, TheClosestSquadOfTheGroupIsChosen) {
    ASSERT_TRUE(storage) << error;
    const int64_t far = add(0, 1, 100, 1);
    const int64_t near = add(3, 4, 480, 2);
    const int64_t own = add(3, 3, 500, 9);
    add(3, 3, 500, 3, "Other deck");
    add(3, 3, 500, 4, "Default", 4);
    struct Case {
        const char* name;
        int64_t wins, lives;
        bool ranked;
        int64_t elo, asker;
        std::optional<int64_t> expected;
    };
    const std::vector<Case> cases = {
        {"ranked: nearest rating", 0, 0, true, 495, -1, own},
        {"ranked: the own squad is skipped", 0, 0, true, 500, 9, near},
        {"ranked: below every rating", 0, 0, true, -1, 9, far},
        {"ranked: above every rating", 0, 0, true, 1'000'000, 9, near},
        {"casual: same wins and lives", 3, 3, false, -1, -1, own},
        {"casual: the own squad is skipped", 3, 3, false, -1, 9, near},
        {"casual: wins and lives both count", 1, 1, false, -1, 9, far},
        {"casual: far from everything", 1000, 1000, false, -1, 9, near},
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.wins, c.lives, c.ranked, c.elo, c.asker), c.expected) << c.name;
    EXPECT_EQ(find(3, 3, false, -1, -1, "No such deck"), std::nullopt);
    EXPECT_EQ(find(3, 3, true, 500, -1, "No such deck"), std::nullopt);
}

TEST_F(OpponentLookupTest, EquallyCloseSquadsAreChosenAtRandom) {
    // Two ratings equally far from the asked one, and three squads on one of them.
    std::set<int64_t> tied = {add(0, 0, 400, 1), add(0, 0, 600, 2), add(0, 0, 600, 3), add(0, 0, 600, 4)};
    add(0, 0, 300, 5);
    std::map<int64_t, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[*find(0, 0, true, 500)];
    EXPECT_EQ(seen.size(), tied.size());
    // Evenly: about 100 each. A draw that favoured the squad after the widest gap between the
    // random keys would leave one far below; an even one falls under 50 once in billions.
    for (const auto& [id, n] : seen) {
        EXPECT_TRUE(tied.count(id)) << id;
        EXPECT_GE(n, 50) << id;
    }

    // The same for wins and lives: (2,5) and (4,5) are both one away from (3,5).
    std::set<int64_t> casual = {add(2, 5, -1, 6, "Casual"), add(4, 5, -1, 7, "Casual")};
    add(3, 1, -1, 8, "Casual");
    std::set<int64_t> got;
    for (int i = 0; i < 200; ++i) got.insert(*find(3, 5, false, -1, -1, "Casual"));
    EXPECT_EQ(got, casual);
}

TEST_F(OpponentLookupTest, ExtremeValuesStoredEarlierLeaveTheLookupWorking) {
    // A database from before the entry checks may hold anything; sums and distances never overflow.
    const int64_t sound = add(2, 4, 500, 1);
    add(INT64_MIN, INT64_MIN, INT64_MIN, 2);
    add(INT64_MAX, INT64_MAX, INT64_MAX, 3);
    EXPECT_EQ(find(2, 4, true, 500), sound);
    EXPECT_EQ(find(2, 4, false, -1), sound);
    EXPECT_EQ(find(0, 0, true, 0), sound);
    EXPECT_EQ(find(0, 0, false, -1), sound);
}

}  // namespace
