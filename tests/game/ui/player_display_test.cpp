// The player panel's rules with a presenter that records what it is asked to show.
#include "game/ui/player_display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/data/content/content_set.h"
#include "game/run/settings.h"
#include "support/run_game.h"

namespace game {
namespace {

// Drives a PlayerDisplay through a presenter that stores what it receives, and checks those stored
// values. The fixture owns the content, settings, profile, platform user name and signals;
// services() and own() hand them to each panel, so a test changes them before it builds the panel.
// From then on direct calls, emitted signals and advance() move the panel. Plain fields of the
// recorder hold only the latest value, while its lists keep the whole sequence, including what the
// constructor showed.
class Recorder : public PlayerDisplayPresenter {
public:
    void set_name_min_height(float value) override { name_height = value; }
    void show_name(const std::string& f, const std::string& n) override {
        format = f;
        name = n;
    }
    void show_level(int value) override { levels.push_back(value); }
    void show_exp(double p, int g, int n) override {
        progress = p;
        gained = g;
        needed = n;
    }
    void show_rating(int value, bool visible) override {
        rating = value;
        rating_visible = visible;
    }
    void show_frame(const std::string& icon) override { frame = icon; }
    void show_banner_material(const std::string& material) override { banner = material; }
    void show_avatar(const AvatarData::Picture& picture) override { avatar = picture; }
    void play_level_up(bool key) override { key_popups.push_back(key); }
    void play_rating_animation(bool gain) override { rating_animations.push_back(gain); }

    float name_height = 0;
    std::string format, name, frame, banner;
    std::vector<int> levels;
    // Starting at -1 keeps a call that reported 0 distinct from no call at all.
    double progress = -1;
    int gained = -1, needed = -1;
    int rating = 0;
    bool rating_visible = false;
    std::optional<AvatarData::Picture> avatar;
    std::vector<bool> key_popups, rating_animations;
};

// Answers for one connected platform; records what it was asked.
class FakePlatform : public AvatarSource {
public:
    // Only "store" counts as connected, so a picture from "portal" has to fall back without a
    // request.
    bool provides_avatars_of(std::string_view provider) const override { return provider == "store"; }
    // Answers before returning, so a test can read the loaded picture right after set_avatar. The
    // 2x2 size is what identifies it there.
    void load_platform_avatar(std::string_view, std::string_view external_id,
                              std::function<void(const engine::Image&)> on_loaded, std::weak_ptr<const void>) override {
        asked.emplace_back(external_id);
        on_loaded(engine::Image(2, 2));
    }
    std::vector<std::string> asked;
};

class PlayerDisplayRules : public testing::Test {
protected:
    // Static because the game member takes it as a plain function while the fixture is still being
    // constructed; it may touch only the content passed in.
    static void cosmetics(ContentSet& content) {
        test_support::add_portraits(content);
        auto color = std::make_shared<NameColorData>();
        color->display_text = "[color=#ffcc00]%s[/color]";
        content.name_colors.push_back(color);
        // NONE gets a real icon path too. An empty frame in a test therefore comes from the rule
        // for NONE, not from a missing picture.
        for (auto [type, icon] : {std::pair{FrameData::NONE, "sprites/frames/none.png"},
                                  std::pair{FrameData::GOLD, "sprites/frames/gold.png"}}) {
            auto frame = std::make_shared<FrameData>();
            frame->type = type;
            frame->icon = icon;
            content.frames.push_back(frame);
        }
        auto flair = std::make_shared<BannerFlairData>();
        flair->shader_material = "shaders/shine.mat";
        content.banner_flairs.push_back(flair);
    }

    // Leaving level 1 takes 3, level 2 takes 7 in all, level 3 takes 12.
    static int thresholds(int level) { return level < 1 ? 0 : level == 1 ? 3 : level == 2 ? 7 : 12; }

    // The closing 0.5 is the delay in seconds before the progress bar starts to follow a gain; the
    // advance() steps in the tests are chosen around it.
    PlayerDisplay::Services services(bool in_run = true, bool demo = false) {
        return {game.manager, settings, &platform, thresholds, demo, in_run, 0.5};
    }
    // Profile and user name are read through lambdas, so the panel sees the fixture's current
    // values. The signals are passed as pointers into the fixture, which outlives any panel local
    // to a test body.
    PlayerDisplay::Own own() {
        PlayerDisplay::Own o;
        o.profile = [this] { return profile; };
        o.platform_username = [this] { return username; };
        o.player_name_changed = &player_name_changed;
        o.name_override_changed = &settings.name_override_changed;
        o.frame_changed = &frame_changed;
        o.elo_changed = &elo_changed;
        return o;
    }

