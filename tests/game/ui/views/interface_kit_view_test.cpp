// The interface kit on real controls, offscreen with scripted mouse and
// controller input: a button growing under the pointer and clicking, a
// delayed button filling before it can be pressed, the key glyph in a
// button's tooltip, and the controller glyphs following the input in use.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/golden.h"
#include "game/run/gamepad_controls.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/ui/button_feedback.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/banner_flair_effect.h"
#include "game/ui/views/coming_soon_label.h"
#include "game/ui/views/control_animation.h"
#include "game/ui/views/custom_button.h"
#include "game/ui/views/delayed_button.h"
#include "game/ui/views/gamepad_button_sprite.h"
#include "game/ui/views/level_display.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"
#include "game/ui/views/tooltip_layer.h"
#include "support/build_paths.h"
#include "support/screen_test.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;

// One step of the tree in seconds; the tests count time in these steps, so 0.2 s is 12 of them.
constexpr double FRAME = 1.0 / 60;

// The interface player's voices.
struct Voices : AudioOutput {
    // One entry for each sound played on the interface player, in order, so its size is also the
    // number of such sounds.
    std::vector<float> pitches;
    void create_player(Player, int) override {}
    void set_player_volume(Player, float, bool) override {}
    VoiceId play(Player player, const std::string&, float, float pitch, bool) override {
        if (player == Player::UI) pitches.push_back(pitch);
        // The id is the count so far: the first interface sound gets 1, the second 2.
        return static_cast<VoiceId>(pitches.size());
    }
    // No voice lasts here: each one is reported as finished as soon as it is asked about.
    bool is_playing(VoiceId) const override { return false; }
    void set_voice_volume(VoiceId, float) override {}
    void stop(VoiceId) override {}
};

// Sets up an offscreen screen with tooltips, sounds and button feedback, and gives the tests
// helpers that send pointer events and step time. Button sounds go through SoundManager to Voices,
// where a test can count them and read their pitch. Nothing moves by itself: animations, delays
// and tooltips advance only when a test steps the tree.
class InterfaceKitViews : public test_support::ScreenTest {
protected:
    void SetUp() override {
        open_screen(960, 540, 24, true);
        TooltipManager::Options options;
        // Read through the fixture at each call, so the tooltips follow a change of input device
        // during a test.
        options.mouse_is_active = [this] { return input.mouse_is_active(); };
        tooltips.emplace(options);
        tooltip_assets.emplace(*renderer, fs::path(test_support::SOURCE_DIR) / "assets", &*fonts, theme->font_size);
        sounds.start(&voices);
        ButtonFeedback::Options feedback_options;
        feedback_options.sounds = &sounds;
        feedback_options.click = SoundEffects::sound("sounds/interface/on_button_pressed.wav");
        // The fixed seed makes the pitches the same on each run, so a test can expect two of them
        // to differ.
        feedback.emplace(feedback_options, engine::Random(5));
        open_tree();
        screen = tree->root().emplace_child<engine::Control>();
        screen->set_theme(theme);
        screen->set_size(TooltipLayer::SCREEN_SIZE);
        // This control covers the whole screen only to hold the others; the pointer is meant for
        // the controls inside it.
        screen->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
        add_tooltip_layer();
    }

    void move(Vector2 p) { send(engine::MouseMotionEvent{p.x, p.y}); }
    // The pointer moves first, so the control is already hovered when the press arrives; press and
    // release go to the same point.
    void click(Vector2 p) {
        move(p);
        send(engine::MouseButtonEvent{p.x, p.y, 1, true});
        send(engine::MouseButtonEvent{p.x, p.y, 1, false});
    }
    void run(double seconds) {
        // The small margin absorbs rounding in the sum of frames. Without it twelve frames could
        // add up to just under 0.2 and a thirteenth would run.
        for (double t = 0; t < seconds - 1e-9; t += FRAME) tree->step(FRAME);
    }
    // The screen control owns the button; the pointer returned is only for use within the test.
    CustomButton* button_at(Vector2 position, const std::string& text) {
        auto* button = screen->emplace_child<CustomButton>(text, &*feedback);
        button->set_rect(position, {300, 70});
        return button;
    }

    // Feedback points to sounds and sounds to voices. Declared in this order, each is destroyed
    // before the one it points to.
    Voices voices;
    SoundManager sounds{engine::Random(2)};
    std::optional<ButtonFeedback> feedback;
    engine::Control* screen = nullptr;
};

