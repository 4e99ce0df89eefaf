#pragma once
// The screens of a run as the game shows them: the shop scene over the run
// in play, and the battle scene replaying the battle the shop resolved (or
// the saved one of a continued run).

#include <functional>

#include "engine/core/scene_tree.h"

namespace engine {
class Node;
}

namespace game {

class BattleScene;
class GameScenes;
class GamepadFocus;
class ScreenKit;
class Services;

// Adds the shop and battle scenes to the scene changes; `gamepad` (may be null) gives them the controller;
// `on_battle` (may be empty) sees every battle scene made, before it is shown (the end screen follows its end);
// `open_pause_menu` (may be empty) opens the pause menu over either screen.
void add_run_screens(GameScenes& scenes, engine::SceneTree& tree, Services& services, ScreenKit& kit,
                     GamepadFocus* gamepad = nullptr, std::function<void(BattleScene&)> on_battle = {},
                     std::function<void(engine::Node&)> open_pause_menu = {});

}  // namespace game
