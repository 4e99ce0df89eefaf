// The player profile: the experience curve and level-ups, the rules of its
// fields, statistics per deck category, and what survives a restart or a
// damaged file.
#include "game/online/player_profile.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/online/achievements.h"
#include "game/online/fake_web_portal.h"
#include "game/online/platform_manager.h"
#include "support/release_files.h"
#include "support/run_content.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::TempDir;

// A profile over one folder with the run content; a second World over the same folder is a restart.
struct World {
    // Nothing is loaded from disk here: each test calls profile.start() itself, so it can first
    // connect listeners, place a save file in the folder or initialise the platform.
    explicit World(const TempDir& dir, BuildFeatures features = {}, PlatformManager::Options platform_options = {})
        : files(test_support::release_file_options(dir)),
          game(features, dir.path()),
          platform([&] {
              // The same features reach the game manager and the platform layer. Whatever
              // platform_options.features held before is overwritten, so the two cannot disagree
              // within one World.
              platform_options.features = features;
              return platform_options;
          }()),
          profile(files, game, &platform) {
        game.load_data(test_support::run_content());
        // The profile already holds a pointer to the platform from its constructor. The way back
        // can only be joined here, once both objects exist.
        platform.attach_profile(&profile);
    }
    // Members are initialised in this order, whatever the initialiser list says. The profile is
    // built from the other three, so it must stay last, which also makes it the first to be
    // destroyed.
    FileHelper files;
    GameManager game;
    PlatformManager platform;
    PlayerProfile profile;
};

// A platform layer connected to a portal, so that advertisements are offered.
PlatformManager::Options portal_options() {
    PlatformManager::Options options;
    options.portal = std::make_shared<FakeWebPortal>();
    return options;
}

// Up to level 30 the total is n * (n + 1) / 2, so level 30 gives 30 * 31 / 2 = 465. After that
// each level adds a flat 30: level 31 gives 465 + 30 = 495 and level 40 gives 465 + 10 * 30 = 765.
// Zero and negative levels cost nothing. The rows at 30 and 31 pin the change of slope.
TEST(PlayerProfile, ExperienceCurve) {
    struct Case {
        int level;
        int total;
    };
    for (const Case c : {Case{0, 0},
                         {-3, 0},
                         {1, 1},
                         {2, 3},
                         {3, 6},
                         {5, 15},
                         {7, 28},
                         {10, 55},
                         {20, 210},
                         {30, 465},
                         {31, 495},
                         {40, 765}}) {
        EXPECT_EQ(PlayerProfile::total_exp_for_level_up(c.level, false), c.total) << "level " << c.level;
        // The second argument doubles the whole total, on both sides of the bend at level 30.
        EXPECT_EQ(PlayerProfile::total_exp_for_level_up(c.level, true), 2 * c.total) << "level " << c.level;
    }
}

