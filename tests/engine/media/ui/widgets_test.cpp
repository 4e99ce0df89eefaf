// Text fields, sliders, toggles, option lists, bars and text labels, driven by
// input events through a scene tree, with fonts of round metrics.

#include <SDL.h>
#include <gtest/gtest.h>

#include <any>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/input.h"
#include "engine/media/ui/check_box.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/option_button.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/slider.h"
#include "fake_font.h"

namespace engine {
namespace {

// Each test gets a fresh tree with a Gui and, beside it, an 800 by 600 Control that carries the
// theme and holds the widgets. Tests act on widgets by sending events through the tree, then read
// the widget's state or the signals it emitted.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui = tree.root().emplace_child<Gui>(&input);
        screen = tree.root().emplace_child<Control>();
        // The screen spans the whole area, so it must not become a pointer target itself; only the
        // widgets placed on it should.
        screen->set_mouse_filter(Control::MouseFilter::IGNORE);
        auto theme = std::make_shared<Theme>();
        theme->fonts = &fonts;
        screen->set_theme(theme);
        screen->set_size({800, 600});
    }
    // Input takes the event before the tree does, so a widget that asks Input during dispatch
    // finds it up to date. The result is the dispatch's own: true when something in the tree took
    // the event.
    bool send(const InputEvent& event) {
        input.handle(event);
        return canvas.dispatch(tree.root(), event);
    }
    void type(const std::string& text) { send(TextInputEvent{text}); }
    // Sends a press without the release, and no text. A test that wants a typed letter must also
    // call type(), because the two arrive as separate events.
    void key(int k, uint16_t modifiers = 0) { send(KeyEvent{k, 0, true, false, modifiers}); }
    void pad(int button) {
        send(ControllerButtonEvent{0, button, true});
        send(ControllerButtonEvent{0, button, false});
    }

    // Declared before the tree so that it is destroyed after it: the theme set on the screen holds
    // a plain pointer to these fonts.
    testing::FakeFonts fonts;
    SceneTree tree;
    Canvas canvas;
    Input input;
    Gui* gui = nullptr;
    Control* screen = nullptr;
};

TEST_F(WidgetsTest, LineEditTypesWithinItsMaximumLength) {
    auto* edit = screen->emplace_child<LineEdit>();
    edit->set_max_length(5);
    std::vector<std::string> changes;
    auto connection = edit->text_changed.connect([&](const std::string& t) { changes.push_back(t); });
    type("abc");
    EXPECT_EQ(edit->text(), "");  // not focused: text goes nowhere
    edit->grab_focus();
    type("ab");
    // Seven characters would result, so only "cde" fits. The cut insertion still reports one
    // change, carrying the final text.
    type("cdefg");
    EXPECT_EQ(edit->text(), "abcde");
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abcde"}));
    // Characters, not bytes: a name of five CJK characters fits exactly.
    edit->set_text("");
    // Seven characters arrive and the first five stay. Those five take 15 bytes in UTF-8, so a
    // limit counted in bytes would cut the name after one character.
    type("名前です。長い");
    EXPECT_EQ(edit->text(), "名前です。");
    // The caret stands at the end after typing, so Backspace takes the full stop. Home then moves
    // it to the front, where Delete takes the first character.
    key(SDLK_BACKSPACE);
    key(SDLK_HOME);
    key(SDLK_DELETE);
    EXPECT_EQ(edit->text(), "前です");
    // Control characters are dropped.
    edit->set_text("");
    type("a\tb\x01");
    EXPECT_EQ(edit->text(), "ab");
    std::string submitted;
    auto s = edit->text_submitted.connect([&](const std::string& t) { submitted = t; });
    key(SDLK_RETURN);
    EXPECT_EQ(submitted, "ab");
}

