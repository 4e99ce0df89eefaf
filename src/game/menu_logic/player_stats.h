#pragma once
// The player's statistics over all runs: seven counters, the most bought hero,
// item and level-up reward of each rarity and the most gained relic, for one
// deck category or all of them; each tile opens the whole list of its group
// with a bar per entry. Computed from the profile's records when the screen
// opens and whenever the filter changes.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/data/character_data.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/rarity.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/menu_logic/menu_context.h"
#include "game/run/game_manager.h"

namespace game {

class PlayerStatsPresenter;

class PlayerStats {
public:
    using Filter = GameManager::GameModeFilter;
    static constexpr std::array<Filter, 4> FILTERS{Filter::DEFAULT, Filter::CUSTOM, Filter::WEEKLY, Filter::ALL};
    // The counters in the order they are shown.
    enum Counter { RUNS_PLAYED, RUNS_WON, PERFECT_RUNS, SURVIVALS_PLAYED, SURVIVALS_WON, FLAWLESS_RUNS, TROPHIES_WON };
    static constexpr int COUNTERS = 7;
    // The groups of counted purchases.
    enum class Kind { HEROES, ITEMS, RELICS, REWARDS };
    // Icon sizes of the detail lines.
    static constexpr int HERO_ICON_SIZE = 96;
    static constexpr int OTHER_ICON_SIZE = 64;

    // One counted entry: exactly one of the four is set.
    struct Bought {
        std::shared_ptr<const CharacterData> hero;
        std::shared_ptr<const ShopItem> item;
        std::shared_ptr<const RelicData> relic;
        std::shared_ptr<const LevelUpReward> reward;
        int64_t amount = 0;
    };
    // One purchase tile: its group, rarity (the relics' tile is common) and list, most bought first.
    struct Tile {
        Kind kind = Kind::HEROES;
        Rarity::Value rarity = Rarity::COMMON;
        std::vector<Bought> entries;
    };
    // The open detail view: its header and its lines.
    struct Detail {
        Rarity::Value header_rarity = Rarity::COMMON;
        std::string title;
        int tile = 0;
    };
    // One line of a detail view.
    struct DetailLine {
        const Bought* entry = nullptr;
        int icon_size = OTHER_ICON_SIZE;
        int64_t value = 0;
        int64_t max_value = 0;
    };

    // The text of a filter, untranslated; a filter without one names itself.
    static std::string filter_text(Filter filter);

    PlayerStats(const MenuContext& context, PlayerStatsPresenter& presenter);

    // Computes the screen under "All".
    void open();
    Filter filter() const { return _filter; }
    // The filter selector's choice (an index into FILTERS); recomputes the screen.
    void select_filter(int index);

    int64_t counter(Counter which) const { return _counters[which]; }
    // Trophies per run, rounded; 0 when either is 0.
    int64_t average_trophies() const;
    // Shown only under "All".
    bool shows_profile_totals() const { return _filter == Filter::ALL; }
    int64_t highest_elo() const;
    int64_t total_earned_exp() const;

    // Heroes of each rarity, items of each rarity, relics, rewards of each rarity: sixteen tiles.
    const std::vector<Tile>& tiles() const { return _tiles; }
    // The tile's first entry (the most bought); null when its group has none.
    const Bought* top(int tile) const;

    // Pressing a tile opens its detail view.
    void open_detail(int tile);
    const std::optional<Detail>& detail() const { return _detail; }
    std::vector<DetailLine> detail_lines() const;
    void close_detail();

    void back() { closed.emit(); }
    engine::Signal<> closed;

private:
    void _compute();

    MenuContext _context;
    PlayerStatsPresenter& _presenter;
    Filter _filter = Filter::ALL;
    std::array<int64_t, COUNTERS> _counters{};
    std::vector<Tile> _tiles;
    std::optional<Detail> _detail;
};

// What the statistics ask of their view.
class PlayerStatsPresenter {
public:
    virtual ~PlayerStatsPresenter() = default;
    // The counters, totals and tiles changed.
    virtual void show_stats() = 0;
    // The detail view of PlayerStats::detail() opens over the screen.
    virtual void open_detail() = 0;
    virtual void close_detail() = 0;
};

}  // namespace game