// A level is left once the total earned reaches the curve's value for that level, and equality is
// enough. Experience is never spent: the total keeps growing and is compared with 1, 3, 6 and so
// on.
TEST(PlayerProfile, EarningExperienceRaisesTheLevelStepByStepWithOneKeyEach) {
    TempDir dir;
    World w(dir);
    w.profile.start();
    std::vector<int> level_ups;
    std::vector<std::pair<int, int>> keys;
    auto a = w.profile.level_up.connect([&](int level) { level_ups.push_back(level); });
    auto b = w.profile.unlocks_changed.connect([&](int before, int after) { keys.emplace_back(before, after); });

    // The curve asks 1 for level 1, so a single point already leads to level 2 and the first key.
    w.profile.add_exp(1);
    EXPECT_EQ(w.profile.level(), 2);
    EXPECT_EQ(w.profile.unlocks(), 1);
    // 6 in all reaches level 4 (3 for level 3, 6 for level 4).
    w.profile.add_exp(5);
    // The total is now 1 + 5 = 6. That meets 3 for leaving level 2 and 6 for leaving level 3, but
    // not the 10 needed to leave level 4.
    EXPECT_EQ(w.profile.level(), 4);
    EXPECT_EQ(w.profile.total_earned_exp(), 6);
    // The second add_exp crosses two levels in one call, yet each one is announced by itself,
    // first 3 and then 4. The key pairs likewise move by one, so a listener never has to cope with
    // a jump.
    EXPECT_EQ(level_ups, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST(PlayerProfile, WithAdvertisementsALevelNeedsTwiceTheExperience) {
    TempDir dir;
    World w(dir, {"crazygames"}, portal_options());
    w.platform.init();
    // The doubled cost depends on this being true. Without advertisements the first point alone
    // would raise the level and the check below would fail for the wrong reason.
    ASSERT_TRUE(w.platform.supports_ads());
    w.profile.start();
    w.profile.add_exp(1);
    EXPECT_EQ(w.profile.level(), 1);
    // The doubled curve asks 2 * 1 = 2 for level 1, so the second point is the one that counts.
    w.profile.add_exp(1);
    EXPECT_EQ(w.profile.level(), 2);
    // The portal offers custom decks from the start.
    EXPECT_TRUE(w.profile.has_custom_decks_unlocked());
}

TEST(PlayerProfile, ModeUnlocksFollowTheLevel) {
    TempDir dir;
    World w(dir);
    w.profile.start();
    struct Case {
        int level;
        bool weekly, custom, ranked;
    };
    // Level 4 lies just below the first unlock. From there each row keeps the modes of the row
    // before and adds one: weekly at 5, custom by 7, ranked by 10. This holds without a portal,
    // which opens custom decks early.
    for (const Case c :
         {Case{4, false, false, false}, {5, true, false, false}, {7, true, true, false}, {10, true, true, true}}) {
        w.profile.set_level(c.level);
        EXPECT_EQ(w.profile.has_weekly_decks_unlocked(), c.weekly) << c.level;
        EXPECT_EQ(w.profile.has_custom_decks_unlocked(), c.custom) << c.level;
        EXPECT_EQ(w.profile.has_ranked_unlocked(), c.ranked) << c.level;
    }
}

TEST(PlayerProfile, ANegativeRatingIsIgnoredAndABestRatingFollowsTheRating) {
    TempDir dir;
    World w(dir);
    w.profile.start();
    int announced = 0;
    auto c = w.profile.elo_changed.connect([&](int, int) { ++announced; });
    w.profile.set_elo(30);
    w.profile.set_elo(10);
    EXPECT_EQ(w.profile.elo(), 10);
    // The best rating only rises: it took 30 from the first call and the drop to 10 leaves it
    // there.
    EXPECT_EQ(w.profile.highest_elo(), 30);
    w.profile.set_elo(-4);
    EXPECT_EQ(w.profile.elo(), 10);
    EXPECT_EQ(w.profile.highest_elo(), 30);
    // One announcement each for 30 and 10. The refused -4 must stay silent as well as change
    // nothing.
    EXPECT_EQ(announced, 2);
}

TEST(PlayerProfile, TheWishlistRewardIsGivenOnce) {
    TempDir dir;
    World w(dir);
    w.profile.start();
    int announced = 0;
    auto c = w.profile.wishlisted.connect([&] { ++announced; });
    w.profile.wishlist();
    w.profile.wishlist();
    EXPECT_EQ(w.profile.unlocks(), 5);
    EXPECT_EQ(announced, 1);
    // The first World is still alive and nothing called save_to_file, so wishlist() must have put
    // both the keys and the given-once flag on disk by itself. Otherwise the third call would pay
    // again and give 10 keys.
    World restarted(dir);
    restarted.profile.start();
    restarted.profile.wishlist();
    EXPECT_EQ(restarted.profile.unlocks(), 5);
}

TEST(PlayerProfile, EverythingSurvivesARestart) {
    TempDir dir;
    {
        World w(dir);
        w.profile.start();
        w.profile.set_player_name("Ana");
        // Ten points meet the curve's 1, 3, 6 and 10, which is four steps from level 1 to level 5
        // and so four keys.
        w.profile.add_exp(10);
        w.profile.set_elo(120);
        // The second rating is lower on purpose: current 80 and best 120 have to come back as two
        // separate values.
        w.profile.set_elo(80);
        w.profile.set_selected_frame(FrameData::GOLD);
        w.profile.set_background_type(BackgroundData::SPACE);
        w.profile.set_avatar_type(AvatarData::LIZARD);
        // These two are plain fields without a setter, so assigning them triggers no save. They
        // reach the file only with a later one.
        w.profile.level_before_run = 3;
        w.profile.highest_elo_before_run = 50;
        // Set on the platform but checked on the profile after the restart, so this also covers
        // the link made by attach_profile.
        w.platform.set_achievement(Achievements::FIRST_VICTORY);
        // The mode has to be set before counting, because increase_player_stat picks its record by
        // the game's current mode.
        w.game.game_mode = GameManager::GameMode::CUSTOM;
        w.profile.increase_player_stat(PlayerProfile::RUNS_WON);
        PlayerProfile::StatSubject hero;
        hero.character = w.game.content().all_characters().front().get();
        w.profile.increase_player_stat(PlayerProfile::BOUGHT_HEROS, hero, 2);
        ASSERT_TRUE(w.profile.save_to_file());
    }
    World w(dir);
    std::vector<std::string> names;
    // Loading itself announces the name, so the listener must be connected before start().
    auto c = w.profile.player_name_changed.connect([&](const std::string& n) { names.push_back(n); });
    w.profile.start();
    EXPECT_EQ(names, std::vector<std::string>{"Ana"});
    EXPECT_EQ(w.profile.level(), 5);
    EXPECT_EQ(w.profile.total_earned_exp(), 10);
    EXPECT_EQ(w.profile.unlocks(), 4);
    EXPECT_EQ(w.profile.elo(), 80);
    EXPECT_EQ(w.profile.highest_elo(), 120);
    EXPECT_EQ(w.profile.selected_frame(), FrameData::GOLD);
    EXPECT_EQ(w.profile.background_type(), BackgroundData::SPACE);
    EXPECT_EQ(w.profile.avatar_type(), AvatarData::LIZARD);
    EXPECT_EQ(w.profile.level_before_run, 3);
    EXPECT_EQ(w.profile.highest_elo_before_run, 50);
    EXPECT_TRUE(w.profile.is_achieved(Achievements::FIRST_VICTORY));
    EXPECT_FALSE(w.profile.is_achieved(Achievements::WIN_RANKED));
    const auto* custom = w.profile.stats_for(GameManager::GameMode::CUSTOM);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(*custom->counter(PlayerProfile::RUNS_WON), 1);
    const std::string hero_name(w.game.content().all_characters().front()->get_type_name());
    EXPECT_EQ(custom->table(PlayerProfile::BOUGHT_HEROS)->at(hero_name), 2);
    // The win was counted under CUSTOM, and the DEFAULT record must not have moved with it.
    EXPECT_EQ(*w.profile.stats_for(GameManager::GameMode::DEFAULT)->counter(PlayerProfile::RUNS_WON), 0);
}

TEST(PlayerProfile, ANewProfileListsEveryAchievementAndFreshStatisticsAndIsSaved) {
    TempDir dir;
    World w(dir);
    w.profile.start();
    EXPECT_EQ(w.profile.achievements().size(), size_t(Achievements::COUNT));
    ASSERT_EQ(w.profile.all_player_stats().size(), 3u);
    const auto& record = w.profile.all_player_stats()[2];
    EXPECT_EQ(record.game_mode, GameManager::GameMode::WEEKLY);
    EXPECT_EQ(record.table(PlayerProfile::BOUGHT_HEROS)->size(), w.game.content().all_characters().size());
    EXPECT_EQ(record.table(PlayerProfile::BOUGHT_RELICS)->count("Lucky Charm"), 1u);
    EXPECT_EQ(record.table(PlayerProfile::BOUGHT_ITEMS)->size(), w.game.content().group_shop_items().size());
    EXPECT_EQ(record.table(PlayerProfile::BOUGHT_REWARDS)->size(), w.game.content().group_rewards().size());
    // No save was asked for: start() writes the file itself when it finds none.
    const auto saved = w.files.load(PlayerProfile::SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    std::vector<std::string> keys;
    for (const auto& [key, value] : saved.data.items()) keys.push_back(key);
    // Vectors are compared, so the order of the keys is pinned along with their names. Adding,
    // renaming or moving a saved field changes this list.
    EXPECT_EQ(keys, (std::vector<std::string>{"player_name", "level", "total_earned_exp", "unlocks", "elo",
                                              "selected_frame", "background_type", "name_color_type", "avatar_type",
                                              "banner_flair_type", "highest_elo", "is_wishlisted", "level_before_run",
                                              "highest_elo_before_run", "achievements", "all_player_stats"}));
}

TEST(PlayerProfile, ADamagedProfileIsMovedAsideAndNeverWrittenOver) {
    TempDir dir;
    TempDir::write(dir / "player_profile.save", "GDEC this is not a sealed container");
    World w(dir);
    engine::log::Capture log;
    w.profile.start();
    // The damaged file is kept beside, with its bytes, and a fresh profile took its place.
    std::vector<std::string> aside;
    for (const auto& name : dir.list()) {
        // rfind with position 0 tests for a prefix only, so whatever follows "corrupt-" in the
        // name is left open.
        if (name.rfind("player_profile.save.corrupt-", 0) == 0) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDir::read(dir / aside.front()), "GDEC this is not a sealed container");
    EXPECT_EQ(w.profile.level(), 1);
    EXPECT_TRUE(w.files.load(PlayerProfile::SAVE_PATH).ok());
}

TEST(PlayerProfile, ValuesOfTheWrongKindKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    TempDir dir;
    {
        World w(dir);
        // Written through the file helper and not the profile, so that values its setters would
        // not produce can reach the loader.
        FileHelper::Dictionary data = {{"level", "7"},
                                       {"unlocks", -3},
                                       {"elo", 12.5},
                                       {"selected_frame", 99},
                                       {"avatar_type", 3},
                                       {"player_name", 5},
                                       {"achievements", {{"ACH_FIRST_VICTORY", "yes"}, {"ACH_WIN_RANKED", true}}},
                                       {"all_player_stats", {{{"game_mode", 1}, {"runs_won", 4}}, {{"runs_won", 9}}}},
                                       {"_secret_field", 1}};
        ASSERT_TRUE(w.files.save(PlayerProfile::SAVE_PATH, data));
    }
    World w(dir);
    w.profile.start();
    EXPECT_EQ(w.profile.level(), 1);
    EXPECT_EQ(w.profile.unlocks(), 0);
    EXPECT_EQ(w.profile.elo(), 0);
    EXPECT_EQ(w.profile.selected_frame(), FrameData::NONE);
    EXPECT_EQ(w.profile.avatar_type(), AvatarData::DOC);
    EXPECT_EQ(w.profile.player_name(), "");
    // Achievements are judged one by one: the text "yes" is not taken as true, and it does not
    // spoil the valid entry beside it.
    EXPECT_FALSE(w.profile.is_achieved(Achievements::FIRST_VICTORY));
    EXPECT_TRUE(w.profile.is_achieved(Achievements::WIN_RANKED));
    // The record without a category is dropped; the other is completed with zeros.
    ASSERT_EQ(w.profile.all_player_stats().size(), 1u);
    const auto* custom = w.profile.stats_for(GameManager::GameMode::CUSTOM);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(*custom->counter(PlayerProfile::RUNS_WON), 4);
    EXPECT_EQ(*custom->counter(PlayerProfile::PERFECT_RUNS), 0);
    // An unknown key is dropped on loading and so does not travel into the next save.
    EXPECT_FALSE(w.profile.make_save_dict().contains("_secret_field"));
}

TEST(PlayerProfile, StatisticsCountIntoTheCurrentCategoryOnly) {
    TempDir dir;
    {
        World w(dir);
        // Only category 0, the default one, gets a record. Loading does not add the others, which
        // leaves weekly without one for the step below.
        FileHelper::Dictionary data = {{"all_player_stats", {{{"game_mode", 0}}}}};
        ASSERT_TRUE(w.files.save(PlayerProfile::SAVE_PATH, data));
    }
    World w(dir);
    w.profile.start();
    auto stored_runs = [&] {
        // Reads the file anew on each call, so a passing check proves the count was written and
        // not just held in memory.
        return w.files.load(PlayerProfile::SAVE_PATH).data["all_player_stats"][0]["runs_played"].get<int>();
    };
    w.profile.increase_player_stat(PlayerProfile::RUNS_PLAYED);
    EXPECT_EQ(stored_runs(), 1);
    // No record of the weekly category: nothing counted, still saved.
    w.game.game_mode = GameManager::GameMode::WEEKLY;
    // With the file gone, finding it again afterwards proves that a save took place although the
    // count stayed at 1.
    std::filesystem::remove(dir / "player_profile.save");
    w.profile.increase_player_stat(PlayerProfile::RUNS_PLAYED);
    EXPECT_EQ(stored_runs(), 1);
    // A table statistic without its subject changes nothing and saves nothing.
    w.game.game_mode = GameManager::GameMode::DEFAULT;
    // Removed again for the opposite proof: this time the file must stay absent.
    std::filesystem::remove(dir / "player_profile.save");
    w.profile.increase_player_stat(PlayerProfile::BOUGHT_ITEMS);
    EXPECT_FALSE(std::filesystem::exists(dir / "player_profile.save"));
    PlayerProfile::StatSubject item;
    item.item = w.game.content().group_shop_items().front().get();
    w.profile.increase_player_stat(PlayerProfile::BOUGHT_ITEMS, item);
    const auto saved = w.files.load(PlayerProfile::SAVE_PATH).data["all_player_stats"][0]["bought_items"];
    EXPECT_EQ(saved.at(PlayerProfile::reward_key(*w.game.content().group_shop_items().front())).get<int>(), 1);
}

TEST(PlayerProfile, ADemoBuildKeepsItsTableFrameAndArena) {
    TempDir dir;
    {
        World w(dir);
        // Stored by a full build, so the demo build below meets choices it does not offer and has
        // to fall back on loading. The setter must refuse them too.
        FileHelper::Dictionary data = {{"selected_frame", 3}, {"background_type", 2}};
        ASSERT_TRUE(w.files.save(PlayerProfile::SAVE_PATH, data));
    }
    World w(dir, {"demo"});
    w.profile.start();
    EXPECT_TRUE(w.profile.achievements().empty());
    EXPECT_EQ(w.profile.selected_frame(), FrameData::NONE);
    EXPECT_EQ(w.profile.background_type(), BackgroundData::DUNGEON);
    w.profile.set_selected_frame(FrameData::GOLD);
    EXPECT_EQ(w.profile.selected_frame(), FrameData::NONE);
}

TEST(PlayerProfile, NothingIsSavedBeforeTheProfileIsLoaded) {
    TempDir dir;
    {
        World w(dir);
        w.profile.start();
        // No explicit save follows, so the setter's change has to reach the disk without one.
        w.profile.set_player_name("Kept");
    }
    World w(dir, {"mobile"});
    w.profile.start();  // the mobile layer decides what to load
    EXPECT_FALSE(w.profile.is_loaded());
    // The level-up this causes must not write the unloaded profile, whose name is still empty,
    // over the stored one. The third World reads the file to prove it.
    w.profile.add_exp(3);
    EXPECT_FALSE(w.profile.save_to_file());
    World again(dir);
    again.profile.start();
    EXPECT_EQ(again.profile.player_name(), "Kept");
}

}  // namespace
}  // namespace game
