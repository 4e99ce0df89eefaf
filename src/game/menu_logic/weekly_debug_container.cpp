/*
 * Fetches the weekly decks of a server environment, turns them into rows of entries and upload
 * buttons, and sends uploads and removals back. Loading, uploading and removing are coroutines
 * held in one task list, and a successful upload or removal ends in a reload, so the rows always
 * come from the server's answer and not from a local edit. Loads are told apart by a counter, so
 * several may overlap; uploads and removals share one busy flag that turns further ones away while
 * it is set. The presenter is told to refresh and reads the rows and flags back from here.
 */
#include "game/menu_logic/weekly_debug_container.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "engine/platform/json_text.h"
#include "game/menu_logic/deck_menu.h"

namespace game {

namespace {

constexpr std::string_view LOG = "menus";

// The date of a date-time text ("2026-01-05T00:00:00").
std::string date_part(const nlohmann::json& record, std::string_view key) {
    // No text reads as an empty date, and a text without a 'T' is kept whole, because substr then
    // runs to the end.
    const std::string text = engine::json_fields::text_at(record, key).value_or("");
    return text.substr(0, text.find('T'));
}

DeckManager::DeckPtr deck_of(const GameManager& game, const nlohmann::json& record) {
    // Deck text that does not parse, or is no object, reads as a deck without heroes.
    auto parsed = engine::json_text::parse(engine::json_fields::text_at(record, "deck").value_or(""));
    const nlohmann::json dict = parsed.ok() ? std::move(*parsed.value) : nlohmann::json();
    DeckManager::DeckPtr deck = DeckManager::dict_to_deck(game, dict);
    deck->is_custom = false;
    // Ten heroes of each rarity, whatever this player has unlocked.
    deck->update_is_valid({});
    return deck;
}

}  // namespace

WeeklyDebugContainer::WeeklyDebugContainer(const MenuContext& context, WeeklyDebugContainerPresenter& presenter,
                                           DeckMenu* deck_menu)
    : _context(context), _presenter(presenter), _deck_menu(deck_menu) {}

WeeklyDebugContainer::~WeeklyDebugContainer() {
    // Ends the coroutines before any member goes, since they use this object's fields and the
    // presenter after each wait.
    _tasks.shutdown();
}

const std::vector<WeeklyDebugContainer::Environment>& WeeklyDebugContainer::environments() {
    static const std::vector<Environment> list{Environment::PRODUCTION, Environment::DEVELOPMENT};
    return list;
}

void WeeklyDebugContainer::open() {
    reload();
}

void WeeklyDebugContainer::reload() {
    if (!present()) return;
    _tasks.start(_load());
}

void WeeklyDebugContainer::select_environment(int index) {
    // Past the constructor, _selected changes only behind this range check, which environment()
    // relies on when it indexes the list unchecked.
    if (index < 0 || index >= static_cast<int>(environments().size()) || index == _selected) return;
    _selected = index;
    reload();
}

void WeeklyDebugContainer::set_content_shown(bool shown) {
    if (shown == _content_shown) return;
    _content_shown = shown;
    _presenter.refresh_weekly_list();
}

engine::Task<> WeeklyDebugContainer::_load() {
    // Each load takes a number of its own. If load 1 is still waiting when another environment
    // starts load 2, load 1 comes back with mine 1 against a count of 2 and stops without touching
    // the rows.
    const int mine = ++_load_count;
    // The rows go at once, so remove() finds no listed week until the new list is in.
    _rows.clear();
    _loading = _context.online != nullptr;
    _presenter.refresh_weekly_list();
    if (!_context.online) co_return;
    OnlineManager& online = *_context.online;
    // Read before the first wait, so a selection made meanwhile does not change what this load
    // asks for.
    const Environment env = environment();
    const nlohmann::json current = co_await online.get_current_weekly_deck();
    const int current_week =
        static_cast<int>(engine::json_fields::integer_at(current, "week", 0, MAX_WEEK).value_or(0));
    nlohmann::json all = co_await online.get_all_weekly_decks(env);
    // A later load (another environment chosen meanwhile) shows its own list.
    if (mine != _load_count) co_return;
    // Only the newest load gets here, so the loading state lasts until that one has its answer.
    _loading = false;
    // An answer that is no array counts as an empty list, which still gives the upload button of
    // week 1.
    _weeklys = all.is_array() ? std::move(all) : nlohmann::json::array();
    _current_week = current_week;
    _rows = rows_of(_context.game, _weeklys, _current_week);
    _presenter.refresh_weekly_list();
}

// Sorts the records by week, then walks them once and puts upload rows into the gaps. Records of
// weeks 4 and 2 give upload 1, entry 2, upload 3, entry 4 and upload 5.
std::vector<WeeklyDebugContainer::Row> WeeklyDebugContainer::rows_of(const GameManager& game,
                                                                     const nlohmann::json& weeklys, int current_week) {
    struct Record {
        int week;
        // Points into `weeklys`, which has to stay unchanged until the rows are built.
        const nlohmann::json* value;
    };
    std::vector<Record> records;
    if (weeklys.is_array()) {
        for (const nlohmann::json& value : weeklys) {
            // A week outside the server's range, or none, is week 0.
            const auto week = engine::json_fields::integer_at(value, "week", 1, MAX_WEEK).value_or(0);
            records.push_back({static_cast<int>(week), &value});
        }
    }
    // Stable, so records of the same week keep the server's order.
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) { return a.week < b.week; });

    std::vector<Row> rows;
    auto add_uploads = [&rows](int from, int to) {
        // A range that ends before it starts adds nothing: a second record of week 3 asks for 4 to
        // 2. A gap from 4 to 99 stops after week 13.
        for (int week = from; week <= to && week < from + MAX_UPLOADS_PER_GAP; ++week) {
            rows.push_back(Row{.kind = Row::Kind::UPLOAD, .week = week});
        }
    };
    int last_week = 0;
    for (const Record& record : records) {
        Row row{.kind = Row::Kind::ENTRY, .week = record.week};
        row.deck = deck_of(game, *record.value);
        add_uploads(last_week + 1, record.week - 1);
        last_week = std::max(last_week, record.week);
        row.title = "Weekly #" + std::to_string(record.week);
        // Replaces the title the deck came with, so a copy made by save() is called "Weekly #N"
        // too.
        row.deck->title = row.title;
        row.faulty = record.week == 0 || !row.deck->is_valid;
        row.current = record.week == current_week;
        row.removable = record.week > current_week;
        row.period = date_part(*record.value, "valid_from_utc") + " - " + date_part(*record.value, "valid_to_utc");
        rows.push_back(std::move(row));
    }
    add_uploads(last_week + 1, last_week + 1);
    return rows;
}

