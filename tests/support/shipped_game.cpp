/*
 * Builds the game's services and then the app over one scene tree, and plays it by pushing input
 * events into the main loop and running frames that handle them. The input methods build on
 * frames(), while look() runs a frame of its own so that it can capture the picture into `frame`.
 * focus() steers with pad() along the way that first_arrow() finds. shown_fraction() compares a
 * node drawn now with the captured `frame`, so call look() after a change.
 */
#include "support/shipped_game.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/build_features.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "support/build_paths.h"

namespace test_support {

namespace {

// Drawn at the frame's size; a frame smaller than the game's screen shows all of it, shrunk.
std::optional<engine::Renderer> offscreen_renderer(int width, int height) {
    auto made = engine::Renderer::create_offscreen(width, height);
    if (made && (width != engine::Renderer::LOGICAL_WIDTH || height != engine::Renderer::LOGICAL_HEIGHT))
        made->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
    return made;
}

}  // namespace

ShippedGame::ShippedGame(const Setup& setup) : renderer(offscreen_renderer(setup.width, setup.height)) {
    const std::filesystem::path source(test_support::SOURCE_DIR);
    game::Services::Options options;
    options.data_dir = setup.data;
    options.content_dir = setup.content.empty() ? source / "content" : setup.content;
    options.assets_dir = source / "assets";
    options.features = game::BuildFeatures::from_build();
    options.seed = setup.seed;
    options.print = [](std::string_view) {};
    // Called after the defaults are filled in, so that it can replace them, and before the options
    // are moved into the services.
    if (setup.adjust) setup.adjust(options);
    services.emplace(tree, std::move(options));
    services->start();
    if (setup.done_first_run) {
        game::TutorialManager& tutorials = services->tutorial_manager();
        tutorials.has_finished_tutorial = true;
        tutorials.save_to_file();
    }
    if (setup.started) setup.started(*services);
    app.emplace(tree, *services, *renderer, clock, game::GameApp::Options{});
}

ShippedGame::ShippedGame(const std::filesystem::path& data, uint64_t seed, const std::filesystem::path& content,
                         const std::function<void(game::Services::Options&)>& adjust, bool done_first_run)
    : ShippedGame(
          Setup{.data = data, .seed = seed, .content = content, .adjust = adjust, .done_first_run = done_first_run}) {}

ShippedGame::~ShippedGame() {
    // The app is built from the services and the tree, so it goes first; the services follow while
    // the tree still exists.
    app.reset();
    services.reset();
}

void ShippedGame::frames(int count) {
    for (int i = 0; i < count; ++i) {
        loop().run_frame();
        if (beside) beside();
    }
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and a `max_frames` of 0 is a plain test.
bool ShippedGame::until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        frames(1);
    }
    return done();
}

// The reference returned is to `frame`, so the next look() replaces the picture behind it; copy
// the image to compare two moments.
const engine::Image& ShippedGame::look() {
    std::optional<engine::Image> capture;
    loop().run_frame(&capture);
    if (beside) beside();
    frame = std::move(capture);
    if (const char* folder = std::getenv("NINEFOLD_FIRST_RUN_FRAMES"))
        frame->save_png((std::filesystem::path(folder) / ("frame_" + std::to_string(++looks) + ".png")).string());
    return *frame;
}

void ShippedGame::move(engine::Vector2 at) {
    loop().push_event(engine::MouseMotionEvent{at.x, at.y});
    frames(1);
}

void ShippedGame::click(engine::Vector2 at) {
    move(at);
    loop().push_event(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, true});
    frames(1);
    loop().push_event(engine::MouseButtonEvent{at.x, at.y, SDL_BUTTON_LEFT, false});
    frames(2);
}

