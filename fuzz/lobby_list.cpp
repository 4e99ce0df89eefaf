// The game server's lobby list as the lobby list reads it: every summary
// becomes a row whose fields are read by type, whose shown name is plain,
// short text, and whose join button opens only for a lobby that has room and
// has not started.

#include <cstddef>
#include <cstdint>

#include "game/menu_logic/lobby_list.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    if (!json) return 0;
    const auto check = [](const nlohmann::json& summary) {
        const auto entry = game::LobbyList::Entry::from_summary(summary);
        // No control character reaches the screen, and the name stays within a row.
        for (unsigned char c : entry.shown_name) {
            if (c < 0x20 || c == 0x7F) __builtin_trap();
        }
        if (entry.shown_name.size() > 4 * 32) __builtin_trap();
        if (entry.can_join() && (entry.player_count >= entry.max_players || entry.lobby_state != 0 || entry.id < 0))
            __builtin_trap();
        (void)entry.count_text();
    };
    if (json->is_array()) {
        for (const auto& summary : *json) check(summary);
    } else {
        check(*json);
    }
    return 0;
}
