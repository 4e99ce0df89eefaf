#pragma once
// The effect action classes by the name content files give under "class",
// each with a maker of a record at its defaults.

#include <memory>
#include <span>
#include <string_view>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

class CharacterEffectActionClasses {
public:
    struct Entry {
        std::string_view name;
        std::shared_ptr<CharacterEffectAction> (*make)();
    };

    // Every class content may name, the 29 kinds' classes.
    static std::span<const Entry> all();
    // A record of the named class at its defaults; null for an unknown name.
    static std::shared_ptr<CharacterEffectAction> create(std::string_view class_name);
};

}  // namespace game
