/*
 * Builds the whole content set from a folder and describes the key tables behind it. load() sets
 * up one group per table, paired with the field it fills, then runs the steps over all groups in
 * turn: parse, resolve, move the records out, collect the summaries. The groups share one index
 * while resolving, which is why their order in the tuple matters. describe() works from the
 * schemas and the registered classes alone and reads no files.
 */
#include "game/data/content/content_loader.h"

#include <tuple>
#include <utility>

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
#include "game/data/effect_trigger.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/data/tooltip_link_target.h"
#include "game/data/tutorial_data.h"

namespace game {

// A declaration is enough: describe() uses this class just as the template argument that selects a
// family.
class RelicEffectAction;

namespace {

// Identity for records that are told apart by their type: two files of one group with the same
// type name are duplicates, and the later one is refused.
template <typename T>
std::function<std::string(const T&)> by_type() {
    return [](const T& record) { return std::string(record.get_type_name()); };
}

// The same name may appear once per rarity. A group checks duplicates across all its folders
// together, so a reward in "rewards/stats" is refused if one in "rewards/economy" was already
// accepted with the same name and rarity.
template <typename T>
std::function<std::string(const T&)> by_name_and_rarity() {
    return [](const T& record) { return reward_key(record.name, record.rarity); };
}

// Rewards remember the file they came from: the saved run names them by it.
template <typename T>
void remember_path(T& record, const std::string& file) {
    // Runs as a group's finish step, thus after references and duplicates have been checked. The
    // path is relative to the content root and starts with the group's folder, as in
    // "rewards/stats/...".
    record.content_path = file;
}

// A group with the field of the content set it fills.
template <typename T>
struct BoundGroup {
    ContentGroup<T> group;
    // A pointer to member names the target table without needing a set. It is applied to the
    // actual set at the end of load().
    std::vector<std::shared_ptr<const T>> ContentSet::*field;
};

// Deduces T from the arguments, so the tuple below need not spell it out again. A group paired
// with a table of another record type does not compile.
template <typename T>
BoundGroup<T> bind(ContentGroup<T> group, std::vector<std::shared_ptr<const T>> ContentSet::*field) {
    return BoundGroup<T>{std::move(group), field};
}

void append(std::vector<GroupSummary>& out, const std::vector<GroupSummary>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

ContentSet ContentLoader::load(const std::filesystem::path& root, ContentIssues& issues) const {
    ContentSet set;
    std::error_code ec;
    // With ec a failing check returns false instead of throwing, so an unreadable root ends here
    // too, with one issue and an empty set.
    if (!std::filesystem::is_directory(root, ec)) {
        issues.add(root.generic_string(), "", "content folder not found");
        return set;
    }

    // Every group once, with the field of the set it fills, in the order references are
    // resolved: a group comes after the groups its records refer to.
    auto groups = std::make_tuple(
        bind(ContentGroup<TooltipLinkTarget>({{"tooltip_links"},
                                              tooltip_link_target_schema,
                                              "title",
                                              [](const TooltipLinkTarget& t) { return tooltip_link_key(t.title); }}),
             &ContentSet::tooltip_links),
        bind(ContentGroup<TutorialData>({{"tutorials"},
                                         tutorial_data_schema,
                                         "name",
                                         {},
                                         [](TutorialData& t, const std::string& file) {
                                             // The name comes from the file, not from a key in it:
                                             // "tutorials/basics.json" gives "basics". The empty
                                             // identity before this step means tutorials are
                                             // neither indexed nor checked for duplicates, but the
                                             // finish step still runs.
                                             t.name = std::filesystem::path(file).stem().string();
                                         }}),
             &ContentSet::tutorials),
        bind(ContentGroup<CharacterData>({{"characters"}, character_data_schema, "type", by_type<CharacterData>()}),
             &ContentSet::characters),
        bind(ContentGroup<LevelUpReward>(
                 {{"rewards/economy", std::string(LevelUpReward::FULL_GAME_FOLDER), "rewards/stacks", "rewards/stats"},
                  level_up_reward_schema,
                  "name",
                  by_name_and_rarity<LevelUpReward>(),
                  remember_path<LevelUpReward>}),
             &ContentSet::rewards),
        bind(ContentGroup<ShopItem>(
                 {{"shop_items"}, shop_item_schema, "name", by_name_and_rarity<ShopItem>(), remember_path<ShopItem>}),
             &ContentSet::shop_items),
        bind(
            ContentGroup<RelicData>({{"relics"}, relic_data_schema, "name", [](const RelicData& r) { return r.name; }}),
            &ContentSet::relics),
        bind(ContentGroup<BackgroundData>(
                 {{"cosmetics/backgrounds"}, background_data_schema, "type", by_type<BackgroundData>()}),
             &ContentSet::backgrounds),
        bind(ContentGroup<AvatarData>({{"cosmetics/avatars"}, avatar_data_schema, "type", by_type<AvatarData>()}),
             &ContentSet::avatars),
        bind(ContentGroup<NameColorData>(
                 {{"cosmetics/name_colors"}, name_color_data_schema, "type", by_type<NameColorData>()}),
             &ContentSet::name_colors),
        bind(ContentGroup<BannerFlairData>(
                 {{"cosmetics/banner_flairs"}, banner_flair_data_schema, "type", by_type<BannerFlairData>()}),
             &ContentSet::banner_flairs),
        bind(ContentGroup<FrameData>({{"cosmetics/frames"}, frame_data_schema, "type", by_type<FrameData>()}),
             &ContentSet::frames),
        // Decks name heroes.
        bind(ContentGroup<Deck>({{"decks"},
                                 deck_schema,
                                 "title",
                                 [](const Deck& d) { return d.title; },
                                 [](Deck& d, const std::string&) { d.update_per_rarity(); }}),
             &ContentSet::decks));

    // Each fold over the comma operator finishes for all groups, left to right, before the next
    // one starts. A reference finds just what earlier groups, or earlier records of its own group,
    // have already put into the index, so a group moved ahead of one it refers to would lose
    // records as unresolved. The index can go out of scope here because the tables share ownership
    // of the records. Summaries are copied last, since resolve() is what raises their loaded
    // counts.
    std::apply(
        [&](auto&... g) {
            // Phase 1: parse every file of every group.
            (g.group.parse(root, _classes, issues), ...);
            // Phase 2: resolve references.
            ContentIndex index;
            (g.group.resolve(index, issues), ...);
            ((set.*g.field = g.group.take()), ...);
            (append(set.summaries, g.group.summaries()), ...);
        },
        groups);
    return set;
}

// The list is kept by hand, separately from the groups in load(), so a new record kind has to be
// added in both places. It also holds kinds that have no folder of their own, such as effect
// levels, triggers and filters.
std::vector<std::pair<std::string, std::vector<KeyDescription>>> ContentLoader::describe() const {
    std::vector<std::pair<std::string, std::vector<KeyDescription>>> out;
    // Generic because every schema is a different type. They have record_name() and describe() in
    // common.
    auto add = [&out](const auto& schema) { out.emplace_back(schema.record_name(), schema.describe()); };
    add(character_data_schema());
    add(character_effect_schema());
    add(character_effect_level_schema());
    add(effect_trigger_schema());
    add(character_filter_schema());
    add(character_effect_action_schema());
    // The table added just before holds the keys all effect actions share; the registered classes
    // follow it under their own names. With no such family the pointer is null and nothing is
    // added.
    if (const auto* actions = _classes.find_family<CharacterEffectAction>()) {
        for (const auto& e : actions->entries()) out.emplace_back(e.name, e.describe());
    }
    add(level_up_reward_schema());
    add(shop_item_schema());
    add(relic_data_schema());
    // Relic actions are listed in the same way, right after the relic table, and skipped if their
    // family is not found.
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
    add(tutorial_data_schema());
    return out;
}

}  // namespace game
