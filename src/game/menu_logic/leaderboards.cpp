/*
 * Turns the server's player records into two sorted tables and serves them to the view by row.
 * open() starts _load(), which awaits the list and gives it to take_players(); that reads the
 * identity, calls read_players() and tells the presenter. read_players() and clean_name() are
 * static and touch no member, so the filtering works on its arguments alone. The row methods read
 * _lists, which is empty until the answer is in.
 */
#include "game/menu_logic/leaderboards.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/run/settings.h"

namespace game {

namespace {

constexpr std::string_view LOG = "menu";
constexpr char32_t REPLACEMENT = 0xFFFD;

// The next code point of UTF-8 text, or nothing for a broken sequence (one byte is then skipped).
std::optional<char32_t> next_code_point(std::string_view text, size_t& at) {
    // The cast keeps bytes from 0x80 up positive where char is signed; without it they would pass
    // the lead < 0x80 test as plain ASCII.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t extra = 0;
    char32_t value = 0;
    char32_t least = 0;
    // The high bits of the lead byte tell how many bytes follow, and its low bits start the value.
    // For E2 82 AC, extra is 2 and value goes from 0x02 to 0x82 to 0x20AC. least is the smallest
    // value that needs this length.
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, least = 0x10000;
    } else {
        ++at;
        return std::nullopt;
    }
    for (size_t i = 1; i <= extra; ++i) {
        if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80) {
            // Only one byte is skipped, so a valid character right after a cut-off sequence is
            // still read.
            ++at;
            return std::nullopt;
        }
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Over-long forms, surrogates and values beyond Unicode are not characters.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        // For example, C0 80 gives value 0, below its least of 0x80, and is refused.
        ++at;
        return std::nullopt;
    }
    at += extra + 1;
    return value;
}

// Characters that would move, hide or reorder what is drawn after them.
bool is_hidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// Has no range test of its own: it expects a code point that next_code_point() let through, or
// REPLACEMENT.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A whole number of the record, or nothing when it has another kind or lies outside the range.
std::optional<int64_t> whole(const nlohmann::json& value, int64_t low, int64_t high) {
    int64_t v = 0;
    // Tested first because is_number_integer() is also true for unsigned values, and one above the
    // int64_t maximum would not survive the conversion.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        v = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        v = value.get<int64_t>();
    } else {
        return std::nullopt;
    }
    if (v < low || v > high) return std::nullopt;
    return v;
}

// A store account id: decimal digits that fit, as text or as a whole number.
std::optional<int64_t> store_id(const nlohmann::json& value) {
    if (!value.is_string()) return whole(value, 0, std::numeric_limits<int64_t>::max());
    const std::string& text = value.get_ref<const std::string&>();
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is no digit, so the end test refuses "12a". It
    // accepts a minus sign, hence the test for a negative id, and reports a number too large for
    // int64_t as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || id < 0) return std::nullopt;
    return id;
}

}  // namespace

// Lengths count code points, not bytes. Text made only of hidden characters and blanks gives an
// empty string, which read_players() replaces with UNKNOWN_NAME.
std::string Leaderboards::clean_name(std::string_view text, size_t length) {
    std::vector<char32_t> kept;
    size_t at = 0;
    while (at < text.size()) {
        const std::optional<char32_t> c = next_code_point(text, at);
        if (!c) {
            // One mark for a run of broken bytes.
            if (kept.empty() || kept.back() != REPLACEMENT) kept.push_back(REPLACEMENT);
            continue;
        }
        if (is_hidden(*c)) continue;
        kept.push_back(*c);
        // Enough to know whether it must be cut; the rest is never looked at.
        if (kept.size() > length + 64) break;
    }
    const auto blank = [](char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000; };
    while (!kept.empty() && blank(kept.back())) kept.pop_back();
    size_t first = 0;
    while (first < kept.size() && blank(kept[first])) ++first;
    std::string out;
    const size_t shown = kept.size() - first;
    if (shown > length) {
        // The dots count towards the length: 25 characters at a length of 20 become 17 and "...",
        // less any spaces left before the dots. A length of 3 or less has no room for them and
        // gets a plain cut.
        const size_t cut = length > 3 ? length - 3 : length;
        for (size_t i = first; i < first + cut; ++i) append_utf8(out, kept[i]);
        while (!out.empty() && out.back() == ' ') out.pop_back();
        if (length > 3) out += "...";
        return out;
    }
    for (size_t i = first; i < kept.size(); ++i) append_utf8(out, kept[i]);
    return out;
}

