/*
 * Builds the game's screens on demand and keeps track of the three that count as game scenes.
 * go_to() asks the scene transition for a change, the transition calls back into _make() with the
 * location, and _make() runs the factory, records a shop, battle or main menu in _live and
 * announces the node before handing it over. The lookups all read _live and answer null for a
 * screen that is gone. The fade is a separate overlay that the transition gets from its own
 * factory.
 */
#include "game/run/views/game_scenes.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/media/canvas_item.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/draw_context.h"
#include "engine/media/renderer.h"
#include "game/run/game_manager.h"
#include "game/ui/views/overlay_layer.h"

namespace game {

GameScenes::GameScenes(SceneTransition& transition, GameManager& game) : _transition(transition), _game(game) {
    _transition.set_scene_factory([this](std::string_view location) { return _make(location); });
    _transition.set_overlay_factory([] { return std::make_unique<FadeOverlayView>(); });
    _game.run().set_scenes(this);
}

// Both factories are cleared because the scene factory captures this; a later scene change would
// otherwise call into a destroyed object.
GameScenes::~GameScenes() {
    _transition.set_scene_factory({});
    _transition.set_overlay_factory({});
    if (_game.run().scenes() == this) _game.run().set_scenes(nullptr);
}

void GameScenes::add_scene(std::string_view location, Factory factory) {
    _factories.insert_or_assign(std::string(location), std::move(factory));
}

void GameScenes::go_to(std::string_view location, bool fade) {
    if (!has_scene(location)) {
        engine::log::error("scene", "There is no scene \"{}\"", location);
        return;
    }
    // The change runs on in the transition service when the task is dropped here.
    (void)_transition.change_scene(std::string(location), fade);
}

namespace {

std::optional<GameManager::GameScene> kind_of(std::string_view location) {
    if (location == GameScenes::SHOP) return GameManager::GameScene::SHOP;
    if (location == GameScenes::BATTLE) return GameManager::GameScene::BATTLE;
    if (location == GameScenes::MAIN_MENU) return GameManager::GameScene::MAIN_MENU;
    return std::nullopt;
}

}  // namespace

std::unique_ptr<engine::Node> GameScenes::_make(std::string_view location) {
    auto found = _factories.find(location);
    if (found == _factories.end() || !found->second) return nullptr;
    std::unique_ptr<engine::Node> node = found->second();
    if (!node) return nullptr;
    mark_screen(*node);
    // Other locations skip this and leave game_scene at the last of the three. A node that is not
    // a GameSceneObject is recorded with a null object, so scene() gives null for it even while it
    // lives.
    if (const auto kind = kind_of(location)) {
        // The scene announces itself: the run's scene name and its live reference.
        _live[static_cast<size_t>(*kind)] =
            Live{engine::Handle<engine::Node>(node.get()), dynamic_cast<GameSceneObject*>(node.get())};
        _game.game_scene = *kind;
    }
    scene_made.emit(*node);
    return node;
}

GameSceneObject* GameScenes::scene(GameManager::GameScene kind) const {
    const Live& live = _live[static_cast<size_t>(kind)];
    // object is a plain pointer that would dangle once the scene is freed, so the handle is
    // checked first.
    return live.node ? live.object : nullptr;
}

GameSceneObject* GameScenes::get_active_game_scene() const {
    return scene(_game.game_scene);
}

engine::Node* GameScenes::get_canvas_layer_from_scene(GameSceneObject* object) const {
    if (object == nullptr) return nullptr;
    for (const Live& live : _live) {
        // The pointer is only compared until a live entry matches, so a stale one is never
        // followed.
        if (live.node && live.object == object) return object->canvas_layer();
    }
    return nullptr;
}

engine::Node* GameScenes::hud() const {
    GameSceneObject* active = get_active_game_scene();
    return active ? active->heads_up_display() : nullptr;
}

namespace {

class FadeRect : public engine::CanvasItem {
public:
    explicit FadeRect(const FadeOverlay& overlay) : engine::CanvasItem("fade"), _overlay(overlay) {}

protected:
    void on_draw(engine::DrawContext& context) override {
        const engine::Color color = _overlay.color();
        if (color.a <= 0.0f) return;
        context.draw_rect(
            {0, 0},
            {static_cast<float>(engine::Renderer::LOGICAL_WIDTH), static_cast<float>(engine::Renderer::LOGICAL_HEIGHT)},
            color);
    }

private:
    const FadeOverlay& _overlay;
};

}  // namespace

FadeOverlayView::FadeOverlayView() {
    auto* layer = emplace_child<engine::CanvasLayer>("fade_layer", LAYER);
    // The rectangle reads the colour from this view at each draw, so nothing has to pass the fade
    // on to it.
    layer->emplace_child<FadeRect>(*this);
}

}  // namespace game