TEST_F(InterfaceKitViews, AButtonGrowsUnderThePointerAndClicksAtAnotherPitchEachPress) {
    CustomButton* button = button_at({800, 500}, "Play");
    AnimationComponent::Settings hover;
    hover.mouse_hover = true;
    hover.hover.scale = {1.1f, 1.1f};
    add_animation(*button, hover);
    int presses = 0;
    button->pressed.connect([&] { ++presses; }).detach();
    // The pivot is checked only after two frames have run. Half of the 300 × 70 set by button_at
    // gives (150, 35).
    run(2 * FRAME);
    EXPECT_EQ(button->pivot(), Vector2(150, 35)) << "it grows around its centre";
    move(button->screen_center());
    run(0.2);
    EXPECT_EQ(button->scale(), Vector2(1.1f, 1.1f));
    click(button->screen_center());
    // The key press goes to the focused control, so the button is given the focus first.
    gui->set_focus(button);
    send(engine::KeyEvent{SDLK_RETURN, 0, true});
    send(engine::KeyEvent{SDLK_RETURN, 0, false});
    EXPECT_EQ(presses, 2) << "by pointer and by key";
    // Exactly two sounds for two presses: hovering must not add one. The assert also guards the
    // indexing below.
    ASSERT_EQ(voices.pitches.size(), 2u);
    EXPECT_NE(voices.pitches[0], voices.pitches[1]);
    move({10, 10});
    run(0.2);
    EXPECT_EQ(button->scale(), Vector2(1, 1));
}

TEST_F(InterfaceKitViews, ADelayedButtonFillsOnlyWhileShownAndThenTakesPresses) {
    auto* delayed = screen->emplace_child<DelayedButton>(&*feedback, 1.0);
    delayed->set_position({800, 500});
    int presses = 0;
    delayed->button_pressed.connect([&] { ++presses; }).detach();
    // Half of the one second delay, and the bar counts to 100, so it stands near 50.
    run(0.5);
    EXPECT_NEAR(delayed->bar().value(), 50, 2);
    EXPECT_EQ(delayed->button().text(), "Ok");
    click(delayed->button().screen_center());
    EXPECT_EQ(presses, 0) << "not usable before the delay";
    delayed->hide();
    run(2.0);
    delayed->show();
    run(0.4);
    // Shown for 0.5 + 0.4 = 0.9 s so far. Had the two hidden seconds counted, the button would be
    // usable by now.
    EXPECT_TRUE(delayed->button().disabled()) << "hidden time does not count";
    // This brings the shown time to 1.05 s, just past the delay.
    run(0.15);
    EXPECT_FALSE(delayed->button().disabled());
    EXPECT_FALSE(delayed->bar().visible());
    click(delayed->button().screen_center());
    EXPECT_EQ(presses, 1);
    // One sound for two clicks: the click on the disabled button stayed silent.
    EXPECT_EQ(voices.pitches.size(), 1u);
}

TEST_F(InterfaceKitViews, AButtonsTooltipShowsTheGlyphOfItsShortcutWhileTheMouseIsInUse) {
    CustomButton* reroll = button_at({700, 500}, "Reroll");
    reroll->set_shortcut({SDLK_r, SDLK_F5});
    attach_tooltip_text(*reroll, *tooltips, "Reroll the shop");
    CustomButton* plain = button_at({700, 700}, "Sell");
    EXPECT_EQ(tooltip_source_of(*plain).hotkey_glyph, "") << "no shortcut, no glyph";
    move(reroll->screen_center());
    // Time for the tooltip to open, as it does not have to appear in the first hovered frame.
    run(1.0);
    EXPECT_TRUE(tooltips->has_tooltip_from_source(reroll));
    EXPECT_TRUE(engine::testing::matches_golden(render({34, 32, 52, 255}), "button_tooltip_key_glyph"));
    // A tutorial took the shortcut away: the next tooltip has no glyph.
    reroll->set_shortcut({});
    // The source is asked for again after each change of shortcut, so it has to reflect the keys
    // set at that moment.
    EXPECT_EQ(tooltip_source_of(*reroll).hotkey_glyph, "");
    reroll->set_shortcut({SDLK_TAB});
    EXPECT_EQ(tooltip_source_of(*reroll).hotkey_glyph, "sprites/icons/glyphs/keyboard/tab.png");
}

TEST_F(InterfaceKitViews, ControllerGlyphsShowOnlyWhileTheControllerIsInUse) {
    GamepadControls controls([] { return GamepadControls::DEFAULT_SENSITIVITY; });
    auto glyph = tooltip_assets->texture(GamepadButtonSprite::glyph_path("a"));
    ASSERT_TRUE(glyph);
    auto* sprite = screen->emplace_child<GamepadButtonSprite>(glyph, &controls);
    // The sprite registered itself with the controls when it was created, and starts hidden
    // because the mouse is in use.
    EXPECT_EQ(controls.button_sprite_count(), 1u);
    EXPECT_FALSE(sprite->visible());
    controls.on_input({GamepadControls::Event::Kind::CONTROLLER_BUTTON});
    EXPECT_TRUE(sprite->visible());
    controls.on_input({GamepadControls::Event::Kind::MOUSE_BUTTON, 0});
    EXPECT_FALSE(sprite->visible());
    // The removal is only queued here; the frame below carries it out. The sprite must be gone
    // before the test ends, because controls is a local that the sprite points to.
    sprite->queue_free();
    run(FRAME);
    EXPECT_EQ(controls.button_sprite_count(), 0u) << "a glyph that left the screen is forgotten";
}

