#pragma once
// The screens of a run as the game shows them: the shop scene over the run
// in play, and the battle scene replaying the battle the shop resolved (or
// the saved one of a continued run).

#include <functional>

namespace game {

class BattleScene;
class GameScenes;
struct ScreenContext;

// Adds the shop and battle scenes to the scene changes, each made with the one context; `on_battle`
// (may be empty) sees every battle scene made, before it is shown (the end screen follows its end).
void add_run_screens(GameScenes& scenes, const ScreenContext& context,
                     std::function<void(BattleScene&)> on_battle = {});

}  // namespace game
