// Which picture an avatar choice shows: the owner's platform picture when
// that platform is connected, else the record of the type.
#include <gtest/gtest.h>

#include "game/data/avatar_data.h"

namespace game {
namespace {

// A platform layer that serves the "steam" provider only.
class FakeAvatars : public AvatarSource {
public:
    bool provides_avatars_of(std::string_view provider) const override { return provider == "steam"; }
    // Notes the requested id and calls back before returning, so a test can check the result right
    // after load_icon. The lifetime guard in the last parameter is ignored, as nothing outlives
    // the call.
    void load_platform_avatar(std::string_view, std::string_view external_id,
                              std::function<void(const engine::Image&)> on_loaded, std::weak_ptr<const void>) override {
        asked.emplace_back(external_id);
        // The image has a real size so that it does not count as empty, which is how the test
        // recognises a platform picture.
        on_loaded(engine::Image(64, 64, {1, 1, 1, 255}));
    }
    std::vector<std::string> asked;
};

std::vector<std::shared_ptr<const AvatarData>> records() {
    std::vector<std::shared_ptr<const AvatarData>> out;
    // The first entry spells out std::pair because the list takes its element type from it; the
    // plain braces after it could not be deduced. DOC appears twice so that a lookup returning the
    // last match would be noticed.
    for (auto [type, icon] : {std::pair{AvatarData::PLATFORM, ""},
                              {AvatarData::DOC, "doc.png"},
                              {AvatarData::DEFAULT, "default.png"},
                              {AvatarData::DOC, "second_doc.png"}}) {
        auto a = std::make_shared<AvatarData>();
        a->type = type;
        a->icon = icon;
        out.push_back(a);
    }
    return out;
}

TEST(AvatarIcon, EachChoiceShowsItsPicture) {
    struct Case {
        const char* name;
        int type;
        std::string provider;
        std::string external_id;
        bool with_platform;
        std::string icon;  // empty: the platform's picture
        std::vector<std::string> asked;
    };
    // A PLATFORM choice that the platform layer cannot serve, or that has no layer at all, falls
    // back to the DEFAULT record, and the layer is then never asked.
    const std::vector<Case> cases = {
        {"the connected platform's account", AvatarData::PLATFORM, "steam", "42", true, "", {"42"}},
        {"the local player", AvatarData::PLATFORM, "steam", "-1", true, "", {"-1"}},
        {"another platform's owner", AvatarData::PLATFORM, "google", "42", true, "default.png", {}},
        {"no platform connected", AvatarData::PLATFORM, "steam", "42", false, "default.png", {}},
        {"a chosen avatar, first of its type", AvatarData::DOC, "steam", "42", true, "doc.png", {}},
    };
    for (const Case& c : cases) {
        // Created anew for each case so that the asked ids do not carry over.
        FakeAvatars platform;
        std::vector<AvatarData::Picture> got;
        AvatarData::load_icon(c.type, c.provider, c.external_id, records(), c.with_platform ? &platform : nullptr,
                              [&](const AvatarData::Picture& p) { got.push_back(p); });
        // The callback must come exactly once, and this also guards the reads of got[0] below.
        ASSERT_EQ(got.size(), 1u) << c.name;
        EXPECT_EQ(got[0].icon, c.icon) << c.name;
        // A picture is either an icon name or a platform image, never both.
        EXPECT_EQ(got[0].platform_image.empty(), !c.icon.empty()) << c.name;
        EXPECT_EQ(platform.asked, c.asked) << c.name;
    }
}

// Unlike an unavailable PLATFORM picture, a type with no record gets no default: the callback is
// not called at all, so a caller must not wait for it. This covers both a named type missing from
// the records and a number outside them.
TEST(AvatarIcon, ATypeWithoutARecordShowsNothing) {
    int calls = 0;
    AvatarData::load_icon(AvatarData::LIZARD, "zepl", "1", records(), nullptr, [&](const auto&) { ++calls; });
    AvatarData::load_icon(99, "zepl", "1", records(), nullptr, [&](const auto&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
