#pragma once
// The run's way into its screens: scenes by location ("shop", "battle", and
// whatever screens add later), each made fresh by its factory when the scene
// transition swaps it in, with the fade drawn over everything. While it lives
// it is the scene transition's factory and the run's RunScenes.
//
//     GameScenes scenes(services.scene_transition(), services.game_manager());
//     scenes.add_scene(GameScenes::SHOP, [&] { return std::make_unique<ShopScene>(...); });
//     scenes.go_to(GameScenes::SHOP);

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "game/run/fade_overlay.h"
#include "game/run/run_scenes.h"
#include "game/run/scene_transition.h"

namespace game {

class GameManager;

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

    // Announced with every scene made, before it enters the tree (and so before its set-up runs).
    engine::Signal<engine::Node&> scene_made;

private:
    std::unique_ptr<engine::Node> _make(std::string_view location);

    SceneTransition& _transition;
    GameManager& _game;
    std::map<std::string, Factory, std::less<>> _factories;
};

// The fade of scene changes, drawn as one black rectangle above every screen.
class FadeOverlayView : public FadeOverlay {
public:
    static constexpr int LAYER = 1000;
    FadeOverlayView();
};

}  // namespace game
