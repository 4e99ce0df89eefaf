// Controls in a scene tree: layout by containers, pointer and keys, focus and
// controller navigation, and a golden frame of a focused panel of buttons.

#include <SDL.h>
#include <gtest/gtest.h>

#include "../offscreen.h"
#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/center_container.h"
#include "engine/media/ui/check_box.h"
#include "engine/media/ui/font_library.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/margin_container.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/separator.h"
#include "engine/media/ui/slider.h"
#include "engine/media/ui/tab_container.h"
#include "ui_golden.h"

namespace engine {
namespace {

// Plain controls of a fixed minimum size, so layout needs no fonts or styles.
Control* add_box(Node& parent, Vector2 min) {
    auto* c = parent.emplace_child<Control>();
    c->set_custom_minimum_size(min);
    return c;
}

// Buttons of at least a fixed size (the theme's style margins aside).
Button* add_button(Node& parent, const std::string& name, Vector2 min = {40, 20}) {
    auto* b = parent.emplace_child<Button>("", name);
    b->set_custom_minimum_size(min);
    return b;
}

// Each test gets a fresh tree with a Gui node and feeds it synthetic events, with no window, fonts
// or renderer involved. A control sees an event only through send(); work that waits for a frame,
// such as focusing a pushed context, happens only when the test calls tree.step().
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui = tree.root().emplace_child<Gui>(&input);
        // Pointer moves asked for by the Gui are recorded here instead of moving a real pointer,
        // so a test can check where it would have gone.
        gui->warp_pointer = [this](Vector2 p) { warped.push_back(p); };
    }
    // Input takes the event before the tree does, so a control that asks Input for its state while
    // handling the event finds it up to date. Calling only one of the two would leave polled state
    // and dispatched events out of step.
    bool send(const InputEvent& event) {
        input.handle(event);
        return canvas.dispatch(tree.root(), event);
    }
    // A press and its release on controller 0. Both are sent so that no button stays down and
    // affects the next call.
    void pad(int button) {
        send(ControllerButtonEvent{0, button, true});
        send(ControllerButtonEvent{0, button, false});
    }
    // The motion comes first so that the control under the point is hovered before the press. The
    // press and release share one point, which is what counts as a click; button 1 is SDL's left
    // button.
    void click(Vector2 at) {
        send(MouseMotionEvent{at.x, at.y});
        send(MouseButtonEvent{at.x, at.y, 1, true});
        send(MouseButtonEvent{at.x, at.y, 1, false});
    }

    SceneTree tree;
    Canvas canvas;
    Input input;
    Gui* gui = nullptr;
    std::vector<Vector2> warped;
};

TEST_F(ControlsTest, BoxesShareSpareRoomByStretchRatio) {
    auto* box = tree.root().emplace_child<BoxContainer>(false);
    box->set_separation(10);
    auto* a = add_box(*box, {40, 20});
    auto* b = add_box(*box, {40, 20});
    auto* c = add_box(*box, {40, 20});
    b->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    c->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    c->set_stretch_ratio(3);
    c->set_v_size_flags(Control::SIZE_SHRINK_CENTER);
    // Along the row the minimums and gaps add up, 3 * 40 + 2 * 10 = 140; across it the tallest
    // child decides, 20.
    EXPECT_EQ(box->minimum_size(), (Vector2{140, 20}));
    // Only b and c expand, with ratios 1 and 3, so a keeps its 40 px. That puts b at 40 + 10 = 50
    // with 40 + 40 = 80 px, and c at 50 + 80 + 10 = 140 with 40 + 120 = 160 px. Across the row a
    // fills the 40 px, while c shrinks to 20 and is centred at (40 - 20) / 2 = 10.
    box->set_size({300, 40});
    // Spare 160: b gets 40, c 120.
    EXPECT_EQ(a->rect().position, (Vector2{0, 0}));
    EXPECT_EQ(a->size(), (Vector2{40, 40}));
    EXPECT_EQ(b->rect().position.x, 50);
    EXPECT_EQ(b->size().x, 80);
    EXPECT_EQ(c->rect().position, (Vector2{140, 10}));
    EXPECT_EQ(c->size(), (Vector2{160, 20}));
    // A hidden child gives its room back; a larger child grows the box.
    a->hide();
    // Both the 40 px of a and the gap after it are gone, so b starts at the edge.
    EXPECT_EQ(b->rect().position.x, 0);
    // The box was 40 px high, so a child that needs 60 pushes it past the size set earlier, with
    // no new set_size() call.
    c->set_custom_minimum_size({40, 60});
    EXPECT_EQ(box->size().y, 60);
}

