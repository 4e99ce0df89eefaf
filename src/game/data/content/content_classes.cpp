#include "game/data/content/content_classes.h"

namespace game {

ContentClasses ContentClasses::standard() {
    ContentClasses classes;
    // Each class of a family registers here with its key table, e.g.
    //   classes.family<CharacterEffectAction>().add<CharacterEffectActionSummon>(
    //       "CharacterEffectActionSummon", character_effect_action_summon_schema);
    return classes;
}

}  // namespace game
