// Key tables of level-up rewards, shop items, relics and built-in decks.
#include "game/data/content/content_schemas.h"
#include "game/data/content/enum_traits.h"
#include "game/data/deck.h"
#include "game/data/relics/relic_data.h"
#include "game/data/relics/relic_effect_action_gain_coin.h"
#include "game/data/relics/relic_effect_action_give_health.h"
#include "game/data/relics/relic_effect_action_give_reroll.h"
#include "game/data/shop_items/shop_item.h"

namespace game {

namespace {

// Relic actions have no keys of their own: the amount comes from the relic's count.
template <typename C>
const RecordSchema<C>& relic_effect_action_schema() {
    // C must be default constructible, because a temporary one is built just to ask its class
    // name. Each C gets its own static schema, made on the first call and shared by later ones.
    static const RecordSchema<C> schema = RecordSchema<C>(std::string(C().get_class_name()));
    return schema;
}

template <typename C>
void add_relic_effect_action(ClassRegistry<RelicEffectAction>& family) {
    // The family key and the schema name both come from get_class_name(), so the two cannot drift
    // apart. The schema function is handed over uncalled.
    family.add<C>(std::string(C().get_class_name()), relic_effect_action_schema<C>);
}

}  // namespace

const RecordSchema<LevelUpReward>& level_up_reward_schema() {
    using R = LevelUpReward;
    // Built once, on the first call, so the returned reference stays good for later callers. The
    // effect is the one key marked REQUIRED.
    static const RecordSchema<R> schema = RecordSchema<R>("LevelUpReward")
                                              .name_text("name", &R::name)
                                              .member("category", &R::category)
                                              .member("rarity", &R::rarity)
                                              .text("description", &R::description)
                                              .object("effect", &R::effect, KeyNeed::REQUIRED)
                                              .asset("icon", &R::icon);
    return schema;
}

const RecordSchema<ShopItem>& shop_item_schema() {
    // Takes over the reward keys and adds only the price. Because level_up_reward_schema() is
    // called inside this initialiser, that table is finished before this one, whichever is asked
    // for first.
    static const RecordSchema<ShopItem> schema = RecordSchema<ShopItem>("ShopItem")
                                                     .include(level_up_reward_schema())
                                                     .integer("price", &ShopItem::price, {0, 99});
    return schema;
}

const RecordSchema<RelicData>& relic_data_schema() {
    using R = RelicData;
    // The effect carries no KeyNeed::REQUIRED here, unlike in level_up_reward_schema.
    static const RecordSchema<R> schema = RecordSchema<R>("RelicData")
                                              .member("type", &R::type)
                                              .asset("icon", &R::icon)
                                              .member("rarity", &R::rarity)
                                              .name_text("name", &R::name)
                                              .text("description", &R::description)
                                              .object("effect", &R::effect)
                                              .boolean("unique", &R::unique)
                                              .integer("cost", &R::cost, {0, 99})
                                              .boolean("requires_losing_streak", &R::requires_losing_streak)
                                              .integer("available_in_round", &R::available_in_round, {0, 99});
    return schema;
}

const RecordSchema<Deck>& deck_schema() {
    // The fields is_custom, characters_per_rarity and is_valid have no key; the last two are
    // worked out by Deck's update methods.
    static const RecordSchema<Deck> schema =
        RecordSchema<Deck>("Deck")
            .name_text("title", &Deck::title)
            .name_text("category", &Deck::category, KeyNeed::OPTIONAL)
            .member("type", &Deck::type)
            .references<CharacterData>("characters", &Deck::characters, "hero definition",
                                       [](std::string_view name) -> std::optional<std::string> {
                                           // An empty result accepts the name. Otherwise the text
                                           // is the complaint: an unknown hero Foo gives unknown
                                           // member "Foo".
                                           if (CharacterData::type_from_name(name)) return std::nullopt;
                                           return "unknown member \"" + std::string(name) + "\"";
                                       });
    return schema;
}

std::string reward_key(std::string_view name, int rarity) {
    std::string key(name);
    key += "_";
    // Tested before the cast, since a negative rarity would become a huge index. With name Reroll,
    // an invalid rarity leaves the key as Reroll_ and a valid one appends its entry of NAMES.
    if (Rarity::is_valid(rarity)) key += Rarity::NAMES[static_cast<size_t>(rarity)];
    return key;
}

void register_relic_effect_action_classes(ContentClasses& classes) {
    // Must stay a reference, or the additions would go into a local copy. A new relic action class
    // needs its own line below.
    auto& family = classes.family<RelicEffectAction>();
    add_relic_effect_action<RelicEffectActionGainCoin>(family);
    add_relic_effect_action<RelicEffectActionGiveHealth>(family);
    add_relic_effect_action<RelicEffectActionGiveReroll>(family);
}

}  // namespace game
