// The platform layer on the web portal, through the portal's stand-in:
// start-up, the user and the token, the picture, advertisements, gameplay
// and loading events.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/online/fake_web_portal.h"
#include "game/online/platform_manager.h"
#include "support/platform_world.h"

namespace game {
namespace {

using test_support::PlatformWorld;
using Platform = PlatformManager::Platform;

// The game's pause, mute and input as the advertisement hooks see them.
struct PausedGame {
    // Starts audible, running and taking input, so a test changes just the value whose restoring
    // it wants to see.
    bool muted = false;
    bool paused = false;
    bool input = true;
    // The hooks capture this, so the manager reads and writes this very object. It must outlive
    // the manager; the tests declare it before the PortalWorld, which is therefore destroyed
    // first.
    PlatformManager::GameHooks hooks() {
        PlatformManager::GameHooks h;
        h.is_audio_muted = [this] { return muted; };
        h.set_audio_muted = [this](bool m) { muted = m; };
        h.is_paused = [this] { return paused; };
        h.set_paused = [this](bool p) { paused = p; };
        h.is_input_enabled = [this] { return input; };
        h.set_input_enabled = [this](bool i) { input = i; };
        return h;
    }
};

// The body is a real PNG whatever type says; type only fills the header. The gif case can
// therefore be refused for its header alone.
WebPortal::Download picture(int size, const std::string& type) {
    WebPortal::Download d;
    d.transfer_ok = true;
    d.headers["content-type"] = type;
    d.body = *engine::Image(size, size, {9, 8, 7, 255}).encode_png();
    return d;
}

struct PortalWorld {
    explicit PortalWorld(PausedGame* game = nullptr)
        : portal(std::make_shared<FakeWebPortal>()), w({"crazygames", "web"}, options(portal, game)) {
        w.profile->start();
    }
    // Static, as the constructor calls it while the members are still being built. Without a game
    // the hooks keep their defaults.
    static PlatformManager::Options options(const std::shared_ptr<FakeWebPortal>& portal, PausedGame* game) {
        PlatformManager::Options o;
        o.portal = portal;
        if (game != nullptr) o.hooks = game->hooks();
        return o;
    }
    // Declared before w because members are built in this order and w's options already read the
    // pointer. Swapping the two would hand the platform an unbuilt pointer.
    std::shared_ptr<FakeWebPortal> portal;
    PlatformWorld w;
};

TEST(WebPortalLayer, StartUpAsksForTheUserAndTokenAndTheTokenBecomesThePlayer) {
    PortalWorld s;
    s.portal->downloads["https://portal.invalid/avatar.png"] = picture(128, "image/png");
    engine::log::Capture log;
    s.w.platform->init();
    PlatformManager& p = *s.w.platform;
    EXPECT_EQ(p.connected_platform(), Platform::CRAZY_GAMES);
    EXPECT_TRUE(p.supports_ads());
    // The requests go out during init, but their answers wait in the fake portal until pump. That
    // is why no server lookup exists yet and the name is checked after the first pump.
    EXPECT_EQ(s.portal->calls, (std::vector<std::string>{"init", "getUser", "getUserToken"}));
    EXPECT_TRUE(s.w.server.lookups.empty());
    s.portal->pump();
    EXPECT_EQ(p.get_username(), "Portal Player");
    EXPECT_TRUE(p.has_crazy_games_user_token());
    EXPECT_EQ(s.w.server.lookups,
              (std::vector<std::pair<std::string, std::string>>{{"crazygames", "portal-user-token"}}));
    s.portal->pump();  // the picture
    ASSERT_TRUE(p.avatar().has_value());
    // The picture of 128 pixels is scaled down to 64, while one of 48 keeps its size in the
    // picture test below.
    EXPECT_EQ(p.avatar()->width(), 64);
    // The token is a login secret: it appears in no log line.
    for (const auto& record : log.records()) EXPECT_EQ(record.message.find("portal-user-token"), std::string::npos);
}

TEST(WebPortalLayer, WithoutAUserThePlayerIsAGuestWithoutAServerId) {
    PortalWorld s;
    s.portal->user.reset();
    s.portal->token.clear();
    engine::log::Capture log;
    s.w.platform->init();
    s.portal->pump();
    EXPECT_EQ(s.w.platform->get_username(), "Guest");
    EXPECT_TRUE(log.contains("Didn't receive CrazyGames User Token"));
    // With no token there is nothing to look up, so the player id stays at -1.
    EXPECT_TRUE(s.w.server.lookups.empty());
    EXPECT_EQ(s.w.platform->get_player_id(), -1);
}

TEST(WebPortalLayer, PicturesKeepSmallSizesAndBadOnesLeaveTheDefault) {
    struct Case {
        const char* name;
        WebPortal::Download download;
        int width;  // 0: no avatar
        const char* logged;
    };
    WebPortal::Download broken = picture(8, "image/png");
    // Twenty bytes end inside the PNG's first chunk: 8 for the signature, 8 for the chunk's length
    // and type, 4 for the width. The content type still passes, so the decoder has to refuse it.
    broken.body.resize(20);
    WebPortal::Download failed;
    const std::vector<Case> cases = {
        {"48 pixels", picture(48, "image/png"), 48, nullptr},
        {"a gif", picture(48, "image/gif"), 0, "Image Content-Type is not supported: 'image/gif'"},
        {"a broken png", broken, 0, "Couldn't load the image."},
        {"a failed transfer", failed, 0, "Image couldn't be downloaded."},
    };
    for (const Case& c : cases) {
        PortalWorld s;
        s.portal->downloads["https://portal.invalid/avatar.png"] = c.download;
        engine::log::Capture log;
        s.w.platform->init();
        // The first pump answers the user, whose picture is then requested; the second delivers
        // the download.
        s.portal->pump();
        s.portal->pump();
        const auto& avatar = s.w.platform->avatar();
        EXPECT_EQ(avatar ? avatar->width() : 0, c.width) << c.name;
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
        }
    }
}

TEST(WebPortalLayer, AnAdvertisementMutesAndPausesAndRestoresWhatWasBefore) {
    PausedGame game;
    game.paused = true;  // the game was paused already
    PortalWorld s(&game);
    s.w.platform->init();
    s.portal->pump();
    int done = 0;
    s.w.platform->request_midgame_ad([&] { ++done; });
    EXPECT_TRUE(s.portal->called("requestAd midgame"));
    EXPECT_EQ(done, 0);
    // The advertisement takes two pumps: this one starts it, which mutes the game, and the next
    // finishes it, which runs the callback.
    s.portal->pump();
    EXPECT_TRUE(s.w.platform->is_in_ad());
    EXPECT_TRUE(game.muted);
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(done, 0);
    s.portal->pump();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game.muted);
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(s.w.platform->is_in_ad());
}

