#pragma once
// Whether one character is frozen during a resolution, and for how many more
// row activations.

namespace game {

struct FreezeState {
    bool frozen = false;
    int row_turns_left = 0;

    friend bool operator==(const FreezeState&, const FreezeState&) = default;
};

}  // namespace game
