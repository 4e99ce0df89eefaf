#pragma once
// What takes a click is what is seen. For a tree as it stands, a pointer at
// a button's centre must reach that button exactly when the button is what
// the frame shows there; and an open overlay must be drawn over by nothing.
// A part of the drawing order is drawn alone over two plain backgrounds: it
// draws at a point when the pixel there is not the background on either. A
// control (its subtree included) shows at a point where it draws; it is on
// top there when nothing drawn after it draws there too.
//
//     test_support::TopCheck check(tree.root(), canvas, *renderer, *gui, [&](auto& e) { send(e); });
//     EXPECT_TRUE(check.buttons_reach_what_is_seen());
//     EXPECT_TRUE(check.nothing_covers(*pause_menu->dialog().panel));

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/node.h"
#include "engine/media/canvas.h"
#include "engine/media/canvas_item.h"
#include "engine/media/input_event.h"
#include "engine/media/renderer.h"
#include "engine/media/ui/base_button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/gui.h"

namespace test_support {

class TopCheck {
public:
    using Send = std::function<void(const engine::InputEvent&)>;

    TopCheck(engine::Node& root, engine::Canvas& canvas, engine::Renderer& renderer, engine::Gui& gui, Send send)
        : _root(root), _canvas(canvas), _renderer(renderer), _gui(gui), _send(std::move(send)) {}

    // Every shown button whose centre is on the screen: a pointer there that it
    // takes finds nothing drawn over it, and where it is seen on top it takes the pointer.
    ::testing::AssertionResult buttons_reach_what_is_seen() {
        const std::vector<engine::CanvasItem*> order = _canvas.draw_order(_root);
        std::string faults;
        int checked = 0;
        for (engine::CanvasItem* item : order) {
            auto* button = dynamic_cast<engine::BaseButton*>(item);
            if (!button || !button->is_visible_in_tree()) continue;
            const engine::Vector2 centre = button->screen_center();
            if (!_on_screen(centre)) continue;
            const Seen seen = _seen(order, *button, centre);
            const engine::Control* target = _pointer_target(centre);
            const bool reached = target && (target == button || button->is_ancestor_of(target));
            // Taking the pointer, it must be on top there; seen on top, it must take the pointer.
            if (reached && !seen.on_top) {
                faults += "\n  " + _name(*button) + " takes the pointer under " + _top_name(order, centre);
            } else if (!reached && seen.shows && seen.on_top) {
                faults += "\n  " + _name(*button) + " is seen on top but the pointer goes to " +
                          (target ? _name(*target) : std::string("nothing"));
            }
            ++checked;
        }
        _restore_pointer();
        if (checked == 0) return ::testing::AssertionFailure() << "no button of the screen shows";
        if (!faults.empty()) return ::testing::AssertionFailure() << faults;
        return ::testing::AssertionSuccess();
    }

    // At points of a grid over the control, wherever it (with its subtree) shows,
    // nothing drawn after it draws there too.
    ::testing::AssertionResult nothing_covers(const engine::Control& control, int grid = 9) {
        return _over_grid(control, grid, true);
    }

    // At points of a grid over the control, wherever it shows, something drawn after it draws
    // there too: it lies all over under a shade or a panel.
    ::testing::AssertionResult covered_all_over(const engine::Control& control, int grid = 5) {
        return _over_grid(control, grid, false);
    }

    // At points of a grid over the control, its own drawing is the same over either background:
    // nothing under it shows through.
    ::testing::AssertionResult opaque_all_over(const engine::Control& control, int grid = 9) {
        const std::vector<engine::CanvasItem*> order = _canvas.draw_order(_root);
        const auto [first, last] = _span(order, control);
        std::string faults;
        _each_point(control.screen_rect(), grid, [&](engine::Vector2 at) {
            const engine::Color8 a = _alone(first, last, at, BACKGROUNDS[0]);
            const engine::Color8 b = _alone(first, last, at, BACKGROUNDS[1]);
            if (a.r != b.r || a.g != b.g || a.b != b.b)
                faults += "\n  at (" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) +
                          ") what lies under " + _name(control) + " shows through";
        });
        if (!faults.empty()) return ::testing::AssertionFailure() << faults;
        return ::testing::AssertionSuccess();
    }

private:
    struct Seen {
        bool shows = false;   // its own drawing shows at the point
        bool on_top = false;  // nothing drawn after it draws there
    };

    static constexpr SDL_Color BACKGROUNDS[2] = {{255, 0, 255, 255}, {0, 255, 0, 255}};

