// The server's list of weekly decks as the makers' weekly-deck tool reads it:
// every record becomes a row, gaps get upload buttons, and nothing the server
// sends can make the list run away.

#include <cstddef>
#include <cstdint>

#include "game/menu_logic/weekly_debug_container.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    if (!json) return 0;
    using Row = game::WeeklyDebugContainer::Row;
    const int current_week = static_cast<int>(size % 8);
    const auto rows = game::WeeklyDebugContainer::rows_of(fuzz::game_with_content(), *json, current_week);
    size_t entries = 0;
    for (const Row& row : rows) {
        if (row.kind == Row::Kind::UPLOAD) continue;
        ++entries;
        if (!row.deck || row.week < 0 || row.week > game::WeeklyDebugContainer::MAX_WEEK) __builtin_trap();
    }
    const size_t records = json->is_array() ? json->size() : 0;
    // One row per record, and at most a bounded number of upload buttons per gap and at the end.
    if (entries != records) __builtin_trap();
    if (rows.size() > records + (records + 1) * game::WeeklyDebugContainer::MAX_UPLOADS_PER_GAP) __builtin_trap();
    return 0;
}