TEST_F(WidgetsTest, ShortcutsStayQuietWhileTypingAndUnderAModal) {
    auto* reroll = screen->emplace_child<Button>("Reroll");
    reroll->set_shortcut({SDLK_r});
    int presses = 0;
    auto connection = reroll->pressed.connect([&] { ++presses; });
    auto* edit = screen->emplace_child<LineEdit>();
    edit->grab_focus();
    // One keystroke as the platform reports it: a key press, then its text. The press must not
    // fire the button's shortcut, and the letter must enter the field just once.
    key(SDLK_r);
    type("r");
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(edit->text(), "r");
    // Releases of typing keys stay in the field; Escape's does not.
    EXPECT_TRUE(send(KeyEvent{SDLK_BACKQUOTE, 0, false}));
    EXPECT_TRUE(send(KeyEvent{SDLK_r, 0, false}));
    EXPECT_FALSE(send(KeyEvent{SDLK_ESCAPE, 0, false}));
    edit->release_focus();
    key(SDLK_r);
    EXPECT_EQ(presses, 1);
    // The modal is a sibling of the button, not its parent, and silences the shortcut all the
    // same. Hiding it is enough to bring the shortcut back; it need not leave the tree.
    auto* modal = screen->emplace_child<ModalLayer>();
    key(SDLK_r);
    EXPECT_EQ(presses, 1);
    modal->hide();
    key(SDLK_r);
    EXPECT_EQ(presses, 2);
}

TEST_F(WidgetsTest, SecretFieldsMaskAndNeverCopyOut) {
    auto* edit = screen->emplace_child<LineEdit>();
    std::string clipboard = "pasted";
    // The field reaches the clipboard through these two callbacks, so a local string can stand for
    // it and show every write.
    edit->clipboard_get = [&] { return clipboard; };
    edit->clipboard_set = [&](const std::string& t) { clipboard = t; };
    edit->set_secret(true);
    edit->grab_focus();
    type("hunter2");
    EXPECT_EQ(edit->text(), "hunter2");
    EXPECT_EQ(edit->shown_text(), std::u32string(7, LineEdit::DEFAULT_SECRET));
    key(SDLK_a, KMOD_LCTRL);
    key(SDLK_c, KMOD_LCTRL);
    // Cutting is refused as a whole: with everything selected, the text must neither reach the
    // clipboard nor be deleted from the field.
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(clipboard, "pasted");
    EXPECT_EQ(edit->text(), "hunter2");
    // Plain fields copy, cut and paste (line breaks become spaces).
    edit->set_secret(false);
    key(SDLK_a, KMOD_LCTRL);
    key(SDLK_x, KMOD_LCTRL);
    EXPECT_EQ(clipboard, "hunter2");
    EXPECT_EQ(edit->text(), "");
    clipboard = "two\nlines";
    key(SDLK_v, KMOD_LCTRL);
    EXPECT_EQ(edit->text(), "two lines");
}