    // Whether the items [begin, end) of the drawing order, drawn alone, draw at the point.
    bool _draws(size_t begin, size_t end, engine::Vector2 at) {
        if (begin >= end) return false;
        for (const SDL_Color& background : BACKGROUNDS) {
            _renderer.clear(background);
            _canvas.draw_range(_root, _renderer, begin, end);
            auto pixels = _renderer.read_pixels();
            if (!pixels) continue;
            const engine::Color8 c = _pixel(*pixels, at);
            if (c.r != background.r || c.g != background.g || c.b != background.b) return true;
        }
        return false;
    }
    // The pixel at the point with the items [begin, end) drawn alone over the background.
    engine::Color8 _alone(size_t begin, size_t end, engine::Vector2 at, const SDL_Color& background) {
        _renderer.clear(background);
        if (begin < end) _canvas.draw_range(_root, _renderer, begin, end);
        auto pixels = _renderer.read_pixels();
        if (!pixels) return {background.r, background.g, background.b, background.a};
        return _pixel(*pixels, at);
    }
    // The centres of a grid's cells over the rectangle that are on the screen.
    template <typename Visit>
    void _each_point(const engine::TextRect& rect, int grid, Visit visit) const {
        for (int gy = 0; gy < grid; ++gy) {
            for (int gx = 0; gx < grid; ++gx) {
                const engine::Vector2 at{rect.position.x + rect.size.x * (gx + 0.5f) / grid,
                                         rect.position.y + rect.size.y * (gy + 0.5f) / grid};
                if (_on_screen(at)) visit(at);
            }
        }
    }
    // At each grid point where the control shows it must be on top (`on_top`), or under something.
    ::testing::AssertionResult _over_grid(const engine::Control& control, int grid, bool on_top) {
        const std::vector<engine::CanvasItem*> order = _canvas.draw_order(_root);
        int shown = 0;
        std::string faults;
        _each_point(control.screen_rect(), grid, [&](engine::Vector2 at) {
            const Seen seen = _seen(order, control, at);
            if (!seen.shows) return;
            ++shown;
            if (seen.on_top != on_top)
                faults += "\n  at (" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ") " +
                          (on_top ? _top_name(order, at) + " is drawn over " : std::string("nothing covers ")) +
                          _name(control);
        });
        if (shown == 0) return ::testing::AssertionFailure() << _name(control) << " shows nowhere";
        if (!faults.empty()) return ::testing::AssertionFailure() << faults;
        return ::testing::AssertionSuccess();
    }
    engine::Color8 _pixel(const engine::Image& image, engine::Vector2 at) const {
        const int x = std::clamp(int(at.x * image.width() / _renderer.logical_width()), 0, image.width() - 1);
        const int y = std::clamp(int(at.y * image.height() / _renderer.logical_height()), 0, image.height() - 1);
        return image.get_pixel(x, y);
    }
    bool _on_screen(engine::Vector2 at) const {
        return at.x >= 0 && at.y >= 0 && at.x < _renderer.logical_width() && at.y < _renderer.logical_height();
    }

    // Where in the drawing order the item's own drawing starts and ends (its subtree included).
    static std::pair<size_t, size_t> _span(const std::vector<engine::CanvasItem*>& order, const engine::Node& item) {
        size_t first = order.size(), last = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == &item || item.is_ancestor_of(order[i])) {
                first = std::min(first, i);
                last = i + 1;
            }
        }
        return {first, last};
    }
    Seen _seen(const std::vector<engine::CanvasItem*>& order, const engine::Node& item, engine::Vector2 at) {
        const auto [first, last] = _span(order, item);
        if (first >= last) return {};
        return {_draws(first, last, at), !_draws(last, order.size(), at)};
    }
    // The last item that draws at the point: what is seen there.
    std::string _top_name(const std::vector<engine::CanvasItem*>& order, engine::Vector2 at) {
        for (size_t i = order.size(); i > 0; --i) {
            if (_draws(i - 1, i, at)) return _name(*order[i - 1]);
        }
        return "the background";
    }
    // The control that the pointer there takes: the one that claims the hover.
    const engine::Control* _pointer_target(engine::Vector2 at) {
        _gui.set_hovered(nullptr);
        _send(engine::MouseMotionEvent{at.x, at.y});
        return _gui.hovered();
    }
    void _restore_pointer() {
        _gui.set_hovered(nullptr);
        _send(engine::MouseMotionEvent{-1, -1});
    }
    static std::string _name(const engine::Node& node) {
        std::string path = node.name().empty() ? "(unnamed)" : std::string(node.name());
        if (const engine::Node* parent = node.parent(); parent && !parent->name().empty())
            path = std::string(parent->name()) + "/" + path;
        return path;
    }

    engine::Node& _root;
    engine::Canvas& _canvas;
    engine::Renderer& _renderer;
    engine::Gui& _gui;
    Send _send;
};

}  // namespace test_support
