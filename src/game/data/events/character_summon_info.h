#pragma once
// A summon request and its result: data of TRY_SUMMON and SUMMON events and of
// the SPAWN_CHARACTER and FAILED_CHARACTER_SPAWN replay actions.
//   bits 0..9 type, 10..12 grid x, 13..14 grid y, 15 is_left_side,
//   16..31 health (signed), 32..47 attack (signed), 48..50 experience.

#include <cstdint>

#include "game/data/grid_pos.h"

namespace game {

class CharacterSummonInfo {
public:
    // A CharacterData::Type number (0 is INVALID).
    int type = 0;
    GridPos grid_pos{0, 0};
    bool is_left_side = false;
    int health = 0;
    int attack = 0;
    int experience = 0;

    static int64_t serialize(const CharacterSummonInfo& info);
    static CharacterSummonInfo deserialize(int64_t data);

    friend bool operator==(const CharacterSummonInfo&, const CharacterSummonInfo&) = default;
};

}  // namespace game
