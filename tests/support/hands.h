#pragma once
// How a player reaches the shipped game: by mouse, every press a click at the
// control's place on screen, or by controller, the pad's arrows walked to the
// control and A pressed. A test is run once with each pair of hands.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/media/input.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/option_button.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/slider.h"
#include "engine/media/ui/tab_container.h"
#include "support/shipped_game.h"

namespace test_support {

class Hands {
public:
    virtual ~Hands() = default;
    virtual bool is_mouse() const = 0;
    virtual void press(ShippedGame& g, engine::Control& control) = 0;
    // A thing carried from one place to another: dragged, or picked and put down.
    virtual void carry(ShippedGame& g, engine::Control& from, engine::Control& to) = 0;
    // Adds text at the end of the field, typed on the keyboard (beside the pad: the desktop has
    // no on-screen keyboard) once the field is clicked into or reached.
    void type_into(ShippedGame& g, engine::LineEdit& field, const std::string& text) {
        reach(g, field);
        if (::testing::Test::HasFatalFailure()) return;
        g.loop().push_event(engine::KeyEvent{SDLK_END, SDL_SCANCODE_END, true});
        g.frames(1);
        g.type(text);
    }
    // Brings the pointer (and so its tooltip) or the focus onto the control.
    virtual void point_at(ShippedGame& g, engine::Control& control) = 0;
    // Leaves a screen or a pop-up: its button, or B.
    virtual void back(ShippedGame& g, engine::Control& button) = 0;
    // Shows the tab one step to the right of the current one.
    virtual void next_tab(ShippedGame& g, engine::TabContainer& tabs) = 0;
    // Brings the control into the list's view, as a player scrolls to it.
    virtual void reveal(ShippedGame& g, engine::ScrollContainer& list, engine::Control& control) = 0;
    // Moves a slider in the list down (negative) or up by about `steps` of the controller's step.
    virtual void slide(ShippedGame& g, engine::ScrollContainer& list, engine::Slider& slider, int steps) = 0;
    void choose(ShippedGame& g, engine::OptionButton& options, size_t index) {
        press(g, options);
        ASSERT_TRUE(options.is_open());
        press(g, *options.popup_entries().at(index));
    }

protected:
    // Where typing goes next: the field clicked into, or reached.
    virtual void reach(ShippedGame& g, engine::LineEdit& field) = 0;
};

class Mouse : public Hands {
public:
    bool is_mouse() const override { return true; }
    void press(ShippedGame& g, engine::Control& control) override { g.click(control.screen_center()); }
    void carry(ShippedGame& g, engine::Control& from, engine::Control& to) override {
        g.drag(from.screen_center(), to.screen_center());
    }
    void point_at(ShippedGame& g, engine::Control& control) override { g.move(control.screen_center()); }
    void back(ShippedGame& g, engine::Control& button) override { press(g, button); }
    void next_tab(ShippedGame& g, engine::TabContainer& tabs) override {
        const engine::TextRect header = tabs.tab_rect(tabs.current_tab() + 1);
        g.click(tabs.screen_rect().position + header.position + header.size * 0.5f);
    }
    // The wheel over the list until the control lies wholly inside it.
    void reveal(ShippedGame& g, engine::ScrollContainer& list, engine::Control& control) override {
        for (int i = 0; i < 40; ++i) {
            const engine::TextRect seen = list.screen_rect();
            const engine::TextRect rect = control.screen_rect();
            const float top = rect.position.y;
            const float bottom = rect.position.y + rect.size.y;
            if (top >= seen.position.y && bottom <= seen.position.y + seen.size.y) return;
            const engine::Vector2 at = list.screen_center();
            g.move(at);
            g.loop().push_event(engine::MouseWheelEvent{at.x, at.y, 0, top < seen.position.y ? 1.0f : -1.0f});
            g.frames(2);
        }
    }
    // A click on the track puts the grabber there.
    void slide(ShippedGame& g, engine::ScrollContainer& list, engine::Slider& slider, int steps) override {
        reveal(g, list, slider);
        const double span = slider.max_value() - slider.min_value();
        const double target = std::clamp(slider.value() + steps * span / 10, slider.min_value(), slider.max_value());
        const engine::TextRect rect = slider.screen_rect();
        const float grab = engine::Slider::GRABBER_WIDTH / 2;
        const float x = rect.position.x + grab + float((target - slider.min_value()) / span) * (rect.size.x - 2 * grab);
        g.click({x, rect.position.y + rect.size.y / 2});
    }

protected:
    void reach(ShippedGame& g, engine::LineEdit& field) override { g.click(field.screen_center()); }
};

class Controller : public Hands {
public:
    bool is_mouse() const override { return false; }
    void press(ShippedGame& g, engine::Control& control) override {
        ASSERT_TRUE(g.focus(control)) << "the pad's arrows do not reach " << control.name() << " from "
                                      << (g.focused() ? g.focused()->name() : std::string("nothing"));
        g.pad(SDL_CONTROLLER_BUTTON_A);
    }
    void carry(ShippedGame& g, engine::Control& from, engine::Control& to) override {
        press(g, from);
        press(g, to);
    }
    void point_at(ShippedGame& g, engine::Control& control) override {
        ASSERT_TRUE(g.focus(control)) << "the pad's arrows do not reach " << control.name();
    }
    void back(ShippedGame& g, engine::Control&) override { g.pad(SDL_CONTROLLER_BUTTON_B); }
    // The right shoulder, and every other time the right trigger pulled past its threshold and let go.
    void next_tab(ShippedGame& g, engine::TabContainer&) override {
        if (_tab_steps++ % 2 == 0) {
            g.pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
            return;
        }
        for (float pulled : {0.5f, 0.9f, 1.0f}) {
            g.loop().push_event(engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, pulled});
            g.frames(1);
        }
        g.loop().push_event(engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f});
        g.frames(2);
    }
    // The list keeps the focused control in view.
    void reveal(ShippedGame& g, engine::ScrollContainer&, engine::Control& control) override { point_at(g, control); }
    void slide(ShippedGame& g, engine::ScrollContainer& list, engine::Slider& slider, int steps) override {
        reveal(g, list, slider);
        for (int i = 0; i < std::abs(steps); ++i)
            g.pad(steps < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    }

protected:
    void reach(ShippedGame& g, engine::LineEdit& field) override { point_at(g, field); }

private:
    int _tab_steps = 0;
};

// Typed into the field a pop-up focuses as it opens (the mouse clicks into it first), then confirmed.
inline void fill_in(ShippedGame& g, Hands& hands, engine::LineEdit& field, engine::Control& okay,
                    const std::string& text) {
    if (hands.is_mouse()) {
        g.click(field.screen_center());
    } else {
        EXPECT_EQ(g.focused(), &field) << "the pop-up does not focus its field";
    }
    g.type(text);
    hands.press(g, okay);
}

// A test's parameter: the hands it is played with, named for the test's name.
struct Way {
    const char* name;
    std::function<std::unique_ptr<Hands>()> hands;
};

// Both ways, for INSTANTIATE_TEST_SUITE_P(Ways, Suite, both_ways(), way_name).
inline auto both_ways() {
    return ::testing::Values(Way{"Mouse", [] { return std::make_unique<Mouse>(); }},
                             Way{"Controller", [] { return std::make_unique<Controller>(); }});
}
inline std::string way_name(const ::testing::TestParamInfo<Way>& info) {
    return info.param.name;
}
// Test listings name the way rather than show its bytes.
inline void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

}  // namespace test_support
