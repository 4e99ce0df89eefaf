// The run's scene changes over real nodes: each location gets a fresh scene
// from its factory through the drawn fade, the run reaches them as its
// RunScenes, and the registry holds the live scenes while they live.
#include "game/run/views/game_scenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas.h"
#include "engine/media/offscreen.h"
#include "game/run/game_manager.h"
#include "game/run/game_scene_object.h"

namespace game {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// A scene with a layer for pop-ups that notes when it is made and gone.
class Registered : public engine::Node, public GameSceneObject {
public:
    Registered(std::vector<std::string>& journal, std::string name) : engine::Node(name), _journal(journal) {
        _layer = emplace_child<engine::Node>("layer");
        _journal.push_back("made " + name);
    }
    ~Registered() override { _journal.push_back("gone " + name()); }
    engine::Node* canvas_layer() override { return _layer; }

private:
    std::vector<std::string>& _journal;
    engine::Node* _layer = nullptr;
};

class GameScenesTest : public ::testing::Test {
protected:
    void run(double seconds) {
        for (double t = 0; t < seconds; t += FRAME) tree.step(FRAME);
    }
    engine::SceneTree tree;
    SceneTransition transition{tree, {}};
    GameManager game{{}, {}};
    std::vector<std::string> journal;
};

TEST_F(GameScenesTest, EachChangeMakesAFreshSceneThroughTheFadeAndTheRunReachesThem) {
    GameScenes scenes(transition, game);
    EXPECT_EQ(game.run().scenes(), &scenes);
    int made = 0;
    scenes.add_scene(GameScenes::SHOP, [&] {
        ++made;
        return std::make_unique<engine::Node>("shop");
    });
    scenes.add_scene(GameScenes::BATTLE, [&] { return std::make_unique<Registered>(journal, "battle"); });

    game.run().scenes()->go_to_shop();
    tree.step(FRAME);
    // Black first: the overlay is the drawn one and the old screen stays until it is dark.
    ASSERT_EQ(transition.changes_running(), 1u);
    EXPECT_EQ(made, 0);
    run(0.6);
    EXPECT_EQ(made, 1);
    ASSERT_NE(transition.current_scene(), nullptr);
    EXPECT_EQ(transition.current_scene()->name(), "shop");
    run(0.6);
    EXPECT_EQ(transition.changes_running(), 0u);

    game.run().scenes()->go_to_battle();
    run(1.2);
    EXPECT_EQ(transition.current_scene()->name(), "battle");
    // The battle announced itself: it is the run's scene, and its layer takes the pop-ups.
    EXPECT_EQ(game.game_scene, GameManager::GameScene::BATTLE);
    auto* battle = dynamic_cast<Registered*>(transition.current_scene());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(scenes.get_active_game_scene(), battle);
    EXPECT_EQ(scenes.get_canvas_layer_from_scene(battle), battle->canvas_layer());

    // Back to the shop: the battle scene leaves and a second shop is made.
    scenes.go_to_shop();
    run(1.2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(game.game_scene, GameManager::GameScene::SHOP);
    EXPECT_EQ(scenes.scene(GameManager::GameScene::BATTLE), nullptr);
    // A scene that is no scene object is live but names no layer.
    EXPECT_EQ(scenes.get_active_game_scene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"made battle", "gone battle"}));
}

TEST_F(GameScenesTest, AnUnknownPlaceChangesNothingAndTheRunLosesItsScenesWithThem) {
    {
        GameScenes scenes(transition, game);
        scenes.add_scene(GameScenes::SHOP, [] { return std::make_unique<engine::Node>("shop"); });
        scenes.go_to("deck_menu");
        run(1.2);
        EXPECT_EQ(transition.current_scene(), nullptr);
        EXPECT_EQ(transition.changes_running(), 0u);
        EXPECT_FALSE(scenes.has_scene("deck_menu"));
        // A screen added later takes its place in the same switching.
        scenes.add_scene("deck_menu", [] { return std::make_unique<engine::Node>("deck_menu"); });
        scenes.go_to("deck_menu", false);
        run(0.1);
        ASSERT_NE(transition.current_scene(), nullptr);
        EXPECT_EQ(transition.current_scene()->name(), "deck_menu");
    }
    EXPECT_EQ(game.run().scenes(), nullptr);
    // Nothing is made any more once the switching is gone.
    (void)transition.change_scene("shop", false);
    run(0.1);
    EXPECT_EQ(transition.current_scene()->name(), "deck_menu");
}

TEST_F(GameScenesTest, TheActiveSceneFollowsTheSceneNameAndOnlyLiveScenesNameALayer) {
    GameScenes scenes(transition, game);
    scenes.add_scene(GameScenes::BATTLE, [&] { return std::make_unique<Registered>(journal, "battle"); });
    EXPECT_EQ(scenes.get_active_game_scene(), nullptr);
    EXPECT_EQ(scenes.get_canvas_layer_from_scene(nullptr), nullptr);
    scenes.go_to_battle();
    run(0.6);
    auto* battle = dynamic_cast<Registered*>(transition.current_scene());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(scenes.get_active_game_scene(), battle);
    // The name moves on (the shop's rules announce the shop): the battle is no longer the active one.
    game.game_scene = GameManager::GameScene::SHOP;
    EXPECT_EQ(scenes.get_active_game_scene(), nullptr);
    EXPECT_EQ(scenes.get_canvas_layer_from_scene(battle), battle->canvas_layer());
    // An object that is no live scene has no layer for pop-ups.
    Registered stray(journal, "stray");
    EXPECT_EQ(scenes.get_canvas_layer_from_scene(&stray), nullptr);
    // A scene that is gone is referenced no more (and goes while the journal it writes to lives).
    game.game_scene = GameManager::GameScene::BATTLE;
    tree.root().remove_child(battle);
    EXPECT_EQ(scenes.get_active_game_scene(), nullptr);
}

// The fade is drawn over everything: halfway through it darkens the whole frame.
class FadeFrames : public engine::testing::Offscreen {};

TEST_F(FadeFrames, TheFadeDarkensTheWholeScreen) {
    open(64, 36);
    renderer->set_logical_size(engine::Renderer::LOGICAL_WIDTH, engine::Renderer::LOGICAL_HEIGHT);
    engine::SceneTree tree;
    SceneTransition transition(tree, {});
    GameManager game{{}, {}};
    GameScenes scenes(transition, game);
    scenes.add_scene(GameScenes::SHOP, [] { return std::make_unique<engine::Node>("shop"); });
    scenes.go_to_shop();
    for (int i = 0; i < 15; ++i) tree.step(FRAME);
    engine::Canvas canvas;
    renderer->clear({255, 255, 255, 255});
    canvas.draw(tree.root(), *renderer);
    auto frame = renderer->read_pixels();
    ASSERT_TRUE(frame);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{32, 18}, std::pair{63, 35}}) {
        const auto pixel = frame->get_pixel(x, y);
        EXPECT_LT(pixel.r, 200) << x << "," << y;
        EXPECT_GT(pixel.r, 50) << x << "," << y;
    }
}

}  // namespace
}  // namespace game