TEST_F(ControlsTest, GridMarginCentreAndAnchors) {
    auto* margin = tree.root().emplace_child<MarginContainer>(Margins{5, 6, 7, 8});
    auto* grid = margin->emplace_child<GridContainer>(2);
    grid->set_separation(4, 2);
    add_box(*grid, {30, 10});
    add_box(*grid, {50, 10});
    auto* c = add_box(*grid, {20, 30});
    // Column widths are the widest cell of each, 30 and 50, plus the gap of 4: 84. Row heights are
    // 10 and 30 plus the gap of 2: 42.
    EXPECT_EQ(grid->minimum_size(), (Vector2{84, 42}));
    // The first and third margins go to the width, 84 + 5 + 7 = 96, and the second and fourth to
    // the height, 42 + 6 + 8 = 56.
    EXPECT_EQ(margin->minimum_size(), (Vector2{96, 56}));
    // A size below the minimum is raised to it, so setting zero is the way to shrink a container
    // to fit its content.
    margin->set_size({0, 0});
    EXPECT_EQ(margin->size(), (Vector2{96, 56}));
    EXPECT_EQ(c->rect().position, (Vector2{0, 12}));
    // The third child starts the second row at 10 + 2 = 12 and is widened from 20 to its column's
    // 30.
    EXPECT_EQ(c->size(), (Vector2{30, 30}));

    auto* root = tree.root().emplace_child<Control>();
    root->set_size({400, 300});
    auto* centre = root->emplace_child<CenterContainer>();
    // The inset of 10 applies to each side, so the container is 20 px smaller than its parent both
    // ways and follows the parent when that is resized.
    centre->set_full_rect(10);
    auto* inner = add_box(*centre, {100, 50});
    EXPECT_EQ(centre->size(), (Vector2{380, 280}));
    // Half of the room left over on each axis: (380 - 100) / 2 = 140 and (280 - 50) / 2 = 115.
    // After the resize the same sum gives (180 - 100) / 2 = 40 and (80 - 50) / 2 = 15.
    EXPECT_EQ(inner->rect().position, (Vector2{140, 115}));
    root->set_size({200, 100});
    EXPECT_EQ(centre->size(), (Vector2{180, 80}));
    EXPECT_EQ(inner->rect().position, (Vector2{40, 15}));
}

TEST_F(ControlsTest, ButtonsPressOnReleaseInsideAndNotWhenDisabled) {
    auto* b = add_button(tree.root(), "b");
    b->set_position({10, 10});
    int presses = 0;
    auto connection = b->pressed.connect([&] { ++presses; });
    click({20, 20});
    EXPECT_EQ(presses, 1);
    // Pressed inside, released outside: no press.
    send(MouseButtonEvent{20, 20, 1, true});
    // The button keeps its hold while the pointer is dragged away, and the release outside ends
    // that hold without firing the signal.
    send(MouseMotionEvent{200, 200});
    send(MouseButtonEvent{200, 200, 1, false});
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(b->is_held());
    b->set_disabled(true);
    click({20, 20});
    EXPECT_EQ(presses, 1);
}

