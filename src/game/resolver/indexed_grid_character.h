#pragma once
// One entry of the board order: the character's index in the sorted input and its score.

namespace game {

struct IndexedGridCharacter {
    int score = 0;
    int idx = 0;
};

}  // namespace game
