#pragma once
// The game's content tables and their look-ups: filled once when the content
// is loaded and never changed after, so that everyone (the worker thread that
// builds an opponent included) reads it through a const reference.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/character_data.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_set.h"
#include "game/data/deck.h"
#include "game/data/frame_data.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/name_color_data.h"
#include "game/data/rarity.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/data/tooltip_link_target.h"
#include "game/run/shop_item_draw.h"

namespace game {

class ContentDatabase {
public:
    using CharacterList = std::vector<std::shared_ptr<const CharacterData>>;

    ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    // Takes the loaded tables and groups the heroes by rarity; content is loaded only once
    // (false, and nothing changes, when it already was).
    bool load(ContentSet content, ContentIssues issues = {});
    bool is_loaded() const { return _is_loaded; }
    // What the loader reported (files and fields it could not read).
    const std::vector<ContentIssue>& issues() const { return _issues.all(); }

    const CharacterList& all_characters() const { return _content.characters; }
    // Every rarity has an entry, possibly empty; content order within each.
    const std::map<Rarity::Value, CharacterList>& all_characters_per_rarity() const {
        return _all_characters_per_rarity;
    }
    const std::vector<std::shared_ptr<const RelicData>>& group_relics() const { return _content.relics; }
    // Backgrounds and avatars by unlock level, frames by unlock rating (content order among equals).
    const std::vector<std::shared_ptr<const BackgroundData>>& group_backgrounds() const { return _content.backgrounds; }
    const std::vector<std::shared_ptr<const AvatarData>>& group_avatars() const { return _content.avatars; }
    const std::vector<std::shared_ptr<const NameColorData>>& group_name_colors() const { return _content.name_colors; }
    const std::vector<std::shared_ptr<const BannerFlairData>>& group_banner_flairs() const {
        return _content.banner_flairs;
    }
    const std::vector<std::shared_ptr<const FrameData>>& group_frames() const { return _content.frames; }
    const std::vector<std::shared_ptr<const ShopItem>>& group_shop_items() const { return _content.shop_items; }
    // Economy rewards, then stack rewards, then stat rewards.
    const std::vector<std::shared_ptr<const LevelUpReward>>& group_rewards() const { return _content.rewards; }
    const std::vector<std::shared_ptr<const TooltipLinkTarget>>& group_tooltip_links() const {
        return _content.tooltip_links;
    }
    // The built-in decks, with their heroes grouped by rarity.
    const std::vector<std::shared_ptr<const Deck>>& group_decks() const { return _content.decks; }
    const std::vector<std::shared_ptr<const TutorialData>>& group_tutorials() const { return _content.tutorials; }

    // The first hero definition of this type; the first of all when none has
    // it (a saved hero of a type that is gone comes back as the first hero).
    // Null only while no hero is loaded.
    std::shared_ptr<const CharacterData> get_character_data(int type) const;
    // The relic of this name, or null.
    std::shared_ptr<const RelicData> get_relic_data(std::string_view name) const;
    // The shop item of this name and rarity, or null.
    std::shared_ptr<const ShopItem> get_shop_item(std::string_view name, Rarity::Value rarity) const;
    // The reward loaded from this content file, or null.
    std::shared_ptr<const LevelUpReward> get_reward(std::string_view content_path) const;
    // The battle scene of an arena. RANDOM shuffles the arenas (a copy: the table keeps its
    // order) and takes the first other arena the player's level has unlocked; none when no
    // record matches.
    std::optional<std::string> get_background_scene(BackgroundData::Type type, int player_level,
                                                    engine::Random& random) const;
    // Every hero of the rarity, in content order; decks are not asked.
    CharacterList get_characters_from_rarity(Rarity::Value rarity) const;
    // The shop's item draw over the content's items.
    ShopItemDraw shop_item_draw(ShopItemDraw::Translate translate = {}) const {
        return ShopItemDraw(_content.shop_items, std::move(translate));
    }

private:
    bool _is_loaded = false;
    ContentSet _content;
    ContentIssues _issues;
    std::map<Rarity::Value, CharacterList> _all_characters_per_rarity;
};

}  // namespace game
