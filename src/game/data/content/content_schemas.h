#pragma once
// The key tables of every kind of content record.

#include "game/data/content/record_schema.h"

namespace game {

class AvatarData;
class BackgroundData;
class BannerFlairData;
class CharacterData;
class CharacterEffect;
class CharacterEffectAction;
class CharacterEffectLevel;
class CharacterFilter;
class ContentClasses;
class Deck;
class EffectTrigger;
class FrameData;
class LevelUpReward;
class NameColorData;
class RelicData;
class ShopItem;
class TooltipLinkTarget;
class TutorialData;

const RecordSchema<AvatarData>& avatar_data_schema();
const RecordSchema<BackgroundData>& background_data_schema();
const RecordSchema<FrameData>& frame_data_schema();
const RecordSchema<NameColorData>& name_color_data_schema();
const RecordSchema<BannerFlairData>& banner_flair_data_schema();
const RecordSchema<TooltipLinkTarget>& tooltip_link_target_schema();
const RecordSchema<TutorialData>& tutorial_data_schema();

const RecordSchema<CharacterData>& character_data_schema();
const RecordSchema<CharacterEffect>& character_effect_schema();
const RecordSchema<CharacterEffectLevel>& character_effect_level_schema();
const RecordSchema<EffectTrigger>& effect_trigger_schema();
const RecordSchema<CharacterFilter>& character_filter_schema();
// The keys every effect action shares; each action class includes them.
const RecordSchema<CharacterEffectAction>& character_effect_action_schema();

const RecordSchema<LevelUpReward>& level_up_reward_schema();
const RecordSchema<ShopItem>& shop_item_schema();
const RecordSchema<RelicData>& relic_data_schema();
// Registers the three relic effect action classes with the family of RelicEffectAction.
void register_relic_effect_action_classes(ContentClasses& classes);
const RecordSchema<Deck>& deck_schema();

// Rewards and items are counted under their name, "_" and the rarity's name.
std::string reward_key(std::string_view name, int rarity);

// Link targets are found by their title in lower case.
std::string tooltip_link_key(std::string_view title);

}  // namespace game
