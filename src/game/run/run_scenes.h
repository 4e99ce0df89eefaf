#pragma once
// The way from the run into its scenes. The shop and battle scenes provide
// it; the run only says where to go.

#include <string_view>

namespace game {

class RunScenes {
public:
    virtual ~RunScenes() = default;

    // Reads the saved battle at `path` to replay it; false when it is missing
    // or does not read back as a valid battle.
    virtual bool load_saved_battle(std::string_view path) = 0;
    // Change scene with a fade.
    virtual void go_to_shop() = 0;
    virtual void go_to_battle() = 0;
};

}  // namespace game
