#pragma once
// The screens of a run as the game shows them: the shop scene over the run
// in play, and the battle scene replaying the battle the shop resolved (or
// the saved one of a continued run).

#include "engine/core/scene_tree.h"

namespace game {

class GameScenes;
class GamepadFocus;
class ScreenKit;
class Services;

// Adds the shop and battle scenes to the scene changes; `gamepad` (may be null) gives them the controller.
void add_run_screens(GameScenes& scenes, engine::SceneTree& tree, Services& services, ScreenKit& kit,
                     GamepadFocus* gamepad = nullptr);

}  // namespace game
