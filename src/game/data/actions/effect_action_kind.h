#pragma once
// What every kind of effect action declares alike: its kind, the class name
// content files give under "class", and a copy of the same class. A kind is
//   class CharacterEffectActionX
//       : public EffectActionKind<CharacterEffectActionX, CharacterEffectAction::X, "CharacterEffectActionX"> {
// and holds only its own fields and steps; a kind that shares another's fields
// and steps names that kind as the last argument.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/actions/effect_action_context.h"
#include "game/data/character_effect_action.h"

namespace game {

// A class name as a template argument.
template <size_t N>
struct EffectActionClassName {
    char text[N];
    constexpr EffectActionClassName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <typename Self, CharacterEffectAction::Type KIND, EffectActionClassName NAME,
          typename Base = CharacterEffectAction>
class EffectActionKind : public Base {
public:
    CharacterEffectAction::Type get_type() const override { return KIND; }
    std::string_view get_class_name() const override { return NAME.view(); }
    std::shared_ptr<CharacterEffectAction> clone() const override {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace game
