// The on-screen keyboard drawn offscreen: a controller player moves onto a
// name field, types with the d-pad and A, deletes with B and finishes with
// Start; the mouse clicks keys; a golden frame of the open keyboard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/media/golden.h"
#include "engine/media/ui/line_edit.h"
#include "game/ui/views/on_screen_keyboard_view.h"
#include "support/screen_test.h"

namespace game {
namespace {

using engine::Vector2;

class OnScreenKeyboardViews : public test_support::ScreenTest {
protected:
    void SetUp() override {
        open_screen(1280, 720, 28);
        open_tree();
        screen = tree->root().emplace_child<engine::Control>();
        screen->set_theme(theme);
        screen->set_size({1280, 720});
        screen->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
        name = screen->emplace_child<engine::LineEdit>("name");
        name->set_rect({340, 120}, {600, 64});
        name->set_max_length(12);
        name->set_focus_mode(engine::Control::FocusMode::ALL);
        name->set_text("Al");
        connections += name->text_changed.connect([this](const std::string& t) { announced.push_back(t); });
        attach_on_screen_keyboard(*name, *screen, [this] { return !input.mouse_is_active(); });
        frames(2);
    }
    void TearDown() override {
        connections = {};
        ScreenTest::TearDown();
    }

    void pad(int button) {
        send(engine::ControllerButtonEvent{0, button, true});
        send(engine::ControllerButtonEvent{0, button, false});
        frames(1);
    }
    // A button that moves nothing: the controller becomes the input in use.
    void use_controller() { pad(SDL_CONTROLLER_BUTTON_LEFTSTICK); }
    void click(Vector2 p) {
        send(engine::MouseMotionEvent{p.x, p.y});
        send(engine::MouseButtonEvent{p.x, p.y, 1, true});
        send(engine::MouseButtonEvent{p.x, p.y, 1, false});
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree->step(1.0 / 60);
    }
    engine::Image frame() { return render({34, 32, 52, 255}); }
    OnScreenKeyboardView* keyboard() { return find(tree->root()); }
    static OnScreenKeyboardView* find(engine::Node& node) {
        if (auto* view = dynamic_cast<OnScreenKeyboardView*>(&node)) return view;
        for (size_t i = 0; i < node.child_count(); ++i) {
            if (auto* found = find(*node.child(i))) return found;
        }
        return nullptr;
    }
    std::string focused_key() {
        auto* button = dynamic_cast<engine::Button*>(gui->focused());
        if (button == nullptr) return gui->focused() != nullptr ? "not a key: " + gui->focused()->name() : "nothing";
        return button->text();
    }

    engine::Control* screen = nullptr;
    engine::LineEdit* name = nullptr;
    std::vector<std::string> announced;
    engine::ConnectionList connections;
};

TEST_F(OnScreenKeyboardViews, AControllerPlayerTypesANameWithTheKeys) {
    // The mouse in use: taking the field's focus opens no keyboard.
    send(engine::MouseMotionEvent{10, 10});
    gui->set_focus(name);
    frames(1);
    EXPECT_EQ(keyboard(), nullptr);
    gui->set_focus(nullptr);

    // The controller in use: moving onto the field opens it, the focus on the first letter.
    use_controller();
    ASSERT_FALSE(input.mouse_is_active());
    gui->set_focus(name);
    frames(1);
    ASSERT_NE(keyboard(), nullptr);
    EXPECT_EQ(keyboard()->shown_text(), "Al");
    EXPECT_EQ(focused_key(), "q");

    // Right twice is "e"; A types it.
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused_key(), "e");
    pad(SDL_CONTROLLER_BUTTON_A);
    // X is shift for the next letter; down from "e" is "d".
    pad(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(focused_key(), "E");
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focused_key(), "D");
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(focused_key(), "d");
    // Y is a space, B deletes it again.
    pad(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(keyboard()->keyboard().text(), "AleD ");
    pad(SDL_CONTROLLER_BUTTON_B);
    frames(2);
    EXPECT_TRUE(engine::testing::matches_golden(frame(), "on_screen_keyboard"));
    // A click on a key types too.
    click(keyboard()->key_button(0, 4)->screen_center());
    EXPECT_EQ(keyboard()->keyboard().text(), "AleD5");

    // Nothing reached the field yet. Start hands the text over as if typed, and the focus goes back to it.
    EXPECT_EQ(name->text(), "Al");
    pad(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(name->text(), "AleD5");
    EXPECT_EQ(announced, std::vector<std::string>{"AleD5"});
    EXPECT_EQ(keyboard(), nullptr);
    EXPECT_EQ(gui->focused(), name);

    // A on the field opens it again; Back cancels and the field keeps its text.
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_NE(keyboard(), nullptr);
    pad(SDL_CONTROLLER_BUTTON_B);
    pad(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(keyboard(), nullptr);
    EXPECT_EQ(name->text(), "AleD5");
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(OnScreenKeyboardViews, APasswordFieldIsMaskedAndAPhysicalKeyboardTypesToo) {
    name->set_secret(true);
    name->set_text("");
    use_controller();
    gui->set_focus(name);
    frames(1);
    ASSERT_NE(keyboard(), nullptr);
    send(engine::TextInputEvent{"hunter2"});
    EXPECT_EQ(keyboard()->shown_text(), "-------");
    // The field's maximum holds on the keyboard.
    send(engine::TextInputEvent{"abcdefgh"});
    EXPECT_EQ(keyboard()->keyboard().text(), "hunter2abcde");
    send(engine::KeyEvent{SDLK_RETURN, 0, true});
    frames(1);
    EXPECT_EQ(name->text(), "hunter2abcde");
    EXPECT_EQ(keyboard(), nullptr);
}

}  // namespace
}  // namespace game