TEST_F(InterfaceKitViews, TheComingSoonLabelBouncesForAsLongAsItIsShown) {
    auto* label = screen->emplace_child<ComingSoonLabel>("Coming soon");
    label->set_position({900, 500});
    EXPECT_EQ(label->text(), "Coming soon");
    EXPECT_LT(label->rotation(), 0.0f) << "tilted";
    std::vector<float> scales;
    // 96 frames are 1.6 s, two whole bounces of 48 frames.
    for (int i = 0; i < 96; ++i) {
        tree->step(FRAME);
        scales.push_back(label->scale().x);
    }
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.1f);
    // Index 47 is the scale after 48 frames (0.8 s) and the last one after 96 (1.6 s), the same
    // point of two successive bounces.
    EXPECT_NEAR(scales.back(), scales[47], 0.01f) << "one bounce every 0.8 s";
}

TEST_F(InterfaceKitViews, ABannerFlairMovesItsPictureByItsNameAndLooksTheSameAtTheSameTime) {
    using Motion = BannerFlairEffect::Motion;
    const struct {
        const char* material;
        Motion motion;
    } cases[] = {{"sprites/flairs/embers.png", Motion::RISE},      {"sprites/flairs/snow.png", Motion::FALL},
                 {"sprites/flairs/sparkles.png", Motion::TWINKLE}, {"sprites/flairs/bubbles.png", Motion::WOBBLE},
                 {"sprites/flairs/unknown.png", Motion::NONE},     {"", Motion::NONE}};
    // The path alone decides the motion; an unknown or empty one gives NONE.
    for (const auto& c : cases) EXPECT_EQ(BannerFlairEffect::motion_of(c.material), c.motion) << c.material;

    auto* flair = screen->emplace_child<BannerFlairEffect>();
    flair->set_rect({100, 100}, {600, 124});
    const auto frame_at = [&](double t) {
        flair->set_time(t);
        return render();
    };
    // Counts the pixels that differ; both pictures come from render, so they share one size.
    const auto differing = [](const engine::Image& a, const engine::Image& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += !(a.get_pixel(x, y) == b.get_pixel(x, y));
        return n;
    };
    const engine::Image empty = render();
    // A real picture under an unknown name: nothing may be drawn, which shows that the name and
    // not the picture picks the motion.
    flair->set_material("sprites/flairs/unknown.png", tooltip_assets->texture("sprites/flairs/embers.png"));
    EXPECT_EQ(differing(frame_at(1.0), empty), 0) << "a picture of no known motion draws nothing";
    for (const char* material : {"sprites/flairs/embers.png", "sprites/flairs/snow.png"}) {
        SCOPED_TRACE(material);
        auto picture = tooltip_assets->texture(material);
        ASSERT_TRUE(picture);
        flair->set_material(material, picture);
        const engine::Image early = frame_at(0.4);
        EXPECT_GT(differing(early, empty), 50) << "the particles are drawn";
        EXPECT_GT(differing(frame_at(1.3), early), 50) << "and move";
        // Going back from 1.3 to 0.4 must give the first picture again, so the particles may
        // depend on the time set but not on frames drawn before.
        EXPECT_EQ(differing(frame_at(0.4), early), 0) << "the same time, the same frame";
    }
    // The panel's own time runs with the frames.
    flair->set_time(0);
    const engine::Image start = render();
    run(0.5);
    EXPECT_GT(differing(render(), start), 50);
}

TEST_F(InterfaceKitViews, TheLevelBadgeSwapsItsPictureAndSaysItsLevelUnderThePointer) {
    auto* badge = screen->emplace_child<LevelDisplay>(
        [this](const std::string& path) { return tooltip_assets->texture(path); }, &*tooltips, 1);
    badge->set_rect({800, 500}, {48, 48});
    // Kept to show below that the new level brings another picture.
    const engine::Texture* first = badge->badge();
    ASSERT_NE(first, nullptr);
    badge->set_level(3);
    EXPECT_EQ(badge->level(), 3);
    EXPECT_NE(badge->badge(), first);
    // Level 3 uses index 2, as levels start at 1 and the table at 0. Textures are compared by
    // address, so the same path must give the same texture each time.
    EXPECT_EQ(badge->badge(), tooltip_assets->texture(LevelDisplay::BADGES[2]).get());
    EXPECT_EQ(badge->hover_text(), "Level 3");
    move(badge->screen_center());
    run(1.0);
    EXPECT_TRUE(tooltips->has_tooltip_from_source(badge));
}

}  // namespace
}  // namespace game