TEST_F(ControlsTest, ShortcutsAcceptAndToggles) {
    auto* b = add_button(tree.root(), "b");
    b->set_shortcut({SDLK_r});
    // In toggle mode each accepted press flips the state and reports the new one, so the list
    // records both how many presses got through and their order.
    b->set_toggle_mode(true);
    std::vector<bool> states;
    auto connection = b->toggled.connect([&](bool on) { states.push_back(on); });
    send(KeyEvent{SDLK_r, 0, true});
    send(KeyEvent{SDLK_r, 0, true, true});  // a held key repeats: ignored
    // The shortcut works without focus, but Return and the controller's A button act on the
    // focused control, so focus has to be taken before them.
    b->grab_focus();
    send(KeyEvent{SDLK_RETURN, 0, true});
    pad(SDL_CONTROLLER_BUTTON_A);
    // R turns it on, its repeat adds nothing, Return turns it off and A turns it on again.
    EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
    b->hide();
    // A hidden button no longer answers its shortcut, so the list stays at three entries.
    send(KeyEvent{SDLK_r, 0, true});
    EXPECT_EQ(states.size(), 3u);
}

TEST_F(ControlsTest, ControllerMovesFocusToTheNearestButtonOfAGrid) {
    auto* grid = tree.root().emplace_child<GridContainer>(3);
    grid->set_separation(10, 10);
    std::vector<Button*> b;
    for (int i = 0; i < 9; ++i) b.push_back(add_button(*grid, "b" + std::to_string(i)));
    grid->set_position({100, 100});
    // Shrinks the grid to its minimum, leaving cells of 40 by 20 with gaps of 10. Button centres
    // then lie at x 120, 170, 220 and y 110, 140, 170, with b0 to b2 in the top row; the expected
    // moves below rest on these positions.
    grid->set_size({0, 0});
    b[4]->grab_focus();
    EXPECT_EQ(gui->focused(), b[4]);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(gui->focused(), b[5]);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // the edge: stays
    EXPECT_EQ(gui->focused(), b[5]);
    pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(gui->focused(), b[2]);
    send(KeyEvent{SDLK_LEFT, 0, true});
    EXPECT_EQ(gui->focused(), b[1]);
    // The stick moves once per tilt; it must come back before moving again.
    send(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 0.9f});
    // Going from 0.9 to 1.0 is still the same tilt, so the focus moves once, from b1 to b4. The
    // 0.1 sent next counts as a return to the middle, and 0.8 then moves on to b7.
    send(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 1.0f});
    EXPECT_EQ(gui->focused(), b[4]);
    send(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 0.1f});
    send(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_LEFTY, 0.8f});
    EXPECT_EQ(gui->focused(), b[7]);
    // Disabled and hidden buttons are skipped; fixed neighbours win.
    b[6]->set_disabled(true);
    // Measured from b7 at (170, 170), b3 is 50 across and 30 up while b0 is 50 across and 60 up,
    // so both lie to the left but b3 strays less from the line.
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // From b7 the disabled b6 is skipped; b3 (up and left) is nearer in line than b0.
    EXPECT_EQ(gui->focused(), b[3]);
    b[7]->grab_focus();
    // Nothing lies below b7, so only the neighbour set by hand can take the focus down from here.
    // It holds even though b0 is above.
    b[7]->set_focus_neighbor(Control::Side::BOTTOM, b[0]);
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), b[0]);
    // With the controller in use the pointer follows the focus to the button's centre.
    ASSERT_FALSE(warped.empty());
    EXPECT_EQ(warped.back(), b[0]->screen_center());
    EXPECT_EQ(warped.back(), (Vector2{120, 110}));
}

TEST_F(ControlsTest, ContextsFocusAtTheEndOfTheFrameAndPopThemselves) {
    auto* menu = tree.root().emplace_child<BoxContainer>(true);
    auto* first = add_button(*menu, "first");
    auto* popup = tree.root().emplace_child<BoxContainer>(true);
    auto* ok = add_button(*popup, "ok");
    gui->push_context(first);
    // Pushing a context only records the wish; the focus is given during the next step, after the
    // tree has had a chance to lay itself out.
    EXPECT_EQ(gui->focused(), nullptr);
    tree.step(0.016);
    EXPECT_EQ(gui->focused(), first);
    gui->push_context(ok);
    tree.step(0.016);
    EXPECT_EQ(gui->focused(), ok);
    // The popup goes: its context pops and the menu's gets the focus back.
    popup->queue_free();
    tree.step(0.016);
    tree.step(0.016);
    EXPECT_EQ(gui->context_count(), 1u);
    EXPECT_EQ(gui->focused(), first);
    // Back goes to whoever listens.
    int backs = 0;
    auto connection = gui->back_pressed.connect([&] { ++backs; });
    // The pad helper sends a press and a release, but the signal fires once.
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(backs, 1);
}