TEST(WebPortalLayer, AFailedAdvertisementGoesOnAsAWatchedOneWould) {
    PausedGame game;
    PortalWorld s(&game);
    s.w.platform->init();
    s.portal->ad_outcome = FakeWebPortal::AdOutcome::FAILS;
    // Input is off when the advertisement is requested and on when it fails. Ending with false
    // shows that the value is remembered at the request, not read at the failure.
    game.input = false;
    int done = 0;
    s.w.platform->request_rewarded_ad([&] { ++done; });
    game.input = true;  // whatever happened meanwhile, input is put back as it was
    s.portal->pump();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(game.input);
    // A second answer of either kind runs nothing more.
    s.portal->pump();
    EXPECT_EQ(done, 1);
}

TEST(WebPortalLayer, AnAdvertisementForAScreenThatHasGoneRunsNothing) {
    PausedGame game;
    PortalWorld s(&game);
    s.w.platform->init();
    // The shared pointer stands for the screen's lifetime. Once it is reset the callback is
    // dropped, which can work only if the manager holds no owning copy.
    auto screen = std::make_shared<int>(0);
    int done = 0;
    s.w.platform->request_midgame_ad([&] { ++done; }, screen);
    screen.reset();
    s.portal->pump();
    s.portal->pump();
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(game.muted);
}

TEST(WebPortalLayer, GameplayIsToldOncePerChangeAndLoadingAndHappyTimeAreForwarded) {
    PortalWorld s;
    s.w.platform->init();
    s.portal->calls.clear();
    PlatformManager& p = *s.w.platform;
    using A = PlatformManager::Activity;
    // SHOP starts gameplay, the second SHOP and BATTLE change nothing, PAUSE stops it, BATTLE
    // starts it again, MAIN_MENU stops it and its repeat is silent: seven changes, four messages.
    for (A a : {A::SHOP, A::SHOP, A::BATTLE, A::PAUSE, A::BATTLE, A::MAIN_MENU, A::MAIN_MENU}) p.change_activity(a);
    p.loading_started();
    p.loading_finished();
    p.happy_time();
    EXPECT_EQ(s.portal->calls,
              (std::vector<std::string>{"gameplayStart", "gameplayStop", "gameplayStart", "gameplayStop",
                                        "sdkGameLoadingStart", "sdkGameLoadingStop", "happytime"}));
    // The portal's store is not used for files in this game.
    EXPECT_TRUE(p.supports_dirs());
}

}  // namespace
}  // namespace game
