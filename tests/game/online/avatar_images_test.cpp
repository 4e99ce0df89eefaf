// Avatar pictures: pictures from outside are read with their sizes checked,
// each player's picture is asked for once and kept, and lobby members get
// theirs from a lobby game against the real local server.

#include "game/online/avatar_images.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/online/lobby.h"
#include "support/online_fixture.h"
#include "support/temp_dir.h"

namespace {

using game::AvatarData;
using game::AvatarImages;

// Encodes a picture of one colour in memory. The encoder's result is dereferenced at once, so the
// size must be one it accepts.
std::vector<uint8_t> png(int width, int height, engine::Color8 colour = {9, 8, 7, 255}) {
    return *engine::Image(width, height, colour).encode_png();
}

// Four bytes for each pixel, in the order red, green, blue, alpha, with no padding between rows: a
// size of 64 gives 16384 bytes.
std::vector<uint8_t> pixels(int size, engine::Color8 c) {
    std::vector<uint8_t> out;
    for (int i = 0; i < size * size; ++i) out.insert(out.end(), {c.r, c.g, c.b, c.a});
    return out;
}

TEST(AvatarImages, PicturesFromOutsideAreReadWithTheirSizesChecked) {
    struct Case {
        const char* name;
        std::string type;
        std::vector<uint8_t> bytes;
        int width;  // 0: refused
    };
    std::vector<uint8_t> cut = png(8, 8);
    // Half the bytes still begin like a PNG but lack the end of the picture, so a look at the
    // beginning alone is not enough to refuse it.
    cut.resize(cut.size() / 2);
    // The type and the bytes both have to fit. Parameters after the semicolon do not matter, but
    // PNG bytes announced as a JPEG are refused. One pixel over the largest side is refused as
    // well, even at a height of 4.
    const std::vector<Case> cases = {
        {"a large png is scaled down", "image/png", png(128, 128), 64},
        {"a small png keeps its size", "image/png", png(48, 48), 48},
        {"a type with parameters", "image/png; charset=binary", png(64, 64), 64},
        {"wider than any avatar", "image/png", png(AvatarImages::MAX_PICTURE_SIDE + 1, 4), 0},
        {"a cut png", "image/png", cut, 0},
        {"no bytes", "image/png", {}, 0},
        {"a png called a jpeg", "image/jpeg", png(16, 16), 0},
        {"a gif", "image/gif", png(16, 16), 0},
        {"no type", "", png(16, 16), 0},
    };
    for (const Case& c : cases) {
        engine::log::Capture log;
        const auto image = AvatarImages::read_picture(c.type, c.bytes);
        // A refused picture counts as width 0, so one comparison covers both refusals and sizes.
        EXPECT_EQ(image ? image->width() : 0, c.width) << c.name;
        if (image) {
            // The pictures accepted here are all square, so the expected width is the expected
            // height too.
            EXPECT_EQ(image->height(), c.width) << c.name;
        }
    }

    struct PixelCase {
        const char* name;
        int size;
        std::vector<uint8_t> rgba;
        int width;
    };
    // The buffer must hold the bytes its size calls for: 63 by 63 pixels are 15876 bytes, short of
    // the 16384 that a size of 64 needs. Zero, negative and oversized sizes give no picture
    // either.
    const std::vector<PixelCase> buffers = {
        {"the store's medium size", 64, pixels(64, {1, 2, 3, 255}), 64},
        {"larger is scaled down", 128, pixels(128, {1, 2, 3, 255}), 64},
        {"fewer bytes than the size says", 64, pixels(63, {1, 2, 3, 255}), 0},
        {"no size", 0, {}, 0},
        {"a negative size", -4, pixels(2, {1, 2, 3, 255}), 0},
        {"a size no avatar has", 5000, {}, 0},
    };
    for (const PixelCase& c : buffers) {
        const auto image = AvatarImages::read_pixels(c.size, c.rgba);
        EXPECT_EQ(image ? image->width() : 0, c.width) << c.name;
    }
    // A buffer already at the avatar size must come through with its colours unchanged.
    const auto kept = AvatarImages::read_pixels(64, pixels(64, {1, 2, 3, 255}));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->get_pixel(10, 10), (engine::Color8{1, 2, 3, 255}));
}

// A platform whose pictures arrive when the test says so.
class HeldPictures : public game::AvatarSource {
public:
    struct Request {
        std::string external_id;
        std::function<void(const engine::Image&)> on_loaded;
        // Held weakly, so a waiting request does not keep its asker alive.
        std::weak_ptr<const void> owner;
    };
    std::vector<Request> requests;

