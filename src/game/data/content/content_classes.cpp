#include "game/data/content/content_classes.h"

#include "game/data/content/action_schemas.h"
#include "game/data/content/content_schemas.h"

namespace game {

ContentClasses ContentClasses::standard() {
    ContentClasses classes;
    register_effect_action_classes(classes);
    register_relic_effect_action_classes(classes);
    // Each class of a family registers here with its key table, e.g.
    //   classes.family<CharacterEffectAction>().add<CharacterEffectActionSummon>(
    //       "CharacterEffectActionSummon", character_effect_action_summon_schema);
    return classes;
}

}  // namespace game