TEST_F(ControlsTest, ModalLayerBlocksPointerAndHoldsNavigation) {
    auto* under = add_button(tree.root(), "under", {100, 100});
    int presses = 0;
    auto connection = under->pressed.connect([&] { ++presses; });
    auto* screen = tree.root().emplace_child<Control>();
    // The screen covers the button under it. Were it to take the pointer itself, the last click of
    // the test would not reach that button once the modal is hidden.
    screen->set_mouse_filter(Control::MouseFilter::IGNORE);
    screen->set_size({400, 400});
    auto* modal = screen->emplace_child<ModalLayer>();
    auto* ok = add_button(*modal, "ok");
    ok->set_position({300, 300});
    // The layer was given no size; it fills its parent.
    EXPECT_EQ(modal->size(), (Vector2{400, 400}));
    click({50, 50});
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(under->is_hovered());
    // Focus can still be put on a control behind the layer by hand, but the next navigation step
    // lands on the modal's own button.
    under->grab_focus();
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(gui->focused(), ok);
    modal->hide();
    click({50, 50});
    EXPECT_EQ(presses, 1);
}

TEST_F(ControlsTest, HoverMovesBetweenOverlappingControls) {
    auto* a = add_button(tree.root(), "a", {100, 100});
    auto* b = add_button(tree.root(), "b", {50, 50});
    // Both buttons start at the origin and b, added later, lies on top. At (80, 80) there is only
    // a; at (20, 20) both are hit and b wins; (300, 300) is outside both.
    send(MouseMotionEvent{80, 80});
    EXPECT_TRUE(a->is_hovered());
    send(MouseMotionEvent{20, 20});
    EXPECT_TRUE(b->is_hovered());
    EXPECT_FALSE(a->is_hovered());
    send(MouseMotionEvent{300, 300});
    EXPECT_FALSE(b->is_hovered());
}

TEST_F(ControlsTest, ScrollContainerClipsScrollsAndFollowsFocus) {
    auto* scroll = tree.root().emplace_child<ScrollContainer>();
    auto* column = scroll->emplace_child<BoxContainer>(true);
    column->set_separation(0);
    std::vector<Button*> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(add_button(*column, "r" + std::to_string(i), {100, 50}));
    scroll->set_size({100, 120});
    // Ten rows of 50 with no gaps make 500 px, of which 120 show, leaving 380 to scroll. The width
    // fits, so x has no range.
    EXPECT_EQ(scroll->max_scroll(), (Vector2{0, 380}));
    send(MouseWheelEvent{50, 50, 0, -1});
    EXPECT_EQ(scroll->scroll().y, ScrollContainer::WHEEL_STEP);
    // A row below the view is hidden from the pointer by the clip.
    int presses = 0;
    auto connection = rows[5]->pressed.connect([&] { ++presses; });
    // Row 5 sits at 250 in the content, 190 on screen: below the 120 px view.
    click({50, 190});
    EXPECT_EQ(presses, 0);
    // The right stick scrolls past its dead zone only.
    rows[0]->grab_focus();
    // Lets the scroll to the newly focused row finish first. Otherwise that pending work could
    // undo the position set next; after it, the view stays at 100 although row 0 is out of sight.
    tree.step(0.016);
    scroll->set_scroll({0, 100});
    send(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTY, 0.15f});
    tree.step(0.5);
    EXPECT_EQ(scroll->scroll().y, 100);
    send(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTY, 0.5f});
    tree.step(0.1);
    // Scrolling by stick goes by elapsed time: at half tilt, a tenth of a second adds about 60 px
    // to the 100.
    EXPECT_NEAR(scroll->scroll().y, 160, 0.5);
    // Centres the stick so that the next step moves the view only on account of the focus.
    send(ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTY, 0});
    // Focusing a row out of view scrolls it in.
    rows[9]->grab_focus();
    tree.step(0.016);
    // Row 9 spans 450 to 500, so showing its lower edge in a 120 px view takes 500 - 120 = 380,
    // the end of the range.
    EXPECT_EQ(scroll->scroll().y, 380);
}

