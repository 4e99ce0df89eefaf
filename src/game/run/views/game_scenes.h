#pragma once
// The registry of the game's screens: scenes by location ("shop", "battle",
// "main_menu", and whatever screens add later), each made fresh by its factory
// when the scene transition swaps it in, with the fade drawn over everything.
// While it lives it is the scene transition's factory and the run's RunScenes,
// and it holds the references to the live shop, battle and main menu: a scene
// it makes is marked as a screen (its overlays open on its overlay layer,
// overlay_layer.h) and announces itself as the run's game_scene.
//
//     GameScenes scenes(services.scene_transition(), services.game_manager());
//     scenes.add_scene(GameScenes::SHOP, [&] { return std::make_unique<ShopScene>(...); });
//     scenes.go_to(GameScenes::SHOP);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "game/run/fade_overlay.h"
#include "game/run/game_manager.h"
#include "game/run/game_scene_object.h"
#include "game/run/run_scenes.h"
#include "game/run/scene_transition.h"

namespace game {

class GameScenes : public RunScenes {
public:
    static constexpr std::string_view SHOP = "shop";
    static constexpr std::string_view BATTLE = "battle";
    static constexpr std::string_view MAIN_MENU = "main_menu";

    using Factory = std::function<std::unique_ptr<engine::Node>()>;

    GameScenes(SceneTransition& transition, GameManager& game);
    ~GameScenes() override;
    GameScenes(const GameScenes&) = delete;
    GameScenes& operator=(const GameScenes&) = delete;

    // A later factory for the same location takes its place.
    void add_scene(std::string_view location, Factory factory);
    bool has_scene(std::string_view location) const { return _factories.contains(location); }

    // Changes to the scene of a location through the fade; an unknown location is logged and ignored.
    void go_to(std::string_view location, bool fade = true);
    void go_to_shop() override { go_to(SHOP); }
    void go_to_battle() override { go_to(BATTLE); }
    void go_to_main_menu() override { go_to(MAIN_MENU); }

    // The live scene of a kind; null when it is not shown.
    GameSceneObject* scene(GameManager::GameScene kind) const;
    // The object of the scene that the run's game_scene names; null when it is not live.
    GameSceneObject* get_active_game_scene() const;
    // The top drawing layer of a live scene; null for any other object.
    engine::Node* get_canvas_layer_from_scene(GameSceneObject* scene) const;
    // The heads-up display of the active scene, if it has one.
    engine::Node* hud() const;

    // Announced with every scene made, before it enters the tree (and so before its set-up runs).
    engine::Signal<engine::Node&> scene_made;

private:
    struct Live {
        engine::Handle<engine::Node> node;
        GameSceneObject* object = nullptr;
    };

    std::unique_ptr<engine::Node> _make(std::string_view location);

    SceneTransition& _transition;
    GameManager& _game;
    std::map<std::string, Factory, std::less<>> _factories;
    Live _live[3];
};

// The fade of scene changes, drawn as one black rectangle above every screen.
class FadeOverlayView : public FadeOverlay {
public:
    static constexpr int LAYER = 1000;
    FadeOverlayView();
};

}  // namespace game