    test_support::TempDir dir;
    // Declaration order matters here: the game is built from dir, and settings from the game's
    // files, so neither may move above what it uses.
    test_support::Game game{dir, {}, cosmetics};
    Settings settings{{.files = game.files}};
    FakePlatform platform;
    PlayerDisplay::Profile profile{.level = 1, .total_exp = 1, .elo = 1200, .frame = FrameData::GOLD};
    std::string username;
    engine::Signal<const std::string&> player_name_changed;
    engine::Signal<FrameData::Type> frame_changed;
    engine::Signal<int, int> elo_changed;
    Recorder recorder;
};

TEST_F(PlayerDisplayRules, TheOwnPanelShowsTheProfileAndFollowsItsNotifications) {
    settings.set_name_override("Ada <b>");
    PlayerDisplay panel(services(), recorder, own());
    EXPECT_FALSE(panel.is_opponent_display());
    EXPECT_EQ(recorder.levels, std::vector<int>{1});
    EXPECT_EQ(recorder.gained, 1);
    // Level 1 runs from thresholds(0) = 0 to thresholds(1) = 3, so a total of 1 reads as 1 gained
    // of 3 needed.
    EXPECT_EQ(recorder.needed, 3);
    EXPECT_EQ(panel.prev_exp(), 1);
    EXPECT_EQ(recorder.rating, 1200);
    EXPECT_TRUE(recorder.rating_visible);
    EXPECT_EQ(recorder.frame, "sprites/frames/gold.png");
    EXPECT_EQ(recorder.banner, "shaders/shine.mat");
    EXPECT_EQ(recorder.format, "[color=#ffcc00]%s[/color]");
    // The name stays plain text for the view to place.
    EXPECT_EQ(recorder.name, "Ada <b>");
    EXPECT_EQ(panel.name_hover_text(), "Ada <b>");
    EXPECT_EQ(panel.exp_hover_text(), "1/3 {experience}");
    EXPECT_EQ(recorder.name_height, PlayerDisplay::NAME_HEIGHT);

    frame_changed.emit(FrameData::NONE);
    EXPECT_EQ(recorder.frame, "") << "the NONE frame shows no picture";
    // The signal carries two ratings and the second one is shown: 1250, not 1200.
    elo_changed.emit(1200, 1250);
    EXPECT_EQ(recorder.rating, 1250);
}

TEST_F(PlayerDisplayRules, APlatformUserNameOutranksTheProfileNameButNotANewOverride) {
    username = "StoreName";
    settings.set_name_override("");
    PlayerDisplay panel(services(), recorder, own());
    // Puts the platform name on the line. As long as the line reads exactly that, profile names
    // are ignored, the empty one included.
    panel.set_name_color(NameColorData::NONE, "StoreName");
    player_name_changed.emit("Profiled");
    EXPECT_EQ(recorder.name, "StoreName");
    player_name_changed.emit("");
    EXPECT_EQ(recorder.name, "StoreName");
    settings.set_name_override("Chosen");
    EXPECT_EQ(recorder.name, "Chosen");
    // Once the line no longer reads the platform name, profile names show.
    player_name_changed.emit("Profiled");
    EXPECT_EQ(recorder.name, "Profiled");
    // An unknown name colour changes nothing.
    panel.set_name_color(static_cast<NameColorData::Type>(7), "Other");
    EXPECT_EQ(recorder.name, "Profiled");
}

TEST_F(PlayerDisplayRules, AGainAcrossTwoLevelsRollsOverWithOneKeyPopupEachAndEndsPartFilled) {
    PlayerDisplay panel(services(), recorder, own());
    // A total of 8 passes the ends of level 1 (3) and level 2 (7) and leaves 8 - 7 = 1 in level 3.
    panel.set_displayed_exp(8);
    EXPECT_EQ(recorder.gained, 3) << "the gained bar jumps to the end of level 1";
    EXPECT_EQ(recorder.progress, 1);
    panel.advance(0.4);
    EXPECT_EQ(recorder.progress, 1) << "the progress bar waits for the delay";
    // Now 0.6 s in, 0.1 s past the delay: the bar is on its way from 1 to 3 but has not arrived.
    panel.advance(0.2);
    EXPECT_GT(recorder.progress, 1);
    EXPECT_LT(recorder.progress, 3);
    panel.advance(0.1);
    EXPECT_EQ(panel.displayed_level(), 2);
    EXPECT_EQ(recorder.key_popups, std::vector<bool>{true});
    // Bars count within the level: level 2 needs 7 - 3 = 4, not the running total of 7.
    EXPECT_EQ(recorder.needed, 4);
    EXPECT_EQ(recorder.gained, 4) << "level 2 is crossed as well";
    EXPECT_TRUE(panel.animating()) << "the next level fills at once, without the delay";
    // Crossing level 2 takes this single step of 0.2 s, which would be too short if the 0.5 s
    // delay applied again.
    panel.advance(0.2);
    EXPECT_EQ(panel.displayed_level(), 3);
    EXPECT_EQ(recorder.key_popups, (std::vector<bool>{true, true}));
    EXPECT_EQ(recorder.levels, (std::vector<int>{1, 2, 3}));
    panel.advance(0.2);
    EXPECT_FALSE(panel.animating());
    EXPECT_EQ(recorder.progress, 1);
    EXPECT_EQ(recorder.gained, 1);
    // Level 3 needs 12 - 7 = 5, and the bar rests at 1 of them.
    EXPECT_EQ(recorder.needed, 5);
    EXPECT_EQ(panel.displayed_exp(), 8);
}

TEST_F(PlayerDisplayRules, ValuesAtOrBelowTheLastRefreshStartNoAnimation) {
    profile.total_exp = 2;
    PlayerDisplay panel(services(), recorder, own());
    // First the same total, then a lower one. The gained bar must stay at 2 both times, so a lower
    // total does not pull it back.
    for (int64_t total : {2, 1}) {
        panel.set_displayed_exp(total);
        EXPECT_FALSE(panel.animating()) << total;
        EXPECT_EQ(recorder.gained, 2) << total;
    }
    // One more than the last refresh is enough to animate, which shows that the loop above did not
    // simply leave the panel inert.
    panel.set_displayed_exp(3);
    EXPECT_TRUE(panel.animating());
}

TEST_F(PlayerDisplayRules, TheKeyPopupShowsInTheFullGameDuringARunOnly) {
    struct Case {
        bool in_run, demo, key;
    };
    for (Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        // A fresh recorder for each case, since the lists grow with every call and the popup check
        // compares the whole list.
        Recorder shown;
        PlayerDisplay panel(services(c.in_run, c.demo), shown, own());
        panel.player_level_up(4);
        // The presenter is called in all three cases; only the flag differs, so the list holds one
        // false rather than being empty.
        EXPECT_EQ(shown.key_popups, std::vector<bool>{c.key}) << c.in_run << c.demo;
        EXPECT_EQ(shown.levels.back(), 4) << "the level number still changes and pulses";
    }
}

TEST_F(PlayerDisplayRules, PlatformPortraitsComeFromTheConnectedPlatformOnly) {
    // Passing no Own is what makes this an opponent's panel.
    PlayerDisplay opponent(services(), recorder, std::nullopt);
    EXPECT_TRUE(opponent.is_opponent_display());
    EXPECT_FALSE(recorder.rating_visible) << "the rating shows in ranked runs only";
    opponent.set_avatar(AvatarData::PLATFORM, "portal", "77");
    ASSERT_TRUE(recorder.avatar);
    EXPECT_EQ(recorder.avatar->icon, "sprites/avatars/default.png");
    EXPECT_TRUE(platform.asked.empty());

    // The id is handed on unchanged, even one that looks like a missing value.
    opponent.set_avatar(AvatarData::PLATFORM, "store", "-1");
    EXPECT_EQ(platform.asked, std::vector<std::string>{"-1"});
    EXPECT_EQ(recorder.avatar->platform_image.width(), 2);

    // A built-in portrait ignores the provider and id given with it.
    opponent.set_avatar(AvatarData::LIZARD, "store", "77");
    EXPECT_EQ(recorder.avatar->icon, "sprites/avatars/lizard.png");
    // An opponent follows no profile and has no experience hover.
    elo_changed.emit(0, 999);
    EXPECT_NE(recorder.rating, 999);
    EXPECT_EQ(opponent.exp_hover_text(), "");
}

}  // namespace
}  // namespace game
