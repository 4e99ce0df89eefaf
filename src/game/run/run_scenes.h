#pragma once
// The way from the run into its scenes. The shop and battle scenes provide
// it; the run only says where to go.

namespace game {

class RunScenes {
public:
    virtual ~RunScenes() = default;

    // Change scene with a fade; the battle scene replays battle_data of GameManager.
    virtual void go_to_shop() = 0;
    virtual void go_to_battle() = 0;
    // Changes to the main menu with the fade.
    virtual void go_to_main_menu() = 0;
};

}  // namespace game
