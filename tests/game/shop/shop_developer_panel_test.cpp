// The shop's developer panel: which builds show which part, the cheat toggle,
// the cheats themselves and how they stop uploads.

#include <gtest/gtest.h>

#include <functional>

#include "game/shop/level_up_rewards_ui.h"
#include "shop_fixture.h"
#include "support/run_game.h"

namespace game {
namespace {

using shop_test::make;
using shop_test::ShopRun;
using test_support::TempDir;

// Fixture for shops that differ in build and features. A test calls open(), works on the shop,
// then reads what came of it from the run's counters and from the presenter, which outlives a
// single shop because it belongs to the run.
class ShopDeveloperPanel : public ::testing::Test {
public:
    // Can be called repeatedly within one test, as the table tests do for each row. The old shop
    // is dropped before the run is replaced, because it was made from that run's manager.
    void open(bool debug_build, BuildFeatures features = {}) {
        shop.reset();
        run = std::make_unique<ShopRun>(dir, shop_test::shop_content(), std::move(features));
        run->manager.run().start_new_game(1);
        shop = run->make_shop(false, true, debug_build);
        shop->enter();
    }
    RunCounters& counters() { return run->manager.run().counters(); }
    const std::optional<ShopPresenter::DeveloperPanel>& panel() { return run->presenter.developer_panel; }
    // Puts a hero straight into a squad slot, without a purchase: no coins are paid, so slots_used
    // has to be raised by hand to match the squad.
    std::shared_ptr<Character> place(GridPos pos, int type = 1) {
        auto hero = make(run->manager, type);
        shop->get_squad_slot(pos).set_new_data(hero);
        counters().slots_used.change_by(1);
        return hero;
    }

