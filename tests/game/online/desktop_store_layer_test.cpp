// The platform layer on the desktop store, through the store's stand-in:
// start-up, identity, avatars, statistics, achievements and their
// reconciliation, failures, and answers that arrive after their asker left.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/build_settings.h"
#include "game/online/achievements.h"
#include "game/online/fake_desktop_store.h"
#include "game/online/platform_manager.h"
#include "support/platform_world.h"

namespace game {
namespace {

using test_support::PlatformWorld;
using Platform = PlatformManager::Platform;

constexpr uint64_t ME = 76561190000000001ull;
constexpr uint64_t FRIEND = 76561190000000099ull;

// Here the size and the number of bytes agree. The test of a disagreeing picture has to build one
// by hand.
FakeDesktopStore::AvatarPixels pixels(int size, engine::Color8 colour) {
    FakeDesktopStore::AvatarPixels p;
    p.size = size;
    for (int i = 0; i < size * size; ++i) p.rgba.insert(p.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return p;
}

// Starts the profile but leaves `init()` to each test, because the store's contents have to be in
// place before the layer asks for them.
struct StoreWorld {
    explicit StoreWorld(BuildFeatures features = {"steam"}, bool debug_build = false)
        : store(std::make_shared<FakeDesktopStore>()), w(features, options(store), debug_build) {
        w.profile->start();
    }
    static PlatformManager::Options options(const std::shared_ptr<FakeDesktopStore>& store) {
        PlatformManager::Options o;
        o.store = store;
        return o;
    }
    // Must stay above `w`: members are initialized in the order they are declared, and the options
    // for `w` are built from this pointer.
    std::shared_ptr<FakeDesktopStore> store;
    PlatformWorld w;
};

TEST(DesktopStoreLayer, StartUpConnectsTheAccountAndAsksForItsAvatarAndStatistics) {
    StoreWorld s;
    s.store->persona = "Rook";
    // Twice the size of an avatar on each side, so the check of the width below also covers the
    // scaling.
    s.store->avatars[ME] = pixels(128, {200, 10, 10, 255});
    std::vector<std::string> names;
    // Connected before `init()`, because the name is announced during that call.
    auto c = s.w.platform->username_changed.connect([&](const std::string& n) { names.push_back(n); });
    s.w.platform->init();
    PlatformManager& p = *s.w.platform;
    EXPECT_EQ(p.connected_platform(), Platform::STEAM);
    EXPECT_EQ(p.steam_app_id(), build_settings::STORE_APP_ID);
    EXPECT_EQ(p.steam_id(), ME);
    EXPECT_EQ(p.file_account_id(), ME);
    EXPECT_EQ(p.get_username(), "Rook");
    EXPECT_EQ(names, std::vector<std::string>{"Rook"});
    EXPECT_EQ(p.user_id_as_external_id(), std::to_string(ME));
    // The account is looked up on the game server once, under the provider's name and the id
    // written as text.
    EXPECT_EQ(s.w.server.lookups, (std::vector<std::pair<std::string, std::string>>{{"steam", std::to_string(ME)}}));
    // The whole list is compared, so the order counts and no further call to the store may slip
    // in. The store has to be started before anything is asked of it.
    EXPECT_EQ(s.store->calls,
              (std::vector<std::string>{"start " + std::to_string(build_settings::STORE_APP_ID),
                                        "request_medium_avatar " + std::to_string(ME),
                                        "request_user_stats " + std::to_string(ME), "request_global_stats 30"}));
    // Nothing arrives until the frame lets the store deliver.
    EXPECT_FALSE(p.avatar().has_value());
    s.w.tree.step(0.016);
    ASSERT_TRUE(p.avatar().has_value());
    EXPECT_EQ(p.avatar()->width(), PlatformManager::AVATAR_SIZE);
    EXPECT_EQ(p.avatar()->get_pixel(10, 10), (engine::Color8{200, 10, 10, 255}));
    // Now the player's own avatar comes at once.
    int calls = 0;
    p.load_local_avatar([&](const engine::Image&) { ++calls; });
    // No frame has passed since the call, so the picture came from the one already kept.
    EXPECT_EQ(calls, 1);
}

TEST(DesktopStoreLayer, TheEditionChoosesTheApplicationId) {
    struct Case {
        BuildFeatures features;
        long long app_id;
    };
    // The playtest carries the demo feature as well, so the playtest has to win when both are
    // present.
    for (const Case& c :
         {Case{{"steam"}, build_settings::STORE_APP_ID}, Case{{"steam", "demo"}, build_settings::STORE_DEMO_APP_ID},
          Case{{"steam", "demo", "steam_playtest"}, build_settings::STORE_PLAYTEST_APP_ID}}) {
        StoreWorld s(c.features);
        s.w.platform->init();
        EXPECT_EQ(s.w.platform->steam_app_id(), c.app_id) << c.features.describe();
    }
}

TEST(DesktopStoreLayer, AStoreThatDoesNotStartStopsTheGameWithAnAlert) {
    auto store = std::make_shared<FakeDesktopStore>();
    // Makes the start fail. The status has to be set before `init()`, which is when the store is
    // started.
    store->start_status = 2;
    std::vector<std::string> alerts;
    PlatformManager::Options o;
    o.store = store;
    // Records the title, so the failure can be checked here and the test goes on afterwards.
    o.hooks.fatal_error = [&](std::string_view title, std::string_view) { alerts.emplace_back(title); };
    // Built without StoreWorld, whose options carry only the store and leave no room for a hook.
    PlatformWorld w({"steam"}, o);
    w.platform->init();
    EXPECT_EQ(alerts, std::vector<std::string>{"Error"});
    // A failed start leaves no platform and no account behind, rather than half a connection.
    EXPECT_EQ(w.platform->connected_platform(), Platform::NONE);
    EXPECT_EQ(w.platform->steam_id(), 0u);
}

TEST(DesktopStoreLayer, OtherAccountsAvatarsArriveForEveryAskerStillThere) {
    StoreWorld s;
    s.store->avatars[FRIEND] = pixels(64, {1, 2, 3, 255});
    s.w.platform->init();
    // Delivers the answers to the start-up requests first, so the frames below deal only with the
    // friend's picture.
    s.w.tree.step(0.016);
    s.store->calls.clear();
    std::vector<int> got;
    // These stand for the screens that ask. The layer must not keep them alive: `gone` has no
    // other owner, and resetting it has to be enough to cancel the third request.
    auto screen = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    PlatformManager& p = *s.w.platform;
    p.load_avatar(
        Platform::STEAM, std::to_string(FRIEND), [&](const engine::Image&) { got.push_back(1); }, screen);
    p.load_avatar(
        Platform::STEAM, std::to_string(FRIEND), [&](const engine::Image&) { got.push_back(2); }, screen);
    p.load_avatar(
        Platform::STEAM, std::to_string(FRIEND), [&](const engine::Image&) { got.push_back(3); }, gone);
    // The screen of the third request was freed before the picture came.
    gone.reset();
    EXPECT_TRUE(got.empty());
    s.w.tree.step(0.016);  // the account's information
    s.w.tree.step(0.016);  // the picture asked for once the information was there
    // Both remaining askers are answered, in the order they asked.
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    EXPECT_TRUE(s.store->called("request_user_information " + std::to_string(FRIEND) + " name_and_avatar"));
    EXPECT_TRUE(s.store->called("request_medium_avatar " + std::to_string(FRIEND)));
    // Another account's picture never becomes the player's.
    EXPECT_FALSE(p.avatar().has_value());
    // An id that is no number gets the default at once.
    int defaults = 0;
    // The comparison adds 1 only when the picture is the default, so the count checks the picture
    // as well as the call.
    p.load_avatar(Platform::STEAM, "12ab", [&](const engine::Image& i) { defaults += i == p.default_avatar(); });
    // A platform other than the connected one is answered with the default as well, without
    // waiting for a frame.
    p.load_avatar(Platform::CRAZY_GAMES, "5", [&](const engine::Image& i) { defaults += i == p.default_avatar(); });
    EXPECT_EQ(defaults, 2);
    // A picture whose size and pixels disagree gives the default, so nobody waits for ever.
    const uint64_t odd = FRIEND + 1;
    // A size of 64 calls for 16384 bytes, and this picture has 10.
    s.store->avatars[odd] = FakeDesktopStore::AvatarPixels{64, std::vector<uint8_t>(10, 0)};
    // The store already knows this account, so the step of fetching its information falls away and
    // one frame is enough.
    s.store->cached_users.insert(odd);
    p.load_avatar(Platform::STEAM, std::to_string(odd),
                  [&](const engine::Image& i) { defaults += i == p.default_avatar(); });
    s.w.tree.step(0.016);
    EXPECT_EQ(defaults, 3);
}

TEST(DesktopStoreLayer, AnAnswerAfterTheLayerIsGoneIsDropped) {
    auto s = std::make_unique<StoreWorld>();
    s->store->avatars[FRIEND] = pixels(64, {1, 2, 3, 255});
    s->store->cached_users.insert(FRIEND);
    s->w.platform->init();
    int calls = 0;
    s->w.platform->load_avatar(Platform::STEAM, std::to_string(FRIEND), [&](const engine::Image&) { ++calls; });
    // The store is shared and kept alive here, so it still holds the open request once the layer
    // is destroyed.
    auto store = s->store;
    s->w.platform.reset();
    // Called directly, since the layer that would have let the store deliver is gone.
    store->run_callbacks();
    EXPECT_EQ(calls, 0);
}

TEST(DesktopStoreLayer, StatisticsArriveAndAchievementsEndUnlockedOnBothSides) {
    StoreWorld s;
    s.store->stats = {{"runs_started", 4}, {"runs_won", 2}};
    s.store->global_stats = {{"runs_started", 9000}};
    // Unlocked in the store only, in the profile only, in both, and one the store does not know.
    s.store->achievements = {{"ACH_FIRST_VICTORY", true}, {"ACH_WIN_RANKED", false}, {"ACH_FREEZE", true}};
    s.w.profile->set_achieved(Achievements::WIN_RANKED, true);
    s.w.profile->set_achieved(Achievements::FREEZE, true);
    s.w.profile->set_achieved(Achievements::TEAMKILL, true);
    s.w.platform->init();
    // Drops the start-up calls, so the list checked below holds only what the arriving statistics
    // cause.
    s.store->calls.clear();
    s.w.tree.step(0.016);
    PlatformManager& p = *s.w.platform;
    EXPECT_EQ(p.get_stat(PlatformManager::STAT_RUNS_STARTED), 4);
    EXPECT_EQ(p.get_stat(PlatformManager::STAT_RUNS_WON), 2);
    // A statistic the store did not send reads as 0.
    EXPECT_EQ(p.get_stat(PlatformManager::STAT_RUNS_LOST), 0);
    EXPECT_TRUE(s.w.profile->is_achieved(Achievements::FIRST_VICTORY));
    EXPECT_TRUE(s.store->achievements.at("ACH_WIN_RANKED"));
    // FREEZE is unlocked on both sides and causes no call; TEAMKILL is unknown to the store and is
    // not sent. The other two each make a set followed by an upload, and that includes
    // FIRST_VICTORY, which the store already had.
    EXPECT_EQ(s.store->calls, (std::vector<std::string>{"set_achievement ACH_FIRST_VICTORY", "store_stats",
                                                        "set_achievement ACH_WIN_RANKED", "store_stats"}));
    // Read back from the saved file, so the unlock is known to be written and not only held in
    // memory.
    EXPECT_TRUE(s.w.files.load(PlayerProfile::SAVE_PATH).data["achievements"]["ACH_FIRST_VICTORY"].get<bool>());
}

TEST(DesktopStoreLayer, StatisticsThatFailToArriveLeaveTheCountsAndTable) {
    StoreWorld s;
    // The store does hold a count and an unlocked achievement below. The failed result has to be
    // looked at before the data, or both would be taken over.
    s.store->user_stats_result = 2;
    s.store->global_stats_result = "failed";
    s.store->stats = {{"runs_won", 5}};
    s.store->achievements = {{"ACH_FIRST_VICTORY", true}};
    engine::log::Capture log;
    s.w.platform->init();
    s.w.tree.step(0.016);
    EXPECT_EQ(s.w.platform->get_stat(PlatformManager::STAT_RUNS_WON), 0);
    EXPECT_FALSE(s.w.profile->is_achieved(Achievements::FIRST_VICTORY));
    EXPECT_TRUE(log.contains("Error receiving steam stats: 2"));
    EXPECT_TRUE(log.contains("Error receiving GLOBAL steam stats: failed"));
}

TEST(DesktopStoreLayer, ReleaseBuildsStoreStatisticsDebugBuildsKeepThemLocal) {
    StoreWorld release;
    release.w.platform->init();
    release.store->calls.clear();
    release.w.platform->increment_stat(PlatformManager::STAT_RUNS_LOST);
    release.w.platform->increment_stat(PlatformManager::STAT_RUNS_LOST, false);
    // The store is given the new total, not the increase: 1, then 2. Passing false leaves out the
    // upload but still sets the value.
    EXPECT_EQ(release.store->calls,
              (std::vector<std::string>{"set_stat runs_lost 1", "store_stats", "set_stat runs_lost 2"}));

    StoreWorld debug({"steam"}, true);
    debug.w.platform->init();
    debug.store->calls.clear();
    debug.w.platform->increment_stat(PlatformManager::STAT_RUNS_LOST);
    EXPECT_EQ(debug.w.platform->get_stat(PlatformManager::STAT_RUNS_LOST), 1);
    // The count above went up, yet a debug build sends the store neither the value nor an upload.
    EXPECT_TRUE(debug.store->calls.empty());
}

TEST(DesktopStoreLayer, ARefusedAchievementStaysUnlockedInTheProfile) {
    StoreWorld s;
    s.w.platform->init();
    // Set after `init()`, so that start-up itself runs undisturbed.
    s.store->fail_set_achievement = true;
    engine::log::Capture log;
    s.w.platform->set_achievement(Achievements::GET_PERFECT_RUN);
    EXPECT_TRUE(s.w.profile->is_achieved(Achievements::GET_PERFECT_RUN));
    EXPECT_TRUE(log.contains("Failed to set achievement: ACH_GET_PERFECT_RUN"));
    // After a refusal there is nothing new to upload, so that step is skipped.
    EXPECT_FALSE(s.store->called("store_stats"));
    // Already unlocked: the store is not asked again.
    s.store->calls.clear();
    s.store->fail_set_achievement = false;
    s.w.platform->set_achievement(Achievements::GET_PERFECT_RUN);
    // The profile alone decides whether an achievement is new. The store never accepted this one,
    // yet unlocking it again does not reach the store; an unlock held only by the profile is
    // carried over when the statistics arrive.
    EXPECT_TRUE(s.store->calls.empty());
    // A failed upload is only told.
    s.store->fail_store_stats = true;
    s.w.platform->set_achievement(Achievements::WIN_NO_ITEMS);
    EXPECT_TRUE(log.contains("Failed to store data on Steam, should be stored locally"));
    // Setting the achievement worked and only the upload after it failed, so the store keeps it.
    EXPECT_TRUE(s.store->achievements.at("ACH_WIN_NO_ITEMS"));
}

TEST(DesktopStoreLayer, TheResetClearsTheStoreAndTheTable) {
    StoreWorld s;
    s.w.platform->init();
    s.w.platform->set_achievement(Achievements::FREEZE);
    s.w.platform->reset_stats_and_achievements();
    // The store keeps the entry and locks it again, while the profile's table ends up with no
    // entries.
    EXPECT_FALSE(s.store->achievements.at("ACH_FREEZE"));
    EXPECT_TRUE(s.w.profile->achievements().empty());
}

TEST(DesktopStoreLayer, FriendsLinksAndPreloads) {
    StoreWorld s;
    s.store->friends = {FRIEND, 5};
    s.w.platform->init();
    PlatformManager& p = *s.w.platform;
    // The friends come back in the store's own order.
    EXPECT_EQ(p.get_steam_friends(), (std::vector<uint64_t>{FRIEND, 5}));
    EXPECT_TRUE(p.open_link_in_overlay("https://example.invalid/x"));
    EXPECT_TRUE(s.store->called("open_overlay_page https://example.invalid/x"));
    p.preload_steam_user(FRIEND);
    EXPECT_TRUE(s.store->called("request_user_information " + std::to_string(FRIEND) + " name_and_avatar"));
    // The account information arrives and is taken by the preload's request.
    s.w.tree.step(0.016);
    // An answer that no request had taken would still be counted here.
    EXPECT_EQ(s.store->pending(), 0u);
}

TEST(DesktopStoreLayer, TheHandheldKeyboardAnswersOnlyAFieldStillEditing) {
    StoreWorld s;
    // Has to be set before `init()` for the layer to start on a handheld.
    s.store->on_handheld = true;
    s.w.platform->init();
    PlatformManager& p = *s.w.platform;
    ASSERT_TRUE(p.is_running_on_steam_deck());
    std::vector<std::string> texts;
    PlatformManager::TextField field;
    field.password = true;
    field.text = "old";
    // Called only when the text is accepted, so the list shows both what came back and how often.
    field.submit = [&](const std::string& t) { texts.push_back(t); };
    // The ticket stands for the editing: as long as the caller holds it the answer is delivered,
    // and dropping it ends the editing.
    auto ticket = p.show_text_input(field);
    ASSERT_NE(ticket, nullptr);
    // The field has set no length yet, so 20 is the length used by default. The second call below
    // passes its own 12.
    EXPECT_TRUE(s.store->called("show_text_input password 20"));
    EXPECT_EQ(s.store->shown_input->text, "old");
    s.store->dismiss_text_input(true, "new name");
    // The dismissal is delivered with the next frame, so the text cannot be checked before this
    // step.
    s.w.tree.step(0.016);
    EXPECT_EQ(texts, std::vector<std::string>{"new name"});

    // Editing ended before the input was dismissed: the field keeps its text.
    field.max_length = 12;
    ticket = p.show_text_input(field);
    EXPECT_TRUE(s.store->called("show_text_input password 12"));
    // Given up before the dismissal; the other order would deliver the text.
    ticket.reset();
    s.store->dismiss_text_input(true, "late");
    s.w.tree.step(0.016);
    // Dismissed without submitting: nothing.
    ticket = p.show_text_input(field);
    s.store->dismiss_text_input(false, "typed");
    s.w.tree.step(0.016);
    // Still the single entry from the first input, so neither the late text nor the unsubmitted
    // one came through.
    EXPECT_EQ(texts, std::vector<std::string>{"new name"});
}

}  // namespace
}  // namespace game
