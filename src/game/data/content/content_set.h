#pragma once
// Every content table, as loaded from the content folder. Records are
// immutable once loaded; each table keeps content order (groups in their
// fixed order, files sorted by name within a folder).

#include <memory>
#include <vector>

#include "game/data/content/content_group.h"

namespace game {

class AvatarData;
class BackgroundData;
class BannerFlairData;
class CharacterData;
class Deck;
class FrameData;
class LevelUpReward;
class NameColorData;
class RelicData;
class ShopItem;
class TooltipLinkTarget;
class TutorialData;

struct ContentSet {
    std::vector<std::shared_ptr<const CharacterData>> characters;
    std::vector<std::shared_ptr<const LevelUpReward>> rewards;  // economy, then stacks, then stats
    std::vector<std::shared_ptr<const ShopItem>> shop_items;
    std::vector<std::shared_ptr<const RelicData>> relics;
    std::vector<std::shared_ptr<const BackgroundData>> backgrounds;
    std::vector<std::shared_ptr<const AvatarData>> avatars;
    std::vector<std::shared_ptr<const NameColorData>> name_colors;
    std::vector<std::shared_ptr<const BannerFlairData>> banner_flairs;
    std::vector<std::shared_ptr<const FrameData>> frames;
    std::vector<std::shared_ptr<const TooltipLinkTarget>> tooltip_links;
    std::vector<std::shared_ptr<const Deck>> decks;
    // In file-name order; the list's order is the tutorial service's own.
    std::vector<std::shared_ptr<const TutorialData>> tutorials;
    // Files found and records loaded, per folder.
    std::vector<GroupSummary> summaries;
};

}  // namespace game