    // Pictures of other providers are not asked for here, which sends the cache to its records
    // instead.
    bool provides_avatars_of(std::string_view provider) const override { return provider == "steam"; }
    void load_platform_avatar(std::string_view, std::string_view external_id,
                              std::function<void(const engine::Image&)> on_loaded,
                              std::weak_ptr<const void> owner) override {
        // The id arrives as a view and is copied, because the request is read after the call that
        // made it has returned.
        requests.push_back({std::string(external_id), std::move(on_loaded), std::move(owner)});
    }
    // Calls back without looking at `owner`, so leaving out askers that have gone is up to the
    // cache. The request stays in the list, and `i` counts requests in the order they were made.
    void answer(size_t i, engine::Color8 colour) { requests.at(i).on_loaded(engine::Image(64, 64, colour)); }
};

// The options point to `platform` and read `records` through the fixture, so both must outlive
// each cache. The tests keep their caches as locals, which end before the fixture does.
struct AvatarCacheTest : ::testing::Test {
    test_support::TempDir dir;
    HeldPictures platform;
    std::vector<std::shared_ptr<const AvatarData>> records;

    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "sprites");
        // Each source has its own colour, so a pixel tells which one was used: red for this icon,
        // blue for the default record, grey for the fallback. This icon is also smaller than an
        // avatar, which makes the scaling visible.
        ASSERT_TRUE(engine::Image(32, 32, {200, 0, 0, 255}).save_png((dir.path() / "sprites" / "doc.png").string()));
        ASSERT_TRUE(engine::Image(64, 64, {0, 0, 200, 255}).save_png((dir.path() / "sprites" / "plain.png").string()));
        records.push_back(record(AvatarData::DEFAULT, "sprites/plain.png"));
        records.push_back(record(AvatarData::DOC, "sprites/doc.png"));
        // No file of this name is written, which gives a record whose icon cannot be read.
        records.push_back(record(AvatarData::LIZARD, "sprites/missing.png"));
    }
    static std::shared_ptr<const AvatarData> record(AvatarData::Type type, std::string icon) {
        auto r = std::make_shared<AvatarData>();
        r->type = type;
        r->icon = std::move(icon);
        return r;
    }
    AvatarImages::Options options() {
        AvatarImages::Options o;
        o.platform = &platform;
        // The return type makes this a reference to the fixture's list; plain `auto` would return
        // a copy of it.
        o.records = [this]() -> const auto& {
            return records;
        };
        o.assets_dir = dir.path();
        o.fallback = engine::Image(64, 64, {7, 7, 7, 255});
        return o;
    }
};

TEST_F(AvatarCacheTest, EachAccountIsAskedForOnceAndEveryoneWaitingGetsThePicture) {
    AvatarImages images(options());
    std::vector<engine::Color8> got;
    auto keep = [&](const engine::Image& i) { got.push_back(i.get_pixel(0, 0)); };
    images.load(AvatarData::PLATFORM, "steam", "5", keep);
    images.load(AvatarData::PLATFORM, "steam", "5", keep);
    images.load(AvatarData::PLATFORM, "steam", "6", keep);
    // Three loads for two accounts make two requests: the second load for "5" joins the first.
    ASSERT_EQ(platform.requests.size(), 2u);
    EXPECT_TRUE(got.empty());
    platform.answer(0, {1, 1, 1, 255});
    EXPECT_EQ(got, (std::vector<engine::Color8>{{1, 1, 1, 255}, {1, 1, 1, 255}}));
    // Seen again: at once, from the cache.
    images.load(AvatarData::PLATFORM, "steam", "5", keep);
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(platform.requests.size(), 2u);

    // A waiter that has gone is skipped; the picture is still kept.
    auto owner = std::make_shared<int>(1);
    int late = 0;
    // This joins the request for "6" that is still open, so the answer below finds two waiters:
    // `keep`, which brings `got` from 3 to 4, and this one, whose owner is gone by then.
    images.load(
        AvatarData::PLATFORM, "steam", "6", [&](const engine::Image&) { ++late; }, owner);
    owner.reset();
    platform.answer(1, {2, 2, 2, 255});
    EXPECT_EQ(late, 0);
    EXPECT_EQ(got.size(), 4u);
    EXPECT_EQ(images.cached(), 2u);

    // An answer after the cache has gone is dropped.
    {
        // This cache makes a request of its own, the third in the list and so index 2. It ends
        // with the block, while the platform still holds the callback.
        AvatarImages gone(options());
        gone.load(AvatarData::PLATFORM, "steam", "7", keep);
    }
    platform.answer(2, {3, 3, 3, 255});
    EXPECT_EQ(got.size(), 4u);
}

