#pragma once
// Changes the screen, by default through black: fade out in 0.5 s, swap the
// scene while the platform layer is told that loading runs, fade in in 0.5 s.
// It runs on while the game is paused. Each change has its own overlay under
// the root, and the change belongs to this service, not to the caller: the
// caller is usually part of the scene being replaced.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/task_list.h"
#include "game/run/fade_overlay.h"

namespace game {

class SceneTransition {
public:
    static constexpr double FADE_SECONDS = 0.5;

    // Builds the scene shown at a location ("main_menu", "shop", ...); null when there is none.
    using SceneFactory = std::function<std::unique_ptr<engine::Node>(std::string_view location)>;
    using OverlayFactory = std::function<std::unique_ptr<FadeOverlay>()>;

    struct Options {
        SceneFactory make_scene;
        // The drawn overlay of the screens; a bare FadeOverlay when empty.
        OverlayFactory make_overlay;
        // The platform layer's loading phase (the web portal wants to know).
        std::function<void()> loading_started;
        std::function<void()> loading_finished;
    };

    SceneTransition(engine::SceneTree& tree, Options options);

    // Starts the change at once; the task, if awaited, ends when the change has
    // finished, with whether the scene was found. The change goes on when the
    // task is dropped or its owner is freed.
    engine::Task<bool> change_scene(std::string location, bool fade = true);

    // The screens register the scenes once they exist (after the services).
    void set_scene_factory(SceneFactory make_scene) { _options.make_scene = std::move(make_scene); }
    void set_overlay_factory(OverlayFactory make_overlay) { _options.make_overlay = std::move(make_overlay); }

    // The scene shown now, null before the first change.
    engine::Node* current_scene() const { return _current.get(); }
    // Changes started and not finished.
    size_t changes_running() const { return _tasks.size(); }

    engine::Signal<> scene_change_started;
    engine::Signal<> scene_change_finished;

private:
    struct Change;

    engine::Task<> run(std::string location, bool fade, std::shared_ptr<Change> change);
    engine::Task<> fade_to(FadeOverlay& overlay, float alpha);
    // Frees the current scene and, once it has left (at the next frame), adds the new one in its place.
    engine::Task<bool> swap_scene(std::string location);
    static engine::Task<bool> wait_for(std::shared_ptr<Change> change);

    engine::SceneTree& _tree;
    Options _options;
    engine::Handle<engine::Node> _current;
    engine::TaskList _tasks;
};

}  // namespace game
