#pragma once
// Where the menus lead out of themselves: the run's shop and battle, the main
// menu, and out of the game. The screens provide it.

#include "game/run/run_scenes.h"

namespace game {

class MenuScenes : public RunScenes {
public:
    // Ends the application.
    virtual void quit_game() = 0;
};

}  // namespace game