void WeeklyDebugContainer::upload(int week) {
    if (!present() || _busy || week < 1 || week > MAX_WEEK) return;
    _tasks.start(_upload(week));
}

engine::Task<> WeeklyDebugContainer::_upload(int week) {
    const DeckManager::DeckPtr deck = _context.decks ? _context.decks->active_deck() : nullptr;
    // Taken before the wait, so the error line names the deck as it was when the upload began.
    // Without an active deck it stays empty, and the upload counts as failed.
    const std::string title = deck ? deck->title : std::string();
    bool done = false;
    if (deck && _context.online) {
        _busy = true;
        _presenter.refresh_weekly_list();
        done = co_await _context.online->post_weekly_deck(week, *deck, environment());
        // Cleared before the refresh or reload below, so the presenter finds the buttons free
        // again.
        _busy = false;
    }
    if (!done) {
        engine::log::error(LOG, "Couldn't upload deck '{}' for week {}", title, week);
        _presenter.refresh_weekly_list();
        co_return;
    }
    reload();
}

void WeeklyDebugContainer::remove(int week) {
    if (!present() || _busy) return;
    // This week's deck and the ones before it are what players have played.
    const bool listed = std::any_of(_rows.begin(), _rows.end(), [week](const Row& row) {
        return row.kind == Row::Kind::ENTRY && row.week == week && row.removable;
    });
    if (!listed) return;
    _tasks.start(_remove(week));
}

engine::Task<> WeeklyDebugContainer::_remove(int week) {
    bool done = false;
    if (_context.online) {
        _busy = true;
        _presenter.refresh_weekly_list();
        done = co_await _context.online->remove_weekly_deck(week, environment());
        _busy = false;
    }
    if (!done) {
        engine::log::error(LOG, "Couldn't remove deck for week {}", week);
        _presenter.refresh_weekly_list();
        co_return;
    }
    reload();
}

void WeeklyDebugContainer::save(const Row& row) {
    if (!present() || row.kind != Row::Kind::ENTRY || !row.deck || !_context.decks) return;
    // The changes below are made to a copy, so the listed row keeps its deck as a weekly one.
    auto copy = std::make_shared<Deck>(*row.deck);
    copy->is_custom = true;
    copy->category = std::string(Deck::CATEGORY_CUSTOM);
    copy->update_per_rarity();
    if (!_context.decks->save_custom_deck(copy)) {
        engine::log::error(LOG, "Couldn't save the deck of week {}", row.week);
        return;
    }
    if (_deck_menu) _deck_menu->fill();
}

}  // namespace game