TEST_F(ControlsTest, ScrollBarShowsOnlyWhenThereIsSomethingToScrollAndDrags) {
    auto* scroll = tree.root().emplace_child<ScrollContainer>();
    auto* content = add_box(*scroll, {100, 100});
    scroll->set_size({200, 200});
    EXPECT_FALSE(scroll->scroll_bar()->visible());
    // The content asks for 100 but is widened to the full view while there is no bar.
    EXPECT_EQ(content->size().x, 200);
    // Four views tall: the bar takes 12 px at the right, its grabber a quarter of the track.
    content->set_custom_minimum_size({100, 800});
    ScrollBar* bar = scroll->scroll_bar();
    ASSERT_TRUE(bar->visible());
    EXPECT_EQ(content->size().x, 200 - ScrollBar::WIDTH);
    EXPECT_EQ(bar->rect().position.x, 200 - ScrollBar::WIDTH);
    EXPECT_EQ(bar->grabber(), (std::pair<float, float>{0, 50}));
    // Take the grabber at its middle and drag it down by 75 px: half of the 150 px of travel.
    send(MouseButtonEvent{194, 25, 1, true});
    send(MouseMotionEvent{194, 100});
    send(MouseButtonEvent{194, 100, 1, false});
    EXPECT_EQ(scroll->scroll().y, 300);
    EXPECT_EQ(bar->grabber().first, 75);
    // The wheel moves the bar with it; no bar when it is turned off.
    send(MouseWheelEvent{50, 50, 0, 1});
    EXPECT_EQ(bar->value(), 300 - ScrollContainer::WHEEL_STEP);
    scroll->set_scroll_bar_enabled(false);
    EXPECT_FALSE(bar->visible());
    // Turning the bar off returns its 12 px to the content.
    EXPECT_EQ(content->size().x, 200);
}

TEST_F(ControlsTest, SeparatorsTakeTheirThicknessAcross) {
    auto* row = tree.root().emplace_child<BoxContainer>(false);
    row->set_separation(0);
    add_box(*row, {10, 30});
    auto* line = row->emplace_child<Separator>(true);
    add_box(*row, {10, 30});
    // The line is 2 px thick with 3 px of space on each side, 8 in all. The row is then 10 + 8 +
    // 10 = 28 wide, and the line stretches to its height of 30.
    line->set_thickness(2, 3);
    EXPECT_EQ(row->minimum_size(), (Vector2{28, 30}));
    EXPECT_EQ(line->rect().position.x, 10);
    EXPECT_EQ(line->size(), (Vector2{8, 30}));
}

TEST_F(ControlsTest, ShoulderButtonsSwitchTabs) {
    auto* tabs = tree.root().emplace_child<TabContainer>();
    auto* one = tabs->emplace_child<BoxContainer>(true, "One");
    auto* two = tabs->emplace_child<BoxContainer>(true, "Two");
    auto* b1 = add_button(*one, "b1");
    add_button(*two, "b2");
    tabs->set_current_tab(0);
    tabs->set_size({200, 200});
    EXPECT_TRUE(one->visible());
    EXPECT_FALSE(two->visible());
    // Puts the focus inside the tabs before the shoulder button is sent.
    b1->grab_focus();
    pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(tabs->current_tab(), 1);
    EXPECT_TRUE(two->visible());
    // The focused button was hidden with its page.
    EXPECT_EQ(gui->focused(), nullptr);
    // Stepping past the last tab wraps round to the first.
    tabs->step_tab(1);
    EXPECT_EQ(tabs->current_tab(), 0);
}

