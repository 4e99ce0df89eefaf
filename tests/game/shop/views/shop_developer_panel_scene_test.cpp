// The shop's developer panel on the real screen: its controls pressed by mouse
// and controller, and the cheats shown and hidden by their input action.

#include <gtest/gtest.h>

#include "engine/media/golden.h"
#include "game/run/views/game_input_actions.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "shop_scene_fixture.h"
#include "support/run_state.h"

namespace game::shop_scene_test {
namespace {

// Opens the real shop scene and works its developer panel through simulated clicks, keys and
// controller input. After an action the tests compare the shop or the run with what the panel and
// the scene show. A test that needs heroes calls start_run(), then hero_at(), then open_scene(),
// since the heroes have to be in the run before the scene is built; the others use open_shop().
// The last test compares a rendered frame with a stored picture.
class ShopDeveloperPanelScene : public ShopSceneTest {
protected:
    void SetUp() override {
        ShopSceneTest::SetUp();
        // Puts the game's actions into the input map, without which the toggle key would trigger
        // nothing.
        bind_game_actions(input.map());
    }
    // A squad hero placed before the shop opens.
    std::shared_ptr<Character> hero_at(GridPos pos, CharacterData::Type type = CharacterData::KNIGHT) {
        auto hero = Character::create(game().content().get_character_data(type));
        hero->set_grid_pos(pos, Character::FORCE_PERMA);
        test_support::add_active_character(game().run(), hero);
        // He was not bought, so his slot has to be counted by hand.
        game().run().counters().slots_used.change_by(1);
        return hero;
    }
    DeveloperPanelView& panel() {
        EXPECT_NE(scene->developer_panel(), nullptr);
        return *scene->developer_panel();
    }
    // Clicks at the button's place on the screen instead of calling its handler, so the button
    // must also be reachable there.
    void press_cheat(DeveloperPanelView::Cheat cheat) { click(centre(*panel().cheat_button(cheat))); }
    void toggle_key() {
        // Press and release come in separate frames, making one complete keystroke per call.
        frame_with(engine::KeyEvent{SDLK_BACKQUOTE, 0, true});
        frame_with(engine::KeyEvent{SDLK_BACKQUOTE, 0, false});
    }
};

TEST_F(ShopDeveloperPanelScene, TheCheatButtonsChangeTheRunAndUntickTheUploadBox) {
    start_run();
    // Switched on beforehand, so that the first cheat has something to switch off.
    game().run().set_should_upload(true);
    const auto victim = hero_at({0, 2});
    const auto keeper = hero_at({1, 1});
    open_scene();
    ASSERT_TRUE(scene->shop().has_debug_panel());
    ASSERT_TRUE(panel().is_visible_in_tree());
    EXPECT_TRUE(panel().debug_part()->is_visible_in_tree());
    EXPECT_TRUE(panel().cheat_part()->is_visible_in_tree());
    EXPECT_TRUE(panel().upload_box()->button_pressed());

    press_cheat(DeveloperPanelView::ADD_COINS);
    EXPECT_EQ(counters().coins.get(), 20);
    EXPECT_FALSE(game().run().state()->should_upload);
    // The box has to follow the run's flag without being clicked itself.
    EXPECT_FALSE(panel().upload_box()->button_pressed());
    press_cheat(DeveloperPanelView::ADD_LIFE);
    EXPECT_EQ(counters().lives.get(), 6);
    press_cheat(DeveloperPanelView::ADD_WIN);
    EXPECT_EQ(counters().wins.get(), 1);

    // The box ticked by hand uploads again.
    click(centre(*panel().upload_box()));
    // Ticking the box overrides the earlier cheats; the flag is not locked for the rest of the
    // run.
    EXPECT_TRUE(game().run().state()->should_upload);
    EXPECT_TRUE(panel().upload_box()->button_pressed());

    press_cheat(DeveloperPanelView::KILL);
    EXPECT_EQ(scene->shop().get_squad_slot({0, 2}).character, nullptr);
    // The figure is looked up by address. The test still holds the hero, so no new one can have
    // taken that address.
    EXPECT_EQ(scene->figure_of(victim.get()), nullptr);
    EXPECT_EQ(scene->shop().get_squad_slot({1, 1}).character, keeper);
    // Nobody is left there: a second kill changes nothing.
    press_cheat(DeveloperPanelView::KILL);
    EXPECT_EQ(scene->shop().get_squad_slot({1, 1}).character, keeper);

    press_cheat(DeveloperPanelView::LEVEL_UP_REWARD);
    ASSERT_NE(scene->rewards_view(), nullptr);
    // After the kill the keeper is the only hero left to receive a reward.
    EXPECT_EQ(scene->shop().level_up_rewards().current_character(), keeper);
}

TEST_F(ShopDeveloperPanelScene, TheRelicButtonOpensOneChoiceAndTheSquadIdTakesOnlyWholeNumbers) {
    open_shop();
    press_cheat(DeveloperPanelView::RELICS);
    ASSERT_NE(scene->relic_view(), nullptr);
    const RelicChoiceView* first = scene->relic_view();
    press_cheat(DeveloperPanelView::RELICS);
    // The same view object must still be there: the second press neither replaces nor stacks the
    // choice.
    EXPECT_EQ(scene->relic_view(), first);
    scene->shop().relics().skip();
    settle();

    const auto opponent = scene->shop().enemy_squad();
    ASSERT_TRUE(opponent);
    engine::LineEdit& field = *panel().squad_id_field();
    click(centre(field));
    send(engine::TextInputEvent{"12a"});
    // The field accepts letters; the text is judged only when the load button is pressed.
    EXPECT_EQ(field.text(), "12a");
    click(centre(*panel().load_button()));
    // A reader that stopped at the first letter would take "12a" for squad 12, so the opponent
    // must stay the same.
    EXPECT_EQ(scene->shop().enemy_squad()->id, opponent->id);
}

TEST_F(ShopDeveloperPanelScene, TheControllerPressesACheat) {
    open_shop();
    // Focus followed by accept reaches the button without any use of the mouse.
    ASSERT_TRUE(focus_on(*panel().cheat_button(DeveloperPanelView::ADD_COINS)));
    accept();
    EXPECT_EQ(counters().coins.get(), 20);
}

TEST_F(ShopDeveloperPanelScene, TheToggleActionHidesAndShowsTheCheats) {
    open_shop();
    std::vector<bool> announced;
    engine::Connection seen = scene->shop().cheats_visible_changed.connect([&](bool on) { announced.push_back(on); });
    toggle_key();
    EXPECT_FALSE(scene->shop().cheats_visible());
    EXPECT_FALSE(panel().cheat_part()->is_visible_in_tree());
    // The debug part stays.
    EXPECT_TRUE(panel().debug_part()->is_visible_in_tree());
    toggle_key();
    EXPECT_TRUE(panel().cheat_part()->is_visible_in_tree());
    // One announcement for each keystroke, so the release does not toggle a second time.
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
}

TEST_F(ShopDeveloperPanelScene, KeysTypedIntoTheSquadIdFieldStayInIt) {
    open_shop();
    // Without a hero on offer 1 its freeze key would have nothing to act on, and the last check
    // would prove nothing.
    ASSERT_NE(scene->shop().offer_slots()[0].character, nullptr);
    click(centre(*panel().squad_id_field()));
    // The cheat toggle's key and offer 1's freeze key, pressed and released.
    for (int key : {SDLK_BACKQUOTE, SDLK_1}) {
        frame_with(engine::KeyEvent{key, 0, true});
        frame_with(engine::KeyEvent{key, 0, false});
    }
    // The field has the focus after the click and keeps both keys, so neither shortcut fires.
    EXPECT_TRUE(scene->shop().cheats_visible());
    EXPECT_FALSE(scene->shop().offer_slots()[0].is_frozen);
}

// A suite name of its own lets a test filter select or leave out the picture comparison.
class ShopDeveloperPanelFrames : public ShopDeveloperPanelScene {};

TEST_F(ShopDeveloperPanelFrames, ThePanelInTheCorner) {
    open_shop();
    // Parks the pointer at a fixed point and lets the scene come to rest, so that hover effects
    // and movement do not change the picture.
    move({960, 700});
    settle();
    EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_developer_panel"));
}

}  // namespace
}  // namespace game::shop_scene_test
