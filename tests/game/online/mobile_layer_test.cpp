// The platform layer on the mobile games services, through their stand-in:
// the player, the choice between the cloud profile and the local file,
// achievements under their mobile ids, and the player's picture.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/online/achievements.h"
#include "game/online/fake_mobile_games_services.h"
#include "game/online/platform_manager.h"
#include "support/platform_world.h"

namespace game {
namespace {

using test_support::PlatformWorld;
using Platform = PlatformManager::Platform;

struct MobileWorld {
    MobileWorld() : mobile(std::make_shared<FakeMobileGamesServices>()), w({"mobile"}, options(mobile)) {
        // What the player had on this device before.
        FileHelper::Dictionary local = {{"player_name", "Local"}, {"level", 4}};
        w.files.save(PlayerProfile::SAVE_PATH, local);
        w.profile->start();  // loads nothing in a mobile build
    }
    // Static because it runs in the constructor's initialiser list, before the world it configures
    // exists.
    static PlatformManager::Options options(const std::shared_ptr<FakeMobileGamesServices>& mobile) {
        PlatformManager::Options o;
        o.mobile = mobile;
        return o;
    }
    // The services answer, then the frame ends.
    void answer() {
        mobile->pump();
        w.tree.step(0.016);
    }
    // Must stay declared before w: members are initialised in the order of declaration, and w's
    // options take this pointer.
    std::shared_ptr<FakeMobileGamesServices> mobile;
    PlatformWorld w;
};

// A cloud profile as text, with just the two fields that the tests compare to the local "Local"
// and 4.
std::string cloud_profile(const std::string& name, int level) {
    return nlohmann::json{{"player_name", name}, {"level", level}}.dump();
}

// init() only sends requests. The checks before answer() show what is known without any reply,
// those after it what the player's arrival sets in motion.
TEST(MobileLayer, StartUpSignsInAndThePlayerBecomesTheIdentity) {
    MobileWorld s;
    s.mobile->friends = {{"g-2", "Friend"}};
    bool authenticated = false;
    auto c = s.w.platform->google_user_authenticated.connect([&](bool a) { authenticated = a; });
    s.w.platform->init();
    PlatformManager& p = *s.w.platform;
    EXPECT_EQ(p.connected_platform(), Platform::GOOGLE);
    EXPECT_TRUE(p.has_google_play_services);
    // Compared as a whole list: at this point no snapshot has been requested, because that has to
    // wait for the player.
    EXPECT_EQ(s.mobile->calls, (std::vector<std::string>{"sign_in", "load_current_player", "load_friends"}));
    // The local file is not used early either; the profile waits for the cloud's word.
    EXPECT_FALSE(s.w.profile->is_loaded());
    s.answer();
    EXPECT_TRUE(authenticated);
    EXPECT_EQ(p.google_id(), "g-player-1");
    EXPECT_EQ(p.get_username(), "Mobile Player");
    EXPECT_EQ(p.user_id_as_external_id(), "g-player-1");
    ASSERT_EQ(p.google_friends().size(), 1u);
    // The server is asked once, under the id that the services gave.
    EXPECT_EQ(s.w.server.lookups, (std::vector<std::pair<std::string, std::string>>{{"google", "g-player-1"}}));
    EXPECT_TRUE(s.mobile->called("load_snapshot google_cloud_save"));
}

TEST(MobileLayer, APlayerWithoutASnapshotWritesTheLocalProfileAsTheFirstOne) {
    MobileWorld s;
    s.w.platform->init();
    s.answer();  // the player
    s.answer();  // no snapshot yet
    EXPECT_TRUE(s.w.platform->cloud_loaded());
    EXPECT_TRUE(s.w.platform->cloud_available());
    EXPECT_EQ(s.w.profile->player_name(), "Local");
    // back() on an empty list is undefined, so the test must stop here if nothing was saved.
    ASSERT_FALSE(s.mobile->saved_snapshots.empty());
    const auto saved = nlohmann::json::parse(s.mobile->saved_snapshots.back());
    EXPECT_EQ(saved["player_name"], "Local");
    EXPECT_EQ(saved["level"], 4);
    EXPECT_TRUE(s.mobile->called("save_snapshot google_cloud_save google cloud save"));
}

// Loading from the cloud must not write to the cloud again. That is why the saved snapshots are
// counted before and after a change made by the player.
TEST(MobileLayer, AValidSnapshotIsTheProfileAndItsApplicationWritesOnlyTheLocalFile) {
    MobileWorld s;
    s.mobile->snapshot = MobileGamesServices::Snapshot{cloud_profile("Cloud", 9)};
    s.w.platform->init();
    s.answer();
    s.answer();
    EXPECT_EQ(s.w.profile->player_name(), "Cloud");
    EXPECT_EQ(s.w.profile->level(), 9);
    // Completing the achievement table saved the profile, but not to the cloud it came from.
    EXPECT_TRUE(s.mobile->saved_snapshots.empty());
    EXPECT_EQ(s.w.files.load(PlayerProfile::SAVE_PATH).data["player_name"], "Cloud");
    // Later saves go to both.
    s.w.profile->set_player_name("Renamed");
    // Exactly one: the rename itself, with nothing left over from loading.
    ASSERT_EQ(s.mobile->saved_snapshots.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(s.mobile->saved_snapshots[0])["player_name"], "Renamed");
}

// No content, empty text, a list and broken JSON all end the same way: the cloud counts as loaded,
// and the profile comes from the local file.
TEST(MobileLayer, SnapshotsThatAreNoProfileLeaveTheLocalOne) {
    // The optional keeps a snapshot without content apart from one whose content is an empty text.
    // Each case gets a fresh world, so no profile carries over.
    for (const std::optional<std::string>& content :
         {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"[1, 2]"},
          std::optional<std::string>{"{not json"}}) {
        MobileWorld s;
        s.mobile->snapshot = MobileGamesServices::Snapshot{content};
        s.w.platform->init();
        s.answer();
        s.answer();
        EXPECT_EQ(s.w.profile->player_name(), "Local") << content.value_or("(none)");
        EXPECT_TRUE(s.w.platform->cloud_loaded());
        EXPECT_TRUE(s.w.profile->is_loaded());
    }
}

TEST(MobileLayer, ALateSnapshotFirstShowsTheLocalProfileThenReplacesIt) {
    MobileWorld s;
    s.mobile->snapshot_never_answers = true;
    s.w.platform->init();
    s.answer();
    s.w.run(1.5);
    EXPECT_FALSE(s.w.profile->is_loaded());
    s.w.run(0.6);
    EXPECT_TRUE(s.w.profile->is_loaded());
    EXPECT_EQ(s.w.profile->player_name(), "Local");
    // The answer comes after all and is applied.
    s.mobile->snapshot_never_answers = false;
    s.mobile->snapshot = MobileGamesServices::Snapshot{cloud_profile("Cloud", 9)};
    s.mobile->load_snapshot(PlatformManager::GOOGLE_SAVE_FILE_PATH);
    s.answer();
    EXPECT_EQ(s.w.profile->player_name(), "Cloud");
}

// With no player the device's id takes over as identity, also towards the server. The cloud then
// counts as loaded but not available, which lets the local profile in without a snapshot request.
TEST(MobileLayer, WithoutAPlayerTheDeviceStandsInAndTheLocalFileIsUsed) {
    MobileWorld s;
    // Must happen before init(), which requests the player.
    s.mobile->player.reset();
    s.w.platform->init();
    s.answer();
    EXPECT_EQ(s.w.platform->google_id(), "device-0001");
    EXPECT_TRUE(s.w.platform->cloud_loaded());
    EXPECT_FALSE(s.w.platform->cloud_available());
    EXPECT_EQ(s.w.profile->player_name(), "Local");
    EXPECT_EQ(s.w.server.lookups, (std::vector<std::pair<std::string, std::string>>{{"google", "device-0001"}}));
    EXPECT_FALSE(s.mobile->called("load_snapshot google_cloud_save"));
}

// The second unlock of WIN_RANKED must not reach the services, so three calls lead to two unlocks.
TEST(MobileLayer, AchievementsUnlockUnderTheirOwnMobileIds) {
    MobileWorld s;
    s.w.platform->init();
    s.answer();
    s.answer();
    s.w.platform->set_achievement(Achievements::WIN_RANKED_SURVIVAL);
    s.w.platform->set_achievement(Achievements::WIN_RANKED);
    s.w.platform->set_achievement(Achievements::WIN_RANKED);
    const std::string survival(Achievements::get_google_achievement_id(Achievements::WIN_RANKED_SURVIVAL));
    const std::string ranked(Achievements::get_google_achievement_id(Achievements::WIN_RANKED));
    std::vector<std::string> unlocks;
    for (const auto& call : s.mobile->calls) {
        // rfind with position 0 tests for a prefix; the list also holds the calls made during
        // start-up.
        if (call.rfind("unlock_achievement ", 0) == 0) unlocks.push_back(call);
    }
    EXPECT_EQ(unlocks, (std::vector<std::string>{"unlock_achievement " + survival, "unlock_achievement " + ranked}));
    EXPECT_TRUE(s.w.profile->is_achieved(Achievements::WIN_RANKED_SURVIVAL));
}

TEST(MobileLayer, ThePlayersPictureArrivesAsTheAvatar) {
    MobileWorld s;
    const auto path = s.w.dir / "picture.png";
    ASSERT_TRUE(engine::Image(96, 96, {5, 6, 7, 255}).save_png(path.string()));
    // The path is part of the player's record, so it is set before start-up loads that record.
    s.mobile->player->hi_res_image_path = path.string();
    s.w.platform->init();
    s.answer();
    int calls = 0;
    std::vector<int> announced;
    auto c = s.w.platform->avatar_changed.connect([&](const engine::Image& i) { announced.push_back(i.width()); });
    // Asking starts the loading; the picture comes through the notification.
    s.w.platform->load_local_avatar([&](const engine::Image&) { ++calls; });
    // The callback stays unused, because the picture was not at hand when it was asked for.
    EXPECT_EQ(calls, 0);
    // The stored picture is 96 pixels wide and is announced at 64, so it is scaled on the way.
    EXPECT_EQ(announced, std::vector<int>{64});
    // A stored picture of another path is not the player's.
    s.mobile->store_image((s.w.dir / "other.png").string());
    s.answer();
    // Still the one announcement from before: the path of a stored picture decides whose it is.
    EXPECT_EQ(announced.size(), 1u);
}

}  // namespace
}  // namespace game
