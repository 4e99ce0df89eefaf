#pragma once
// The key tables of the effect action classes and their registration with the
// loader, under the class names content files give.

#include "game/data/content/content_classes.h"
#include "game/data/content/record_schema.h"

namespace game {

// The keys of action class C: the shared ones, then its own; the record's content checks run
// once every key is read.
template <typename C>
const RecordSchema<C>& character_effect_action_class_schema();

// Registers every effect action class with the family of CharacterEffectAction.
void register_effect_action_classes(ContentClasses& classes);

}  // namespace game