TEST_F(AvatarCacheTest, RecordsGiveTheirIconsAndUnknownOnesTheDefault) {
    AvatarImages images(options());
    struct Case {
        const char* name;
        int type;
        std::string provider;
        engine::Color8 colour;
    };
    // A type without a record, or a picture from a platform not served here, falls back to the
    // default record's blue icon. A record whose icon cannot be read goes to the grey fallback
    // instead, not to the default record.
    const std::vector<Case> cases = {
        {"a record's icon, scaled to the avatar size", AvatarData::DOC, "steam", {200, 0, 0, 255}},
        {"a type no record has", 99, "steam", {0, 0, 200, 255}},
        {"the platform picture of another platform", AvatarData::PLATFORM, "google", {0, 0, 200, 255}},
        {"an icon that cannot be read", AvatarData::LIZARD, "", {7, 7, 7, 255}},
    };
    for (const Case& c : cases) {
        std::vector<engine::Image> got;
        images.load(c.type, c.provider, "1", [&](const engine::Image& i) { got.push_back(i); });
        // No frame has run, so the picture must have come during the call to `load`.
        ASSERT_EQ(got.size(), 1u) << c.name;
        // The icon of 32 by 32 has to be scaled up to reach this width.
        EXPECT_EQ(got[0].width(), 64) << c.name;
        EXPECT_EQ(got[0].get_pixel(30, 30), c.colour) << c.name;
    }
    EXPECT_TRUE(platform.requests.empty());

    // Without any record the fallback stands in.
    records.clear();
    // A new cache, so that nothing the first one has kept can answer.
    AvatarImages bare(options());
    int called = 0;
    bare.load(AvatarData::DOC, "", "", [&](const engine::Image& i) {
        ++called;
        EXPECT_EQ(i.get_pixel(0, 0), (engine::Color8{7, 7, 7, 255}));
    });
    // The colour is checked inside the callback, so this count is what proves that the check ran.
    EXPECT_EQ(called, 1);
}

struct LobbyAvatarTest : test_support::OnlineFixture {};

TEST_F(LobbyAvatarTest, MembersGetTheirPlatformPicturesOnce) {
    auto& m = start_connected();
    const auto me = await(m.create_player_from_external("steam", "5"));
    const nlohmann::json made =
        await(m.create_lobby(nlohmann::json{{"lobby_name", "faces"}, {"host_player_id", me.player_id}}));
    // An answer without an id becomes -1 and stops the test at the next line.
    const int64_t lobby_id = made.value("id", int64_t{-1});
    ASSERT_GE(lobby_id, 0);

    HeldPictures platform;
    std::vector<std::shared_ptr<const AvatarData>> none;
    AvatarImages::Options o;
    o.platform = &platform;
    o.records = [&]() -> const auto& {
        return none;
    };
    // The options refer to `platform` and `none`, so those are declared first and outlive the
    // cache.
    AvatarImages images(o);
    engine::Random random(3);
    game::Lobby::Context context{&m, test_support::run_lookup(), &random, nullptr, nullptr, &images};
    auto* lobby = tree.root().emplace_child<game::Lobby>(context, lobby_id, me.player_id, "");
    std::vector<int64_t> icons;
    engine::Connection c = lobby->player_icon_received.connect([&](int64_t id) { icons.push_back(id); });
    // The lobby comes in as a parameter, which is copied into the coroutine's own frame; a capture
    // would stay in the lambda object.
    auto join = [](game::Lobby* l) -> engine::Task<> { co_await l->try_join_lobby(); };
    tree.start(join(lobby));
    ASSERT_TRUE(test_support::run_frames_until(tree, [&] { return lobby->is_initialized; }));
    // By the time the lobby is initialized, its only member's picture has been asked for, exactly
    // once.
    ASSERT_EQ(platform.requests.size(), 1u);
    EXPECT_EQ(platform.requests[0].external_id, "5");
    EXPECT_TRUE(icons.empty());
    platform.answer(0, {4, 5, 6, 255});
    // The signal names the player whose picture came. Comparing the whole list also rules out a
    // second signal.
    EXPECT_EQ(icons, std::vector<int64_t>{me.player_id});
    ASSERT_TRUE(lobby->lobby_players.at(me.player_id).avatar.has_value());
    EXPECT_EQ(lobby->lobby_players.at(me.player_id).avatar->get_pixel(1, 1), (engine::Color8{4, 5, 6, 255}));
    // The lobby hangs on the fixture's tree, but its context points to `images` and `random` in
    // this function. The step lets the queued release happen before those locals end.
    lobby->queue_free();
    tree.step(0.016);
}

}  // namespace
