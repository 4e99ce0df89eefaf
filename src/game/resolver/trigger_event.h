#pragma once
// One pending trigger of a hero: what the notification offered, which of the
// hero's effects answered it, and a test run again when the batch is built.

#include <cstdint>

namespace game {

struct TriggerEvent {
    // The tests a trigger can ask for when its batch is built; the resolver runs them. Named
    // rather than stored as code, so that collecting a trigger never needs heap memory.
    enum class Check : uint8_t {
        // Always valid.
        NONE,
        // A cell of the receiver's row in front of it is still free.
        FREE_CELL_AHEAD,
    };

    int subject = -1;
    int target = -1;
    int64_t amount = 0;
    // The effect copied from another hero answered, not the hero's own.
    bool from_copied_effect = false;
    Check check = Check::NONE;
};

}  // namespace game