Leaderboards::Lists Leaderboards::read_players(const nlohmann::json& records, const Identity& identity) {
    Lists lists;
    if (!records.is_array()) {
        // Null is what _load() passes on without an online manager, so it is no cause for a
        // warning.
        if (!records.is_null()) engine::log::warning(LOG, "The players list is not a list; nothing is shown");
        return lists;
    }
    size_t dropped = 0;
    for (const nlohmann::json& record : records) {
        if (!record.is_object()) {
            ++dropped;
            continue;
        }
        const auto provider = record.find("external_provider");
        // Records without a provider, or with one not handled below, are passed over without
        // counting as dropped.
        if (provider == record.end() || !provider->is_string()) continue;
        PlayerData entry;
        const auto elo = record.find("elo");
        if (elo != record.end()) {
            // A missing rating stays 0, but one that is present and not a whole number from 0 to
            // MAX_ELO drops the record.
            const std::optional<int64_t> value = whole(*elo, 0, MAX_ELO);
            if (!value) {
                ++dropped;
                continue;
            }
            entry.elo = *value;
        }
        const auto external = record.find("external_id");
        if (*provider == "steam") {
            if (external != record.end()) {
                const std::optional<int64_t> id = store_id(*external);
                if (!id) {
                    ++dropped;
                    continue;
                }
                entry.steam_id = *id;
            }
            // The sign test guards the cast, since the -1 of a missing id would become the largest
            // uint64_t. An identity of zero means no account, so it must not match a record whose
            // id is 0.
            entry.is_player = identity.steam_id != 0 && entry.steam_id >= 0 &&
                              static_cast<uint64_t>(entry.steam_id) == identity.steam_id;
            entry.is_friend =
                entry.steam_id >= 0 && std::find(identity.steam_friends.begin(), identity.steam_friends.end(),
                                                 static_cast<uint64_t>(entry.steam_id)) != identity.steam_friends.end();
        } else if (*provider == "google") {
            if (external != record.end()) {
                if (!external->is_string()) {
                    ++dropped;
                    continue;
                }
                entry.google_id = external->get<std::string>();
            }
            // Both ids may be empty, so the test keeps a record without an id from matching a
            // player without one.
            entry.is_player = !identity.google_id.empty() && entry.google_id == identity.google_id;
            entry.is_friend =
                !entry.google_id.empty() && std::find(identity.google_friends.begin(), identity.google_friends.end(),
                                                      entry.google_id) != identity.google_friends.end();
        } else {
            continue;
        }
        // Unrated strangers are left out, while the player and friends stay listed with a rating
        // of 0.
        if (entry.elo == 0 && !entry.is_player && !entry.is_friend) continue;
        const auto name = record.find("player_name");
        if (entry.is_player && !identity.name_override.empty()) {
            entry.player_name = clean_name(identity.name_override);
        } else if (name != record.end() && name->is_string()) {
            entry.player_name = clean_name(name->get_ref<const std::string&>());
        }
        if (entry.player_name.empty()) entry.player_name = std::string(UNKNOWN_NAME);
        // The copy has to come before the move below, after which entry can no longer be relied
        // on.
        if (entry.is_player || entry.is_friend) lists.friends.push_back(entry);
        lists.all.push_back(std::move(entry));
    }
    if (dropped > 0) engine::log::warning(LOG, "{} records of the players list could not be shown", dropped);
    const auto by_rating = [](const PlayerData& a, const PlayerData& b) { return a.elo > b.elo; };
    // Stable, so equal ratings keep the order in which the server sent them.
    std::stable_sort(lists.all.begin(), lists.all.end(), by_rating);
    std::stable_sort(lists.friends.begin(), lists.friends.end(), by_rating);
    return lists;
}