void ShippedGame::drag(engine::Vector2 from, engine::Vector2 to, const std::function<void()>& halfway) {
    move(from);
    loop().push_event(engine::MouseButtonEvent{from.x, from.y, SDL_BUTTON_LEFT, true});
    frames(1);
    for (int i = 1; i <= 6; ++i) {
        // The float divisor keeps the fractions: from x 0 to x 60 the pointer stops at 10, 20, 30
        // and so on, and `halfway` runs at 30.
        move(from + (to - from) * (i / 6.0f));
        if (i == 3 && halfway) halfway();
    }
    loop().push_event(engine::MouseButtonEvent{to.x, to.y, SDL_BUTTON_LEFT, false});
    frames(2);
}

void ShippedGame::type(const std::string& text) {
    loop().push_event(engine::TextInputEvent{text});
    frames(1);
}

void ShippedGame::pad(int button) {
    loop().push_event(engine::ControllerButtonEvent{0, button, true});
    frames(1);
    loop().push_event(engine::ControllerButtonEvent{0, button, false});
    frames(2);
}

bool ShippedGame::focus(const engine::Control& target) {
    using Direction = engine::Gui::Direction;
    // The way is worked out again from the control that really has the focus after a press, so one
    // that lands elsewhere is corrected. The bound of 40 ends a navigation that goes in circles.
    for (int press = 0; press < 40; ++press) {
        if (!focused()) pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        engine::Control* now = focused();
        if (!now) return false;
        if (now == &target) return true;
        const std::optional<Direction> arrow = first_arrow(*now, target);
        if (!arrow) return false;
        pad(*arrow == Direction::LEFT    ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
            : *arrow == Direction::UP    ? SDL_CONTROLLER_BUTTON_DPAD_UP
            : *arrow == Direction::RIGHT ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                                         : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    return focused() == &target;
}

std::optional<engine::Gui::Direction> ShippedGame::first_arrow(engine::Control& from, const engine::Control& target) {
    using Direction = engine::Gui::Direction;
    struct Step {
        engine::Control* control;
        Direction first;
    };
    // Both the queue of the search and the set of controls already met. The start's direction is a
    // filler, since its neighbours take their own arrow. With the target to the right and then
    // down, the right neighbour is queued with RIGHT and hands RIGHT on as the answer. The start
    // counts as met, so asking for it as the target gives nullopt.
    std::vector<Step> seen = {{&from, Direction::DOWN}};
    // By index, because push_back may move the vector's storage.
    for (size_t i = 0; i < seen.size(); ++i) {
        for (Direction arrow : {Direction::LEFT, Direction::UP, Direction::RIGHT, Direction::DOWN}) {
            engine::Control* next = app->gui().find_neighbor(*seen[i].control, arrow);
            if (!next || std::any_of(seen.begin(), seen.end(), [&](const Step& s) { return s.control == next; }))
                continue;
            const Direction first = i == 0 ? arrow : seen[i].first;
            if (next == &target) return first;
            seen.push_back({next, first});
        }
    }
    return std::nullopt;
}

double ShippedGame::shown_fraction(const engine::Node& node) {
    if (!frame) look();
    auto alone = [&](uint8_t shade) {
        renderer->clear({shade, shade, shade, 255});
        loop().canvas().draw_only(tree.root(), node, *renderer);
        return *renderer->read_pixels();
    };
    const engine::Image black = alone(0);
    const engine::Image white = alone(255);
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < frame->height(); ++y) {
        for (int x = 0; x < frame->width(); ++x) {
            const auto b = black.get_pixel(x, y);
            const auto w = white.get_pixel(x, y);
            // A pixel the node leaves alone differs by 255 here, and one drawn half transparent by
            // about 127, so both stay out of the count.
            if (std::abs(int(b.r) - int(w.r)) > 2 || std::abs(int(b.g) - int(w.g)) > 2 ||
                std::abs(int(b.b) - int(w.b)) > 2)
                continue;
            ++opaque;
            const auto f = frame->get_pixel(x, y);
            same += std::abs(int(f.r) - int(b.r)) <= 8 && std::abs(int(f.g) - int(b.g)) <= 8 &&
                    std::abs(int(f.b) - int(b.b)) <= 8;
        }
    }
    // A node with no opaque pixel has nothing to compare and counts as not shown.
    return opaque == 0 ? 0.0 : double(same) / opaque;
}

}  // namespace test_support