TEST_F(ControlsTest, FocusFramesShowForControllerAndKeysNotAfterClicks) {
    auto* a = add_button(tree.root(), "a");
    // Placed below a, so that the Down key and the D-pad have somewhere to move the focus.
    add_button(tree.root(), "b")->set_position({0, 40});
    click({10, 10});
    EXPECT_EQ(gui->focused(), a);
    // A click does give focus; it is only the frame that stays hidden until keys or the controller
    // are used.
    EXPECT_FALSE(gui->show_focus_frame());
    send(KeyEvent{SDLK_DOWN, 0, true});
    EXPECT_TRUE(gui->show_focus_frame());
    click({10, 10});
    EXPECT_FALSE(gui->show_focus_frame());
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_TRUE(gui->show_focus_frame());
}

// A themed panel in a tree, drawn offscreen.
class ControlsGolden : public testing::Offscreen {
protected:
    void start(int width, int height) {
        open(width, height);
        fonts = FontLibrary::open(FontLibrary::system_paths());
        ASSERT_TRUE(fonts);
        atlas.emplace(*renderer);
        auto theme = std::make_shared<Theme>();
        // The theme holds plain pointers to the fixture's fonts and atlas and does not keep them
        // alive, so the tree whose panel uses it must go first.
        theme->fonts = &*fonts;
        theme->atlas = &*atlas;
        theme->font_size = 14;
        tree.emplace();
        gui = tree->root().emplace_child<Gui>();
        panel = tree->root().emplace_child<PanelContainer>();
        panel->set_theme(theme);
        panel->set_position({10, 10});
    }
    Image frame() {
        renderer->clear({30, 30, 40, 255});
        Canvas canvas;
        canvas.draw(tree->root(), *renderer);
        // Pixels are read back after the whole tree is drawn. A failed read is recorded as a test
        // failure and yields an empty image.
        auto pixels = renderer->read_pixels();
        EXPECT_TRUE(pixels);
        return pixels ? *pixels : Image{};
    }
    void TearDown() override {
        // Users go before what they use: the tree draws through the theme's atlas and fonts, and
        // the atlas was made with the renderer, which the base class tears down last.
        tree.reset();
        atlas.reset();
        fonts.reset();
        Offscreen::TearDown();
    }

    // These are optional so that they can be built once a renderer exists and destroyed in a
    // chosen order instead of the order of declaration.
    std::optional<FontLibrary> fonts;
    std::optional<GlyphAtlas> atlas;
    std::optional<SceneTree> tree;
    Gui* gui = nullptr;
    PanelContainer* panel = nullptr;
};

TEST_F(ControlsGolden, PanelOfButtonsWithOneFocused) {
    start(220, 130);
    auto* column = panel->emplace_child<BoxContainer>(true);
    column->emplace_child<Label>("Pick one:");
    auto* row = column->emplace_child<BoxContainer>(false);
    row->emplace_child<Button>("Play");
    auto* focused = row->emplace_child<Button>("Options");
    auto* off = column->emplace_child<Button>("Quit");
    off->set_disabled(true);
    // Fixes the width and lets the height grow to the content. With the panel at 10, a width of
    // 200 leaves an equal border in the 220 px frame.
    panel->set_size({200, 0});
    focused->grab_focus();
    EXPECT_EQ(gui->focused(), focused);
    EXPECT_TRUE(testing::matches_ui_golden(frame(), "panel_of_buttons"));
}

TEST_F(ControlsGolden, FormControls) {
    start(240, 180);
    auto* column = panel->emplace_child<BoxContainer>(true);
    auto* name = column->emplace_child<LineEdit>();
    name->set_placeholder("Player name");
    auto* password = column->emplace_child<LineEdit>();
    password->set_secret(true);
    password->set_text("secret");
    auto* check = column->emplace_child<CheckBox>("Music");
    check->set_pressed(true);
    auto* slider = column->emplace_child<Slider>();
    slider->set_range(0, 10);
    // Seven tenths of the range, so the handle is drawn away from both ends and from the middle.
    slider->set_value(7);
    auto* bar = column->emplace_child<ProgressBar>();
    // Only the height is asked for; the width comes from the column.
    bar->set_custom_minimum_size({0, 10});
    bar->set_value(40);
    panel->set_size({220, 0});
    EXPECT_TRUE(testing::matches_ui_golden(frame(), "form_controls"));
}

}  // namespace
}  // namespace engine
