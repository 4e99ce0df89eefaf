// A battle watched on its own, wired as `game --battle` wires it, offscreen:
// the battle plays to its end, the result shows over the board, and Close
// (by mouse, by the controller, by Escape) ends the watching.
#include "game/menus/watched_battle.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <optional>
#include <string>

#include "engine/media/ui/label.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/shop/views/shop_scene_fixture.h"
#include "game/ui/views/popup_views.h"
#include "sim_environment.h"
#include "squad_reader.h"
#include "support/build_paths.h"

namespace game {
namespace {

using shop_scene_test::FRAME;

// The node itself is tested before its children and the first match ends the walk. The whole text
// has to be equal, so a label reading "You won 3 coins" does not count as "You won".
bool holds_text(const engine::Node& node, const std::string& text) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node); label && label->text() == text) return true;
    for (size_t i = 0; i < node.child_count(); ++i)
        if (holds_text(*node.child(i), text)) return true;
    return false;
}

// How many pixels of a control's rectangle differ between two frames drawn at a third of the size.
int pixels_changed(const engine::Image& a, const engine::Image& b, const engine::Control& control) {
    // The control's rectangle is in full-size screen units while both frames are a third of that,
    // so its corners are scaled: an edge at 900 is looked up at 300.
    const engine::TextRect on_screen = control.screen_rect();
    const engine::Vector2 from = on_screen.position * (1.0f / 3.0f);
    const engine::Vector2 to = (on_screen.position + on_screen.size) * (1.0f / 3.0f);
    int changed = 0;
    // The casts cut fractions off, and the right and bottom edges are left out. Both images must
    // cover the whole scaled rectangle.
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
        for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
            const engine::Color8 p = a.get_pixel(x, y);
            const engine::Color8 q = b.get_pixel(x, y);
            // The differences of the three colour channels are added up and alpha is ignored. A
            // shift of 8 in each channel makes 24 and does not count; 9 in each makes 27 and does.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++changed;
        }
    }
    return changed;
}

class WatchedBattleTest : public shop_scene_test::ShopSceneTest {
protected:
    void TearDown() override {
        // The view goes before the fixture's members do, because its callbacks reach into
        // `environment` and `closes`.
        if (watched) tree.root().remove_child(watched);
        watched = nullptr;
        ShopSceneTest::TearDown();
    }
    // The squads file fought as main fights it, at the fastest speed.
    WatchedBattle& watch(const std::string& file, uint64_t seed) {
        services->settings().set_battle_animation_speed(Settings::AnimationSpeed::INSTANT);
        ContentIssues issues;
        // The content is a member, not a local, so that the characters the environment is built
        // from outlive this call.
        content = ContentLoader(ContentClasses::standard())
                      .load(std::filesystem::path(test_support::SOURCE_DIR) / "content", issues);
        environment.emplace(content.characters);
        std::string error;
        const auto input = battle_sim::SquadReader::load(
            std::string(test_support::FIXTURES_DIR) + "/battle_sim/" + file, *environment, error);
        EXPECT_TRUE(input) << error;
        Battle::Data data = battle_sim::SquadReader::fight(*input, *environment, seed);
        // The result has to be read here, since `data` is moved into the view below.
        result = data.get_result();
        // The lookup reads `environment` on every call, so the environment must stay filled for as
        // long as the view lives.
        auto lookup = [this](int type) {
            return environment->get_character_data(static_cast<CharacterData::Type>(type));
        };
        // The tree owns the view and `watched` only points at it. The wiring does nothing but
        // count, so a test can tell one closing from two.
        watched = tree.root().add_child(std::make_unique<WatchedBattle>(context(), std::move(data), lookup,
                                                                        WatchedBattle::Wiring{[this] { ++closes; }}));
        return *watched;
    }

    ContentSet content;
    std::optional<battle_sim::SimEnvironment> environment;
    WatchedBattle* watched = nullptr;
    // The sign carries the outcome: above zero is a win, below zero a loss, zero a draw.
    int64_t result = 0;
    int closes = 0;
};

enum class Way { MOUSE, CONTROLLER_BACK, ESCAPE };

class WatchedBattleEnd : public WatchedBattleTest, public testing::WithParamInterface<Way> {};

TEST_P(WatchedBattleEnd, TheBattleEndsOnItsResultOverTheBoardAndCloseEndsTheWatching) {
    WatchedBattle& battle = watch("dense.json", 4);
    std::optional<engine::Image> before;
    // A tooltip the player opened over the board as the battle ends.
    const int hovered = 0;
    TooltipManager& tips = services->tooltip_manager();
    // The limit keeps a battle that never reaches its result from hanging the test; the assertion
    // after the loop reports that case.
    for (int frame = 0; frame < 20000 && !battle.end_view(); ++frame) {
        // The board as the last records leave it, just before the result comes.
        if (!battle.battle().player().has_actions_pending()) {
            // Taken again on each idle frame, so the picture kept is the last one from before the
            // result.
            before = render();
            if (!tips.has_tooltip_from_source(&hovered)) {
                move({640, 360});
                // The address of `hovered` is what identifies the tooltip; its value is not used.
                // The rectangle contains the pointer's position, so the tooltip does not vanish
                // because the pointer left it.
                tips.add_tooltip_text({&hovered, [] { return ScreenRect{{0, 0}, {1920, 1080}}; }}, "Health");
            }
        }
        this->frame();
    }
    ASSERT_NE(battle.end_view(), nullptr) << "the battle never ended on a result";
    ASSERT_TRUE(before);
    frames(90);
    EXPECT_FALSE(tips.has_tooltip_from_source(&hovered)) << "a tooltip stays over the result";
    WatchedBattleEndView& end = *battle.end_view();
    // The expected words follow the fought result, so the test holds whichever side wins with this
    // seed.
    const std::string said = result > 0 ? "You won" : (result < 0 ? "You lost" : "Draw");
    EXPECT_TRUE(holds_text(end, said)) << said;
    // The result is drawn over the board, its button where it takes the click.
    engine::Button& close = *end.close_button();
    const engine::Image shown = render();
    // The frame is a third of the screen in both directions, hence the 9. A button of 300 by 90
    // covers 3000 pixels of the frame, and more than 1000 of them must have changed.
    const int area = static_cast<int>(close.size().x * close.size().y / 9);
    EXPECT_GT(pixels_changed(shown, *before, close), area / 3) << "the Close button is not drawn";
    EXPECT_EQ(closes, 0);
    switch (GetParam()) {
        case Way::MOUSE:
            move(close.screen_center());
            // A frame runs between the move and the press, so the button can notice the pointer
            // before it is pressed.
            frame();
            press(close.screen_center());
            release(close.screen_center());
            break;
        case Way::CONTROLLER_BACK: pad(SDL_CONTROLLER_BUTTON_B); break;
        case Way::ESCAPE:
            frame_with(engine::KeyEvent{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true});
            frame_with(engine::KeyEvent{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false});
            break;
    }
    frames(2);
    // Exactly one: a single click or key press must not report the closing twice.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(battle.end_view(), nullptr);
}

std::string way_name(const testing::TestParamInfo<Way>& info) {
    // The returned names become part of the test names, where GoogleTest takes only letters,
    // digits and underscores and wants each to be unique.
    switch (info.param) {
        case Way::MOUSE: return "Mouse";
        case Way::CONTROLLER_BACK: return "ControllerBack";
        case Way::ESCAPE: return "Escape";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Ways, WatchedBattleEnd, testing::Values(Way::MOUSE, Way::CONTROLLER_BACK, Way::ESCAPE),
                         way_name);

}  // namespace
}  // namespace game