int Leaderboards::stick_rows(float axis) {
    if (axis > -STICK_DEAD_ZONE && axis < STICK_DEAD_ZONE) return 0;
    // lround takes halves away from zero: 0.5 gives 1, -0.5 gives -1, and 0.3 lies beyond the dead
    // zone yet gives 0.
    return static_cast<int>(std::lround(axis));
}

Leaderboards::Leaderboards(const MenuContext& context, LeaderboardsPresenter& presenter)
    : _context(context), _presenter(presenter) {}

Leaderboards::~Leaderboards() {
    // Done while the object is still whole, because _load() uses _lists and _presenter after its
    // wait.
    _tasks.shutdown();
}

void Leaderboards::open() {
    // _opened is never reset, so a later call neither fetches again nor shows the indicator.
    if (_opened) return;
    _opened = true;
    _loading = true;
    _presenter.show_loading(true);
    _tasks.start(_load());
}

// Without a platform the ids stay zero or empty and the friend lists empty, so read_players()
// marks nobody.
Leaderboards::Identity Leaderboards::_identity() const {
    Identity identity;
    if (PlatformManager* platform = _context.platform) {
        if (platform->connected_platform() == PlatformManager::Platform::STEAM)
            identity.steam_id = platform->steam_id();
        identity.steam_friends = platform->get_steam_friends();
        identity.google_id = platform->google_id();
        for (const auto& f : platform->google_friends()) identity.google_friends.push_back(f.id);
    }
    if (_context.settings) identity.name_override = _context.settings->values().name_override;
    return identity;
}

engine::Task<> Leaderboards::_load() {
    nlohmann::json records;
    if (_context.online) records = co_await _context.online->get_players();
    take_players(records);
}

void Leaderboards::take_players(const nlohmann::json& records) {
    // The identity is read when the answer arrives, not in open(), so it reflects the platform and
    // settings at that moment.
    _lists = read_players(records, _identity());
    _presenter.show_tables();
    // Has to follow show_tables(), which shows the tables from the top and would undo the scroll.
    _presenter.scroll_all_to(first_row_for_own());
    _loading = false;
    _presenter.show_loading(false);
}

std::array<std::string, 3> Leaderboards::headers() const {
    return {_context.translate("Rank"), _context.translate("Player name"), _context.translate("mmr")};
}

// Places are positions in the chosen table, so tied ratings get different numbers and a friend's
// place counts only that list. With 10 entries, first 8 and count 5, end is 10 and the rows are
// "9." and "10.".
std::vector<Leaderboards::Row> Leaderboards::rows(Table table, int first, int count) const {
    const std::vector<PlayerData>& entries = list(table);
    std::vector<Row> out;
    const int total = static_cast<int>(entries.size());
    first = std::max(first, 0);
    const int end = std::min(total, first + std::max(count, 0));
    for (int i = first; i < end; ++i) {
        const PlayerData& entry = entries[static_cast<size_t>(i)];
        out.push_back({std::to_string(i + 1) + ".", entry.player_name, std::to_string(entry.elo), entry.is_player});
    }
    return out;
}

int Leaderboards::own_row() const {
    for (size_t i = 0; i < _lists.all.size(); ++i) {
        if (_lists.all[i].is_player) return static_cast<int>(i);
    }
    return -1;
}

int Leaderboards::first_row_for_own() const {
    // Own row 10 gives 6, row 2 gives -2 and so 0, and the -1 for no own entry also ends at 0.
    return std::max(own_row() - ROWS_ABOVE_OWN, 0);
}

}  // namespace game