TEST_F(WidgetsTest, SliderSnapsToItsStepByKeysPadAndPointer) {
    auto* slider = screen->emplace_child<Slider>();
    slider->set_range(0, 10, 2);
    // The grabber is 14 wide and its centre travels from x = 7 to x = 207, so one pixel is worth
    // 0.05. Hence the 7 added to the pointer positions below.
    slider->set_rect({0, 0}, {214, 24});  // a 200 px track after the grabber
    std::vector<double> values;
    auto connection = slider->value_changed.connect([&](double v) { values.push_back(v); });
    slider->grab_focus();
    key(SDLK_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(values, (std::vector<double>{2, 4, 2}));
    // Dragging: the press jumps, motion follows even outside, release ends.
    send(MouseButtonEvent{7 + 100, 10, 1, true});
    EXPECT_EQ(slider->value(), 6);  // the middle is 5, snapped up to 6
    // 190 of 200 pixels is 9.5, which snaps to 10. The y of 300 is far below the 24 px slider, so
    // the drag must hold on to the pointer.
    send(MouseMotionEvent{7 + 190, 300});
    EXPECT_EQ(slider->value(), 10);
    send(MouseButtonEvent{7 + 190, 300, 1, false});
    // At x = 7 a drag still in progress would set 0; the value staying at 10 shows that the
    // release ended it.
    send(MouseMotionEvent{7, 10});
    EXPECT_EQ(slider->value(), 10);
    slider->set_value(-5);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(WidgetsTest, CheckBoxTogglesAndProgressBarClamps) {
    auto* check = screen->emplace_child<CheckBox>("Sound");
    check->set_position({0, 0});
    // Box 20 + gap 8 + "Sound" 50.
    EXPECT_EQ(check->size(), (Vector2{78, 20}));
    send(MouseButtonEvent{5, 5, 1, true});
    send(MouseButtonEvent{5, 5, 1, false});
    EXPECT_TRUE(check->button_pressed());
    check->set_pressed(false);
    EXPECT_FALSE(check->button_pressed());

    // Used outside any tree and without a theme, since the ratio depends on range and value alone:
    // (15 - 10) / (30 - 10) = 0.25.
    ProgressBar bar;
    bar.set_range(10, 30);
    bar.set_value(15);
    EXPECT_DOUBLE_EQ(bar.ratio(), 0.25);
    bar.set_value(100);
    EXPECT_DOUBLE_EQ(bar.ratio(), 1);
    // An empty range has a span of zero, so the ratio must be settled without dividing by it.
    bar.set_range(5, 5);
    EXPECT_DOUBLE_EQ(bar.ratio(), 0);
}

TEST_F(WidgetsTest, OptionButtonListOpensTakesTheControllerAndSelects) {
    auto* option = screen->emplace_child<OptionButton>();
    option->add_item("Low");
    option->add_item("High");
    option->set_position({100, 100});
    option->set_popup_area({0, 0}, {800, 600});
    EXPECT_EQ(option->selected(), 0);
    EXPECT_EQ(option->text(), "Low");
    std::vector<int> picked;
    auto connection = option->item_selected.connect([&](int i) { picked.push_back(i); });
    option->grab_focus();
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(option->is_open());
    // Focus is checked only after a frame has passed, here for the list taking it and below for
    // the button getting it back.
    tree.step(0.016);
    auto entries = option->popup_entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(gui->focused(), entries[0]);
    // The list sits just below the button.
    EXPECT_NEAR(entries[0]->screen_rect().position.y, 100 + option->size().y, 12);
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gui->focused(), entries[1]);
    pad(SDL_CONTROLLER_BUTTON_A);
    // One emission with the zero-based index of "High". Moving the focus down to it emitted
    // nothing; only the confirming press chose.
    EXPECT_EQ(picked, (std::vector<int>{1}));
    EXPECT_EQ(option->text(), "High");
    EXPECT_FALSE(option->is_open());
    tree.step(0.016);
    EXPECT_EQ(gui->focused(), option);
    // A click outside the list closes it without a choice.
    option->open();
    tree.step(0.016);
    send(MouseButtonEvent{700, 500, 1, true});
    send(MouseButtonEvent{700, 500, 1, false});
    EXPECT_FALSE(option->is_open());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(WidgetsTest, OptionListsOpenOnTheGuiLayerOutsideAnyClip) {
    auto* scroll = screen->emplace_child<ScrollContainer>();
    auto* option = scroll->emplace_child<OptionButton>();
    option->add_item("One");
    // The container is only 30 px high, so a list drawn inside it below the button would be
    // clipped away.
    scroll->set_rect({50, 50}, {100, 30});
    option->open();
    auto entries = option->popup_entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(gui->is_ancestor_of(entries[0]));
    EXPECT_NEAR(entries[0]->screen_rect().position.y, 50 + option->size().y, 12);
    // The Gui has no theme of its own: the entries are measured with the button's fonts.
    EXPECT_EQ(&entries[0]->theme(), &option->theme());
    EXPECT_GT(entries[0]->size().y, 0.0f);
    option->close();
}

TEST_F(WidgetsTest, RichTextLabelReportsLinkHoverAndClicks) {
    auto* label = screen->emplace_child<RichTextLabel>();
    label->set_markup("go [url=help]here[/url] now");
    label->set_position({10, 10});
    // "go " 25, "here" 25..65, " now" to 100; one line of 16.
    EXPECT_EQ(label->size(), (Vector2{100, 16}));
    std::vector<std::string> events;
    // The link's target travels as std::any holding a std::string; any other type would make
    // any_cast throw.
    auto name = [](const std::any& meta) { return std::any_cast<std::string>(meta); };
    ConnectionList connections;
    connections += label->meta_hover_started.connect([&](const std::any& m) { events.push_back("in " + name(m)); });
    connections += label->meta_hover_ended.connect([&](const std::any& m) { events.push_back("out " + name(m)); });
    connections += label->meta_clicked.connect([&](const std::any& m) { events.push_back("click " + name(m)); });
    // Less the label's offset of 10, x = 15 is 5, over "go"; 45 is 35, inside the link; 90 is 80,
    // over "now". Only crossings of the link's edges are reported, and the click comes with the
    // press, as no release is sent.
    send(MouseMotionEvent{15, 15});
    send(MouseMotionEvent{45, 15});
    send(MouseButtonEvent{45, 15, 1, true});
    send(MouseMotionEvent{90, 15});
    send(MouseMotionEvent{45, 15});
    send(MouseMotionEvent{400, 400});
    EXPECT_EQ(events, (std::vector<std::string>{"in help", "click help", "out help", "in help", "out help"}));
}

TEST_F(WidgetsTest, WrappedLabelsFitTheirHeightToTheWidth) {
    auto* label = screen->emplace_child<RichTextLabel>();
    label->set_wrap(true);
    label->set_fit_content(true);
    label->set_markup("aaa bbb ccc");
    // Words are 30 wide and a space 5, so two words need 65 and miss the 64 by one. That makes
    // three lines of 16, and the height of 0 given here is raised to 48.
    label->set_size({64, 0});
    EXPECT_EQ(label->size().y, 48);
    label->set_size({200, 0});
    EXPECT_EQ(label->minimum_size().y, 16);
    // Measuring takes its own width and ignores the current 200. The 30 is the widest line,
    // without the space at the break.
    EXPECT_EQ(label->measure(64), (Vector2{30, 48}));
}

TEST_F(WidgetsTest, LabelsMeasureAgainWithANewTheme) {
    // The theme is later set on this parent, so the label has to notice a change it only inherits.
    auto* box = screen->emplace_child<Control>();
    auto* label = box->emplace_child<Label>("abc");
    EXPECT_EQ(label->minimum_size(), (Vector2{30, 16}));
    // A font twice as wide: the label grows.
    class WideFonts : public FontSource {
    public:
        const Font& get(bool, int) const override { return _font; }

    private:
        // Only the advance differs from the usual fake font, so the width doubles from 30 to 60
        // while the line height stays 16.
        class Wide : public testing::FakeFont {
        public:
            float advance(char32_t) const override { return 20; }
        } _font;
    };
    WideFonts wide;
    auto theme = std::make_shared<Theme>();
    theme->fonts = &wide;
    box->set_theme(theme);
    EXPECT_EQ(label->minimum_size(), (Vector2{60, 16}));
    EXPECT_EQ(label->size(), (Vector2{60, 16}));
}

TEST_F(WidgetsTest, LabelsShowMarkupAsText) {
    auto* label = screen->emplace_child<Label>("[b]Boss[/b]");
    // All 11 characters count at 10 each, giving the width of 110 below; read as markup, only the
    // four of "Boss" would remain.
    EXPECT_EQ(label->rich_text().plain_text(), "[b]Boss[/b]");
    EXPECT_FALSE(label->rich_text().items()[0].style.bold);
    EXPECT_EQ(label->size().x, 110);
}

}  // namespace
}  // namespace engine