    TempDir dir;
    // Declared before the shop, so the shop is destroyed first at the end of a test and never
    // outlives its run.
    std::unique_ptr<ShopRun> run;
    std::unique_ptr<Shop> shop;
};

TEST_F(ShopDeveloperPanel, EachBuildShowsItsPartsAndTheToggleFlipsTheCheats) {
    struct Case {
        const char* name;
        bool debug_build;
        bool cheats_enabled;
        bool has_panel;
        bool debug_part;
        bool cheats_at_start;
    };
    // The debug part and the visible cheats both follow debug_build, while the feature alone gives
    // a panel whose cheats start hidden.
    const Case cases[] = {
        {"release", false, false, false, false, false},
        {"cheat build", false, true, true, false, false},
        {"debug build", true, false, true, true, true},
        {"debug cheat build", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.debug_build, c.cheats_enabled ? BuildFeatures{"cheats_enabled"} : BuildFeatures{});
        EXPECT_EQ(shop->has_developer_panel(), c.has_panel);
        EXPECT_EQ(shop->has_debug_panel(), c.debug_part);
        EXPECT_EQ(shop->cheats_visible(), c.cheats_at_start);
        // Stops the test on a mismatch, since the rows with a panel dereference it below.
        ASSERT_EQ(panel().has_value(), c.has_panel);
        std::vector<bool> announced;
        engine::Connection seen = shop->cheats_visible_changed.connect([&](bool on) { announced.push_back(on); });
        // Two toggles end where they began and announce both steps: the cheat build starts hidden
        // and gives {true, false}, a debug build starts visible and gives {false, true}.
        shop->toggle_cheats();
        shop->toggle_cheats();
        if (!c.has_panel) {
            // Without a panel the action does nothing at all.
            EXPECT_FALSE(shop->cheats_visible());
            EXPECT_TRUE(announced.empty());
            EXPECT_FALSE(panel().has_value());
            continue;
        }
        EXPECT_EQ(announced, (std::vector<bool>{!c.cheats_at_start, c.cheats_at_start}));
        EXPECT_EQ(panel()->debug_part, c.debug_part);
        EXPECT_EQ(panel()->cheat_part, c.cheats_at_start);
        // Setting the state it already has announces nothing.
        shop->set_cheats_visible(c.cheats_at_start);
        EXPECT_EQ(announced.size(), 2u);
    }
}

TEST_F(ShopDeveloperPanel, TheUploadBoxStartsAsTheRunSaysAndDecidesTheUpload) {
    open(true);
    Squad squad;
    // The same squad is used for each question, so a changed answer can only come from the box.
    squad.chars.push_back(make(run->manager, 1));
    EXPECT_TRUE(panel()->upload_ticked);
    EXPECT_TRUE(shop->should_upload(squad));
    shop->set_upload_ticked(false);
    EXPECT_FALSE(panel()->upload_ticked);
    // Unticking writes through to the run's state, which is how the choice reaches a later shop.
    EXPECT_FALSE(run->manager.run().state()->should_upload);
    EXPECT_FALSE(shop->should_upload(squad));
    // A shop opened later in the same run finds the box as it was left.
    shop = run->make_shop(false, true, true);
    shop->enter();
    EXPECT_FALSE(panel()->upload_ticked);
    shop->set_upload_ticked(true);
    EXPECT_TRUE(shop->should_upload(squad));
}

TEST_F(ShopDeveloperPanel, TheCheatsThatChangeTheRunStopItsUploads) {
    struct Case {
        const char* name;
        std::function<void(Shop&)> use;
        int coins, lives, wins;
    };
    // The numbers are totals after the cheat, from a start of 10 coins, 5 lives and 0 wins. The
    // reward cheat moves none of the three, so its row shows that uploads stop even when no
    // counter has changed.
    const Case cases[] = {
        {"add coins", [](Shop& s) { s.debug_add_coins(); }, 20, 5, 0},
        {"add life", [](Shop& s) { s.debug_add_life(); }, 10, 6, 0},
        {"add win", [](Shop& s) { s.debug_add_win(); }, 10, 5, 1},
        {"level-up reward", [](Shop& s) { s.debug_level_up_reward(); }, 10, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(false, {"cheats_enabled"});
        // Checked before the cheat as well, otherwise a run that never uploaded would pass the
        // checks below.
        ASSERT_TRUE(run->manager.run().state()->should_upload);
        Squad squad;
        squad.chars.push_back(make(run->manager, 1));
        ASSERT_TRUE(shop->should_upload(squad));
        // The cheat is called directly while the cheats are still hidden; the toggle decides what
        // is shown and is not needed for the effect.
        c.use(*shop);
        EXPECT_EQ(counters().coins.get(), c.coins);
        EXPECT_EQ(counters().lives.get(), c.lives);
        EXPECT_EQ(counters().wins.get(), c.wins);
        EXPECT_FALSE(run->manager.run().state()->should_upload);
        EXPECT_FALSE(shop->should_upload(squad));
        EXPECT_FALSE(panel()->upload_ticked);
        // For the rest of the run: the next shop of it does not upload either.
        shop = run->make_shop();
        shop->enter();
        EXPECT_FALSE(shop->should_upload(squad));
    }
}

TEST_F(ShopDeveloperPanel, KillTakesTheHeroAtTheBackOfTheBottomRowOnly) {
    open(true);
    // Same column as the victim but in row 0: positions are column first, then row, so {0, 2} is
    // the bottom row.
    const auto front = place({0, 0});
    const auto victim = place({0, 2});
    ASSERT_EQ(counters().slots_used.get(), 2);
    shop->debug_kill();
    EXPECT_EQ(shop->get_squad_slot({0, 2}).character, nullptr);
    EXPECT_EQ(shop->get_squad_slot({0, 0}).character, front);
    EXPECT_EQ(counters().slots_used.get(), 1);
    // The kill leaves actions behind, so it went through event resolution and did not just empty
    // the slot.
    EXPECT_FALSE(shop->last_actions().empty());

    // Nobody there: nothing is resolved and the others are untouched.
    const int health = front->get_health();
    shop->debug_kill();
    EXPECT_EQ(shop->get_squad_slot({0, 0}).character, front);
    EXPECT_EQ(front->get_health(), health);
    EXPECT_EQ(counters().slots_used.get(), 1);
}

TEST_F(ShopDeveloperPanel, AHeroKilledInTheShopEarnsTheTeamkill) {
    open(true);
    test_support::FakeOnline online;
    // Hands the run its own files, decks and scenes again and adds only the online service, which
    // records the achievements.
    run->manager.run().set_services({&run->files, run->decks.get(), &run->scenes, &online, nullptr});
    // Not on the cell the kill aims at, so the first kill finds nobody and must not earn anything.
    place({1, 1});
    shop->debug_kill();
    EXPECT_TRUE(online.achievements.empty());
    place({0, 2});
    shop->debug_kill();
    EXPECT_EQ(online.achievements, std::vector<std::string>{std::string(RunOnline::ACHIEVEMENT_TEAMKILL)});
}

TEST_F(ShopDeveloperPanel, TheRewardCheatPicksASquadHero) {
    open(true);
    // With a single hero in the squad the pick has one possible outcome, which lets the test name
    // it.
    const auto only = place({2, 1});
    shop->debug_level_up_reward();
    ASSERT_TRUE(shop->level_up_rewards().is_open());
    EXPECT_EQ(shop->level_up_rewards().current_character(), only);
}

}  // namespace
}  // namespace game
