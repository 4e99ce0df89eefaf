// The shop's squad upload over the real local server.

#include "game/online/server_shop_online.h"

#include <gtest/gtest.h>

#include "support/online_fixture.h"

namespace {

struct ServerShopOnlineTest : test_support::OnlineFixture {};

TEST_F(ServerShopOnlineTest, TheShopsSquadIsUploadedAndCanBeFetchedBack) {
    auto& m = start_connected();
    const int64_t me = await(m.create_player_from_external("steam", "42")).player_id;
    ASSERT_GE(me, 0);
    // The shop gets the player's id through a callback, and the fetched squad must carry this same
    // id as its owner.
    game::ServerShopOnline shop(m, [me] { return me; });
    EXPECT_TRUE(shop.is_connected());
    game::Squad squad;
    auto hero = game::Character::create(test_support::run_lookup()(5));
    // A hero keeps a permanent and a battle state side by side, so its cell is set in both.
    hero->set_grid_pos({1, 2}, game::Character::FORCE_PERMA);
    hero->set_grid_pos({1, 2}, game::Character::FORCE_BATTLE);
    squad.chars.push_back(hero);
    squad.game_round = 2;
    std::vector<int64_t> answers;
    shop.post_squad(squad, -1, -1, "Custom", [&](int64_t id) { answers.push_back(id); });
    // The shop's own hero may change meanwhile; the upload carries it as it was.
    hero->set_health(99, game::Character::FORCE_BATTLE);
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return !answers.empty(); }));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_GT(answers[0], 0);
    const auto fetched = await(m.get_squad_by_id(answers[0]));
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(fetched->player_id, me);
    // The hero's battle health was raised to 99 right after post_squad, before any frame ran.
    // Finding the content's own value here shows that the squad was captured during the call and
    // not when it was sent.
    EXPECT_EQ(fetched->chars.at(0)->get_health(game::Character::FORCE_BATTLE), test_support::run_lookup()(5)->health);
    // The search finds it by round 2 and deck "Custom", the values it was posted with.
    EXPECT_TRUE(await(m.get_squad(2, 0, 5, false, 0, -1, "Custom")).has_value());
}

TEST_F(ServerShopOnlineTest, WithoutTheServerTheUploadAnswersMinusOne) {
    auto o = options();
    o.production_http = "http://127.0.0.1:1";
    auto& m = start(o);
    game::ServerShopOnline shop(m, {});
    // Waits until the attempt has failed, so that the post below meets a settled state and not a
    // connection still being tried.
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] {
        return m.state_of(game::OnlineManager::ServerEnvironment::PRODUCTION) ==
               game::OnlineManager::ConnectionState::NOT_CONNECTED;
    }));
    EXPECT_FALSE(shop.is_connected());
    std::vector<int64_t> answers;
    shop.post_squad(game::Squad{}, 1, 7, "Default", [&](int64_t id) { answers.push_back(id); });
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return !answers.empty(); }));
    // The callback still runs, exactly once, so a caller waiting for its answer is not left
    // hanging.
    EXPECT_EQ(answers, std::vector<int64_t>{-1});
}

}  // namespace
