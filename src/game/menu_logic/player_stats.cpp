/*
 * Builds the statistics screen from two sources: the content database supplies the entries of each
 * tile, the profile's records supply the amounts. open and select_filter both set the filter and
 * run _compute, which rebuilds the counters and tiles, sorts them and tells the presenter. The
 * queries then only read that result, so they show nothing useful before open. An open detail view
 * refers to a tile by index, and its lines point into the tile's entries.
 */
#include "game/menu_logic/player_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "game/data/text_mark.h"
#include "game/online/player_profile.h"
#include "game/run/content_database.h"

namespace game {

namespace {

// Tiles in the order they are laid out: heroes, items, the relics, rewards.
constexpr int HERO_TILES = 0;
// Each group starts where the one before ends. With five rarities, heroes take 0 to 4, items 5 to
// 9, relics 10 and rewards 11 to 15.
constexpr int ITEM_TILES = HERO_TILES + Rarity::COUNT;
constexpr int RELIC_TILE = ITEM_TILES + Rarity::COUNT;
constexpr int REWARD_TILES = RELIC_TILE + 1;
constexpr int TILE_COUNT = REWARD_TILES + Rarity::COUNT;

// A missing table or key counts as 0, so content that was never bought stays in its list with
// amount 0.
int64_t count_of(const PlayerProfile::StatsRecord::Table* table, const std::string& key) {
    if (!table) return 0;
    const auto it = table->find(key);
    return it == table->end() ? 0 : it->second;
}

}  // namespace

std::string PlayerStats::filter_text(Filter filter) {
    switch (filter) {
        case Filter::DEFAULT: return mark_text("Default");
        case Filter::CUSTOM: return mark_text("Custom");
        case Filter::WEEKLY: return mark_text("Weekly");
        case Filter::ALL: return mark_text("All");
    }
    // Reached only by a value outside the four cases; the number then serves as text if the
    // assertion lets execution go on.
    ENGINE_ASSERT(false, "Missing GameModeFilter in this list (also localize it)");
    return std::to_string(static_cast<int>(filter));
}

PlayerStats::PlayerStats(const MenuContext& context, PlayerStatsPresenter& presenter)
    : _context(context), _presenter(presenter) {}

void PlayerStats::open() {
    _filter = Filter::ALL;
    _compute();
}

void PlayerStats::select_filter(int index) {
    if (index < 0 || index >= static_cast<int>(FILTERS.size())) return;
    _filter = FILTERS[static_cast<size_t>(index)];
    _compute();
}

// Starts from zero each time, so switching filters never adds to older sums. Replacing the tiles
// invalidates every pointer that top() and detail_lines() gave out before.
void PlayerStats::_compute() {
    _counters.fill(0);
    _tiles.assign(TILE_COUNT, Tile{});
    for (int r = 0; r < Rarity::COUNT; ++r) {
        const auto rarity = static_cast<Rarity::Value>(r);
        _tiles[HERO_TILES + r] = {Kind::HEROES, rarity, {}};
        _tiles[ITEM_TILES + r] = {Kind::ITEMS, rarity, {}};
        _tiles[REWARD_TILES + r] = {Kind::REWARDS, rarity, {}};
    }
    _tiles[RELIC_TILE] = {Kind::RELICS, Rarity::COMMON, {}};
    const ContentDatabase& game = _context.game.content();
    // An invalid rarity goes to the group's first tile; used as a plain offset it could land in
    // another group or outside the list.
    const auto tile_of = [](int first, Rarity::Value rarity) {
        return static_cast<size_t>(first + (Rarity::is_valid(rarity) ? rarity : 0));
    };
    for (const auto& hero : game.all_characters()) {
        if (hero) _tiles[tile_of(HERO_TILES, hero->rarity)].entries.push_back({.hero = hero});
    }
    for (const auto& item : game.group_shop_items()) {
        if (item) _tiles[tile_of(ITEM_TILES, item->rarity)].entries.push_back({.item = item});
    }
    for (const auto& relic : game.group_relics()) {
        if (relic) _tiles[RELIC_TILE].entries.push_back({.relic = relic});
    }
    for (const auto& reward : game.group_rewards()) {
        if (reward) _tiles[tile_of(REWARD_TILES, reward->rarity)].entries.push_back({.reward = reward});
    }

    if (_context.profile) {
        using Record = PlayerProfile::StatsRecord;
        for (const Record& record : _context.profile->all_player_stats()) {
            // Compared by number, so the stored game modes and the Filter values must keep the
            // same numbering.
            if (_filter != Filter::ALL && static_cast<int>(record.game_mode) != static_cast<int>(_filter)) continue;
            for (int i = 0; i < COUNTERS; ++i) _counters[static_cast<size_t>(i)] += record.counters[i];
            const Record::Table* heroes = record.table(PlayerProfile::BOUGHT_HEROS);
            const Record::Table* items = record.table(PlayerProfile::BOUGHT_ITEMS);
            const Record::Table* relics = record.table(PlayerProfile::BOUGHT_RELICS);
            const Record::Table* rewards = record.table(PlayerProfile::BOUGHT_REWARDS);
            for (Tile& tile : _tiles) {
                for (Bought& entry : tile.entries) {
                    // Only one of the four pointers is set, so one line applies per entry. The key
                    // differs by group: type name for heroes, name for relics, reward_key for
                    // items and rewards. It must match the key the record was stored under.
                    if (entry.hero) entry.amount += count_of(heroes, std::string(entry.hero->get_type_name()));
                    if (entry.item) entry.amount += count_of(items, PlayerProfile::reward_key(*entry.item));
                    if (entry.relic) entry.amount += count_of(relics, entry.relic->name);
                    if (entry.reward) entry.amount += count_of(rewards, PlayerProfile::reward_key(*entry.reward));
                }
            }
            // A single category counts its first record only.
            if (_filter != Filter::ALL) break;
        }
    }
    for (Tile& tile : _tiles) {
        // Stable, so equal amounts keep the content's order: A 2, B 5, C 2 becomes B, A, C. top()
        // and detail_lines() rely on the largest being first.
        std::stable_sort(tile.entries.begin(), tile.entries.end(),
                         [](const Bought& a, const Bought& b) { return a.amount > b.amount; });
    }
    // The lines of an open detail view point at entries that were just replaced, so it closes
    // before the new statistics are shown.
    if (_detail) _presenter.close_detail();
    _detail.reset();
    _presenter.show_stats();
}

int64_t PlayerStats::average_trophies() const {
    const int64_t runs = _counters[RUNS_PLAYED];
    const int64_t trophies = _counters[TROPHIES_WON];
    if (runs == 0 || trophies == 0) return 0;
    // 25 trophies in 10 runs are 2.5, which llround takes away from zero to 3. The check above
    // also keeps the division from a zero divisor.
    return std::llround(static_cast<double>(trophies) / static_cast<double>(runs));
}

int64_t PlayerStats::highest_elo() const {
    // Read straight from the profile rather than from the counters, so the filter has no effect on
    // it.
    return _context.profile ? _context.profile->highest_elo() : 0;
}

int64_t PlayerStats::total_earned_exp() const {
    return _context.profile ? _context.profile->total_earned_exp() : 0;
}

// The pointer stays good only until the next _compute. Before open there are no tiles, and every
// index gives null.
const PlayerStats::Bought* PlayerStats::top(int tile) const {
    if (tile < 0 || tile >= static_cast<int>(_tiles.size())) return nullptr;
    const Tile& t = _tiles[static_cast<size_t>(tile)];
    return t.entries.empty() ? nullptr : &t.entries.front();
}

void PlayerStats::open_detail(int tile) {
    // While one detail view is open, further presses are ignored; it has to close first.
    if (_detail || tile < 0 || tile >= static_cast<int>(_tiles.size())) return;
    const Tile& t = _tiles[static_cast<size_t>(tile)];
    Detail detail;
    detail.tile = tile;
    detail.header_rarity = t.rarity;
    switch (t.kind) {
        case Kind::HEROES: detail.title = mark_text("Most Bought Hero"); break;
        case Kind::ITEMS:
            detail.title = t.rarity == Rarity::COMMON ? mark_text("Most Bought Item") : mark_text("Bought Items");
            break;
        case Kind::RELICS: detail.title = mark_text("Bought Relics"); break;
        case Kind::REWARDS: detail.title = mark_text("Chosen Level Up Rewards"); break;
    }
    detail.title = _context.translate(detail.title);
    // Stored before the presenter is called, so the view can already read detail() and
    // detail_lines() while it opens.
    _detail = std::move(detail);
    _presenter.open_detail();
}

std::vector<PlayerStats::DetailLine> PlayerStats::detail_lines() const {
    std::vector<DetailLine> lines;
    if (!_detail) return lines;
    const Tile& tile = _tiles[static_cast<size_t>(_detail->tile)];
    // The list is sorted, so its first amount is the largest, and every line carries it as
    // max_value: amounts 8, 4 and 2 all get 8. It is 0 when nothing was bought, so a bar must not
    // divide by it unchecked.
    const int64_t most = tile.entries.empty() ? 0 : tile.entries.front().amount;
    for (const Bought& entry : tile.entries) {
        lines.push_back({&entry, tile.kind == Kind::HEROES ? HERO_ICON_SIZE : OTHER_ICON_SIZE, entry.amount, most});
    }
    return lines;
}

void PlayerStats::close_detail() {
    if (!_detail) return;
    // Cleared before the presenter hears of it, so a close_detail called back from the view
    // returns at once.
    _detail.reset();
    _presenter.close_detail();
}

}  // namespace game
