// The platform layer without a platform: identity from the player's name,
// neutral answers at once, achievements and statistics kept locally.
#include "game/online/platform_manager.h"

#include <gtest/gtest.h>

#include "game/menu_logic/name_popup.h"
#include "game/online/achievements.h"
#include "game/online/fake_desktop_store.h"
#include "game/run/settings.h"
#include "support/platform_world.h"

namespace game {
namespace {

using test_support::PlatformWorld;
using Platform = PlatformManager::Platform;

// Checks PlatformManager inside a PlatformWorld, which is built from feature tags and options and
// holds the profile, the save files and a server that records its calls. Identity flows from the
// profile's name through name_hash to a lookup under "zepl", and from there to a found id, a
// creation or -1. Answers come back synchronously, so a test sets the server's reply and connects
// its listeners before the init or name change that triggers the lookup. Achievements go through
// the manager into the profile and its save file.
TEST(PlatformManager, TheNameHashIsDjb2OverCodePoints) {
    EXPECT_EQ(PlatformManager::name_hash(""), "5381");
    // Worked through: 5381 * 33 + 97 = 177670, then 177670 * 33 + 98 = 5863208, then 5863208 * 33
    // + 99 = 193485963.
    EXPECT_EQ(PlatformManager::name_hash("abc"), "193485963");
    // One code point, not its two UTF-8 bytes: 5381 * 33 + 0xe9.
    EXPECT_EQ(PlatformManager::name_hash("\xc3\xa9"), std::to_string(5381u * 33u + 0xe9u));
    // The hash wraps at 2^32.
    uint32_t h = 5381;
    for (char c : std::string(20, 'z')) h = h * 33u + uint32_t(c);
    EXPECT_EQ(PlatformManager::name_hash(std::string(20, 'z')), std::to_string(h));
}

TEST(PlatformManager, ProvidersMapToPlatformsBothWays) {
    struct Case {
        std::string_view provider;
        Platform platform;
    };
    for (const Case c : {Case{"zepl", Platform::NONE},
                         {"steam", Platform::STEAM},
                         {"crazygames", Platform::CRAZY_GAMES},
                         {"google", Platform::GOOGLE},
                         {"nintendo", Platform::NINTENDO}}) {
        EXPECT_EQ(PlatformManager::external_provider_to_platform(c.provider), c.platform) << c.provider;
        EXPECT_EQ(PlatformManager::platform_to_external_provider(c.platform), c.provider);
    }
    // Matching is exact, so a different case or an empty text falls back to NONE, which maps back
    // to "zepl" and not to the text given.
    EXPECT_EQ(PlatformManager::external_provider_to_platform("STEAM"), Platform::NONE);
    EXPECT_EQ(PlatformManager::external_provider_to_platform(""), Platform::NONE);
}

TEST(PlatformManager, WithoutAPlatformThePlayerIsKnownByTheHashOfTheName) {
    PlatformWorld w({});
    w.profile->start();
    w.profile->set_player_name("abc");
    std::vector<int64_t> ids;
    // Connected before init, because the lookup, the creation and the announcement have all
    // happened by the time init returns.
    auto c = w.platform->player_id_changed.connect([&](int64_t id) { ids.push_back(id); });
    w.platform->init();
    EXPECT_EQ(w.platform->connected_platform(), Platform::NONE);
    EXPECT_EQ(w.server.lookups, (std::vector<std::pair<std::string, std::string>>{{"zepl", "193485963"}}));
    // Not found: created, and the new id announced once.
    EXPECT_EQ(w.server.creations, w.server.lookups);
    EXPECT_EQ(w.platform->get_player_id(), 77);
    EXPECT_EQ(ids, std::vector<int64_t>{77});
    EXPECT_EQ(w.platform->get_username(), "abc");
}

TEST(PlatformManager, AnUnnamedPlayerIsLookedUpOnceTheNameIsGiven) {
    PlatformWorld w({});
    w.profile->start();
    // With the server away and no name, init has nothing to ask. Neither the empty name nor the
    // connection leads to a lookup; the name "abc", given while connected, does so at once.
    w.server.connected = false;
    w.server.lookup = {PlayerIdServer::Answer::FOUND, 12};
    w.platform->init();
    EXPECT_TRUE(w.server.lookups.empty());
    // An empty name (as a profile's load announces) is no name: the hash of "" would be one account shared by
    // every unnamed player.
    w.profile->set_player_name("");
    w.server.connect();
    EXPECT_TRUE(w.server.lookups.empty());
    w.profile->set_player_name("abc");
    EXPECT_EQ(w.server.lookups, (std::vector<std::pair<std::string, std::string>>{{"zepl", "193485963"}}));
    EXPECT_TRUE(w.server.creations.empty());
    EXPECT_EQ(w.platform->get_player_id(), 12);
}

TEST(PlatformManager, ANameGivenInTheNamePopupMakesThePlayerKnownToTheServer) {
    PlatformWorld w({});
    w.profile->start();
    w.server.lookup = {PlayerIdServer::Answer::FOUND, 12};
    w.platform->init();
    EXPECT_TRUE(w.server.lookups.empty());
    // The first start asks for a name; the server then knows the player by it, so that the squads uploaded
    // carry the player's id (and name) rather than none.
    Settings settings({.files = w.files});
    NamePopup popup(&settings, w.profile.get());
    popup.set_text("abc");
    // Confirming writes the text to name_override in the settings and also names the profile; the
    // new profile name is what sets off the lookup under the hash of "abc".
    popup.okay();
    EXPECT_EQ(settings.values().name_override, "abc");
    EXPECT_EQ(w.server.lookups, (std::vector<std::pair<std::string, std::string>>{{"zepl", "193485963"}}));
    EXPECT_EQ(w.platform->get_player_id(), 12);
    // A name the player already has stays: the popup only fills the one missing.
    NamePopup again(&settings, w.profile.get());
    again.set_text("Zed");
    again.okay();
    EXPECT_EQ(w.profile->player_name(), "abc");
}

TEST(PlatformManager, AFailedServerLeavesThePlayerIdUnknown) {
    PlatformWorld w({});
    w.profile->start();
    w.profile->set_player_name("abc");
    // FAILED is not the same as not found: a creation here would make a new player although the
    // server may already know this one.
    w.server.lookup = {PlayerIdServer::Answer::FAILED, -1};
    w.platform->init();
    EXPECT_EQ(w.server.lookups.size(), 1u);
    EXPECT_TRUE(w.server.creations.empty());
    EXPECT_EQ(w.platform->get_player_id(), -1);
}

TEST(PlatformManager, AHeadlessBuildConnectsNothing) {
    // The steam tag and a desktop store are both supplied, so the NONE below shows the headless
    // tag winning over them. The lambda is called on the spot to build the options within the
    // constructor call.
    PlatformWorld w({"headless", "steam"}, [] {
        PlatformManager::Options o;
        o.store = std::make_shared<FakeDesktopStore>();
        return o;
    }());
    w.platform->init();
    EXPECT_EQ(w.platform->connected_platform(), Platform::NONE);
    EXPECT_TRUE(w.server.lookups.empty());
}

TEST(PlatformManager, WithoutAPlatformEveryAnswerIsNeutralAndAtOnce) {
    PlatformWorld w({});
    w.profile->start();
    w.platform->init();
    PlatformManager& p = *w.platform;
    int local_calls = 0;
    p.load_local_avatar([&](const engine::Image&) { ++local_calls; });
    // Without a local avatar the callback is not called at all, whereas both load_avatar requests
    // below do call back, even for a platform that is not connected.
    EXPECT_EQ(local_calls, 0);
    std::vector<engine::Image> avatars;
    p.load_avatar(Platform::STEAM, "123", [&](const engine::Image& image) { avatars.push_back(image); });
    p.load_avatar(Platform::NONE, "-1", [&](const engine::Image& image) { avatars.push_back(image); });
    ASSERT_EQ(avatars.size(), 2u);
    EXPECT_EQ(avatars[0], p.default_avatar());
    EXPECT_EQ(p.default_avatar().width(), PlatformManager::AVATAR_SIZE);
    EXPECT_FALSE(p.supports_ads());
    int ads = 0;
    p.request_midgame_ad([&] { ++ads; });
    p.request_rewarded_ad([&] { ++ads; });
    // Both callbacks ran although ads are unsupported, so a caller that continues from the
    // callback does not get stuck.
    EXPECT_EQ(ads, 2);
    EXPECT_TRUE(p.get_steam_friends().empty());
    EXPECT_FALSE(p.is_running_on_steam_deck());
    EXPECT_EQ(p.show_text_input({}), nullptr);
    p.change_activity(PlatformManager::Activity::SHOP);
    EXPECT_EQ(p.current_activity(), PlatformManager::Activity::SHOP);
    EXPECT_FALSE(p.is_in_gameplay());
    EXPECT_TRUE(p.supports_dirs());
    EXPECT_TRUE(p.supports_file_encryption());
    EXPECT_FALSE(p.file_exists((w.dir / "nothing").string()));
}

TEST(PlatformManager, LinksOpenOnlyForHttpAndHttps) {
    std::vector<std::string> opened;
    PlatformManager::Options options;
    // The hook returns true for whatever it gets, so the two refusals below come from the
    // manager's scheme check, and the final list shows that the refused links did not reach the
    // hook.
    options.hooks.open_link = [&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    };
    PlatformWorld w({}, options);
    EXPECT_TRUE(w.platform->open_link_in_overlay("https://example.invalid/page"));
    EXPECT_TRUE(w.platform->open_link_in_overlay("http://example.invalid"));
    EXPECT_FALSE(w.platform->open_link_in_overlay("file:///etc/passwd"));
    EXPECT_FALSE(w.platform->open_link_in_overlay("javascript:alert(1)"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.invalid/page", "http://example.invalid"}));
}

TEST(PlatformManager, AnAchievementIsBookedInTheProfileOnceAndNeverInADemo) {
    PlatformWorld w({});
    w.profile->start();
    w.platform->set_achievement(Achievements::TEAMKILL);
    EXPECT_TRUE(w.profile->is_achieved(Achievements::TEAMKILL));
    // Reading the save file back shows that the achievement was written at once, without a
    // separate save call.
    EXPECT_TRUE(w.files.load(PlayerProfile::SAVE_PATH).data["achievements"]["ACH_TEAMKILL"].get<bool>());

    PlatformWorld demo({"demo"});
    demo.profile->start();
    // Clears away a save that start may have left, so that a file found afterwards would have to
    // come from set_achievement.
    std::filesystem::remove_all(demo.dir / "player_profile.save");
    demo.platform->set_achievement(Achievements::TEAMKILL);
    EXPECT_FALSE(demo.profile->is_achieved(Achievements::TEAMKILL));
    EXPECT_FALSE(std::filesystem::exists(demo.dir / "player_profile.save"));
}

TEST(PlatformManager, AResetEmptiesTheTableUntilTheNextLoad) {
    PlatformWorld w({});
    w.profile->start();
    w.platform->set_achievement(Achievements::FREEZE);
    w.platform->reset_stats_and_achievements();
    EXPECT_TRUE(w.profile->achievements().empty());
    // Unlocked again before the next load: it is kept.
    w.platform->set_achievement(Achievements::FREEZE);
    EXPECT_TRUE(w.profile->is_achieved(Achievements::FREEZE));
    // The load fills the table to COUNT entries again and still has FREEZE unlocked, so the unlock
    // made after the reset must have reached the save.
    w.profile->load_from_file();
    EXPECT_EQ(w.profile->achievements().size(), size_t(Achievements::COUNT));
    EXPECT_TRUE(w.profile->is_achieved(Achievements::FREEZE));
}

TEST(PlatformManager, StatisticsCountLocallyForTheFourKnownNames) {
    PlatformWorld w({});
    w.platform->increment_stat(PlatformManager::STAT_RUNS_WON);
    // The second argument is false here, yet the call counts like the first: 0 + 1 + 1 = 2. The
    // unknown name below is ignored and reads as 0.
    w.platform->increment_stat(PlatformManager::STAT_RUNS_WON, false);
    w.platform->increment_stat("runs_forgotten");
    EXPECT_EQ(w.platform->get_stat(PlatformManager::STAT_RUNS_WON), 2);
    EXPECT_EQ(w.platform->get_stat("runs_forgotten"), 0);
    EXPECT_EQ(w.platform->get_stat(PlatformManager::STAT_RUNS_LOST), 0);
}

}  // namespace
}  // namespace game
