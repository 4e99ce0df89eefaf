// The small rules of the interface kit: key glyphs, the delayed button's
// timer and the press feedback of the game's buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/ui/button_feedback.h"
#include "game/ui/delayed_button_timer.h"
#include "game/ui/hotkeys.h"
#include "game/ui/tooltip_manager.h"

namespace game {
namespace {

TEST(Hotkeys, EveryShortcutKeyHasItsOwnGlyph) {
    const std::vector<std::pair<int, std::string>> keys{
        {'e', "e"}, {'q', "q"}, {'r', "r"}, {'t', "t"}, {'w', "w"}, {'\t', "tab"},
        {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"}, {'5', "5"}, {'z', "z"},
    };
    for (const auto& [key, name] : keys) {
        EXPECT_TRUE(Hotkeys::has_glyph(key)) << name;
        EXPECT_EQ(Hotkeys::key_to_texture(key), "sprites/icons/glyphs/keyboard/" + name + ".png");
    }
}

// Lookups are case-sensitive: 'e' has a glyph, 'E' has none. EXPECT_DEBUG_DEATH expects the
// process to die with the message in a debug build; with NDEBUG it just runs the inner check, that
// the path is empty. The message is a regular expression, hence the escaped question mark.
TEST(Hotkeys, AKeyWithoutAGlyphIsAProgrammingError) {
    for (int key : {int('a'), int('6'), int(' '), 27, int('E')}) EXPECT_FALSE(Hotkeys::has_glyph(key)) << key;
    // Release builds log it and the tooltip shows no glyph.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(Hotkeys::key_to_texture('a'), ""), "Are you missing a key\\?");
}

TEST(DelayedButtonTimer, FillsOnlyWhileOnScreenAndIsNeverReset) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, bool>> frames;
        double progress;
        bool ready;
    };
    const std::vector<Case> cases{
        {"nothing yet", {}, 0, false},
        {"half way", {{0.25, true}, {0.25, true}}, 50, false},
        {"hidden time does not count", {{0.5, true}, {5.0, false}}, 50, false},
        {"shown again, the rest", {{0.5, true}, {3.0, false}, {0.5, true}}, 100, true},
        {"beyond the delay stays full", {{2.5, true}}, 100, true},
    };
    for (const Case& c : cases) {
        DelayedButtonTimer timer(1.0);
        for (auto [seconds, shown] : c.frames) timer.advance(seconds, shown);
        EXPECT_DOUBLE_EQ(timer.progress(), c.progress) << c.name;
        EXPECT_EQ(timer.is_ready(), c.ready) << c.name;
    }
    // A delay of zero must be ready before the first advance, a case where progress cannot come
    // from dividing by the delay.
    DelayedButtonTimer none(0.0);
    EXPECT_TRUE(none.is_ready());
    EXPECT_DOUBLE_EQ(none.progress(), 100);
}

// Remembers the interface voices.
struct Voices : AudioOutput {
    std::vector<std::pair<std::string, float>> played;
    void create_player(Player, int) override {}
    void set_player_volume(Player, float, bool) override {}
    // Checks on each call that the sound goes to the UI player at 0 dB. The returned ids count up
    // from 1.
    VoiceId play(Player player, const std::string& file, float db, float pitch, bool) override {
        EXPECT_EQ(player, Player::UI);
        EXPECT_FLOAT_EQ(db, 0.0f);
        played.emplace_back(file, pitch);
        return static_cast<VoiceId>(played.size());
    }
    bool is_playing(VoiceId) const override { return false; }
    void set_voice_volume(VoiceId, float) override {}
    void stop(VoiceId) override {}
};

// Fixed seeds make the pitches repeat from run to run. voices is declared before sounds, so the
// output outlives the manager that was started with it.
struct FeedbackFixture : ::testing::Test {
    FeedbackFixture() : sounds(engine::Random(3)) { sounds.start(&voices); }
    ButtonFeedback feedback(bool mobile, TooltipManager* tips = nullptr) {
        ButtonFeedback::Options options;
        options.sounds = &sounds;
        options.click = SoundEffects::sound("sounds/interface/on_button_pressed.wav");
        options.tooltips = tips;
        options.mobile = mobile;
        return ButtonFeedback(options, engine::Random(11));
    }
    Voices voices;
    SoundManager sounds;
};

// The set of pitches drops duplicates, so 20 entries after 20 presses mean that no pitch came
// twice. The press with its own sound is the 21st voice and stays out of the pitch checks.
TEST_F(FeedbackFixture, EveryPressClicksAtAPitchOfItsOwnWithinTheRange) {
    ButtonFeedback buttons = feedback(false);
    for (int i = 0; i < 20; ++i) buttons.pressed();
    const AudioStream own = SoundEffects::sound("sounds/interface/other.wav");
    buttons.pressed(&own);
    ASSERT_EQ(voices.played.size(), 21u);
    std::set<float> pitches;
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(voices.played[i].first, "sounds/interface/on_button_pressed.wav");
        EXPECT_GE(voices.played[i].second, 0.9f);
        EXPECT_LE(voices.played[i].second, 1.1f);
        pitches.insert(voices.played[i].second);
    }
    EXPECT_EQ(pitches.size(), 20u) << "no two presses sound alike";
    EXPECT_EQ(voices.played.back().first, "sounds/interface/other.wav") << "a button's own sound replaces the click";
}

struct TipPanel : TooltipPanel {
    engine::Vector2 size() const override { return {100, 50}; }
    ScreenRect screen_rect() const override { return {{0, 0}, {100, 50}}; }
    void set_position(engine::Vector2) override {}
    void set_visible(bool) override {}
    void set_progress(double, bool) override {}
    void close() override {}
};

// Takes the place of the screen: the content is told that it closed and is freed on return, and
// the manager gets a panel of fixed size.
struct TipPresenter : TooltipPresenter {
    std::unique_ptr<TooltipPanel> open_panel(std::unique_ptr<TooltipContent> content, int) override {
        if (content) content->closed();
        return std::make_unique<TipPanel>();
    }
    engine::Vector2 screen_size() const override { return {1920, 1080}; }
};

// Without mobile the tooltip must survive both a press and a release; with it, either one closes
// the tooltip. The two are checked apart, each with a tooltip opened just before.
TEST_F(FeedbackFixture, OnTouchScreensPressesAndReleasesCloseTheTooltips) {
    for (bool mobile : {false, true}) {
        TooltipManager tips;
        TipPresenter presenter;
        tips.set_presenter(&presenter);
        int id = 0;
        auto open = [&] {
            // The address of id identifies the source, so adding and looking up must use the same
            // variable.
            TooltipSource source{&id, [] { return ScreenRect{{0, 0}, {10, 10}}; }};
            tips.add_new_tooltip(source, std::make_unique<TextTooltip>(tips.parse_tooltip("Hi")));
            ASSERT_TRUE(tips.has_tooltip_from_source(&id));
        };
        ButtonFeedback buttons = feedback(mobile, &tips);
        open();
        buttons.pressed();
        EXPECT_EQ(tips.has_tooltip_from_source(&id), !mobile) << mobile;
        // Without mobile the first tooltip is still open here, so it is cleared before the release
        // is tried.
        tips.remove_all_tooltips();
        open();
        buttons.released();
        EXPECT_EQ(tips.has_tooltip_from_source(&id), !mobile) << mobile;
    }
}

}  // namespace
}  // namespace game
