#pragma once
// One pending trigger of a hero: what the notification offered, which of the
// hero's effects answered it, and a test run again when the batch is built.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class Character;

struct TriggerEvent {
    // Given the hero list, the receiver's index, subject, target and amount.
    using ValidityCheck =
        std::function<bool(const std::vector<std::shared_ptr<Character>>&, int, int, int, int64_t)>;

    int subject = -1;
    int target = -1;
    int64_t amount = 0;
    // The effect copied from another hero answered, not the hero's own.
    bool from_copied_effect = false;
    // Empty means always valid.
    ValidityCheck is_valid_func;

    bool is_valid(const std::vector<std::shared_ptr<Character>>& chars, int receiver) const {
        return !is_valid_func || is_valid_func(chars, receiver, subject, target, amount);
    }
};

}  // namespace game
