#include "game/data/content/content_loader.h"

#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/character_effect_action.h"
#include "game/data/character_effect_level.h"
#include "game/data/character_filter.h"
#include "game/data/content/content_group.h"
#include "game/data/content/content_schemas.h"
#include "game/data/deck.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/data/effect_trigger.h"
#include "game/data/tooltip_link_target.h"

namespace game {

class RelicEffectAction;

namespace {

template <typename T>
std::function<std::string(const T&)> by_type() {
    return [](const T& record) { return std::string(record.get_type_name()); };
}

template <typename T>
std::function<std::string(const T&)> by_name_and_rarity() {
    return [](const T& record) { return reward_key(record.name, record.rarity); };
}

// Rewards remember the file they came from: the saved run names them by it.
template <typename T>
void remember_path(T& record, const std::string& file) {
    record.content_path = file;
}

void append(std::vector<GroupSummary>& out, const std::vector<GroupSummary>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

ContentSet ContentLoader::load(const std::filesystem::path& root, ContentIssues& issues) const {
    ContentSet set;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        issues.add(root.generic_string(), "", "content folder not found");
        return set;
    }

    ContentGroup<CharacterData> characters({{"characters"}, character_data_schema, "type", by_type<CharacterData>()});
    ContentGroup<LevelUpReward> rewards({{"rewards/economy", "rewards/stacks", "rewards/stats"},
                                         level_up_reward_schema,
                                         "name",
                                         by_name_and_rarity<LevelUpReward>(),
                                         remember_path<LevelUpReward>});
    ContentGroup<ShopItem> shop_items(
        {{"shop_items"}, shop_item_schema, "name", by_name_and_rarity<ShopItem>(), remember_path<ShopItem>});
    ContentGroup<RelicData> relics({{"relics"}, relic_data_schema, "name", [](const RelicData& r) { return r.name; }});
    ContentGroup<Deck> decks({{"decks"}, deck_schema, "title", [](const Deck& d) { return d.title; },
                              [](Deck& d, const std::string&) { d.update_per_rarity(); }});
    ContentGroup<TooltipLinkTarget> links({{"tooltip_links"}, tooltip_link_target_schema, "title",
                                           [](const TooltipLinkTarget& t) { return tooltip_link_key(t.title); }});
    ContentGroup<BackgroundData> backgrounds({{"cosmetics/backgrounds"}, background_data_schema, "type", by_type<BackgroundData>()});
    ContentGroup<AvatarData> avatars({{"cosmetics/avatars"}, avatar_data_schema, "type", by_type<AvatarData>()});
    ContentGroup<NameColorData> name_colors({{"cosmetics/name_colors"}, name_color_data_schema, "type", by_type<NameColorData>()});
    ContentGroup<BannerFlairData> banner_flairs(
        {{"cosmetics/banner_flairs"}, banner_flair_data_schema, "type", by_type<BannerFlairData>()});
    ContentGroup<FrameData> frames({{"cosmetics/frames"}, frame_data_schema, "type", by_type<FrameData>()});

    // Phase 1: parse every file of every group.
    characters.parse(root, _classes, issues);
    rewards.parse(root, _classes, issues);
    shop_items.parse(root, _classes, issues);
    relics.parse(root, _classes, issues);
    links.parse(root, _classes, issues);
    decks.parse(root, _classes, issues);
    backgrounds.parse(root, _classes, issues);
    avatars.parse(root, _classes, issues);
    name_colors.parse(root, _classes, issues);
    banner_flairs.parse(root, _classes, issues);
    frames.parse(root, _classes, issues);

    // Phase 2: resolve references, referred-to groups first.
    ContentIndex index;
    links.resolve(index, issues);
    characters.resolve(index, issues);
    rewards.resolve(index, issues);
    shop_items.resolve(index, issues);
    relics.resolve(index, issues);
    backgrounds.resolve(index, issues);
    avatars.resolve(index, issues);
    name_colors.resolve(index, issues);
    banner_flairs.resolve(index, issues);
    frames.resolve(index, issues);
    decks.resolve(index, issues);

    set.characters = characters.take();
    set.rewards = rewards.take();
    set.shop_items = shop_items.take();
    set.relics = relics.take();
    set.decks = decks.take();

    set.tooltip_links = links.take();
    set.backgrounds = backgrounds.take();
    set.avatars = avatars.take();
    set.name_colors = name_colors.take();
    set.banner_flairs = banner_flairs.take();
    set.frames = frames.take();
    append(set.summaries, characters.summaries());
    append(set.summaries, rewards.summaries());
    append(set.summaries, shop_items.summaries());
    append(set.summaries, relics.summaries());
    append(set.summaries, backgrounds.summaries());
    append(set.summaries, avatars.summaries());
    append(set.summaries, name_colors.summaries());
    append(set.summaries, banner_flairs.summaries());
    append(set.summaries, frames.summaries());
    append(set.summaries, links.summaries());
    append(set.summaries, decks.summaries());
    return set;
}

std::vector<std::pair<std::string, std::vector<KeyDescription>>> ContentLoader::describe() const {
    std::vector<std::pair<std::string, std::vector<KeyDescription>>> out;
    auto add = [&out](const auto& schema) { out.emplace_back(schema.record_name(), schema.describe()); };
    add(character_data_schema());
    add(character_effect_schema());
    add(character_effect_level_schema());
    add(effect_trigger_schema());
    add(character_filter_schema());
    add(character_effect_action_schema());
    if (const auto* actions = _classes.find_family<CharacterEffectAction>()) {
        for (const auto& e : actions->entries()) out.emplace_back(e.name, e.describe());
    }
    add(level_up_reward_schema());
    add(shop_item_schema());
    add(relic_data_schema());
    if (const auto* relic_actions = _classes.find_family<RelicEffectAction>()) {
        for (const auto& e : relic_actions->entries()) out.emplace_back(e.name, e.describe());
    }
    add(deck_schema());
    add(background_data_schema());
    add(avatar_data_schema());
    add(name_color_data_schema());
    add(banner_flair_data_schema());
    add(frame_data_schema());
    add(tooltip_link_target_schema());
    return out;
}

}  // namespace game
