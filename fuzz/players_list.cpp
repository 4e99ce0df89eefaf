// The game server's list of players as the leaderboards read it: any answer
// gives two lists sorted by rating, every shown name valid UTF-8 without
// control characters and no longer than a name may be, and every row of the
// window the tables ask for.

#include <cstddef>
#include <cstdint>

#include "game/menu_logic/leaderboards.h"
#include "support/fuzz_support.h"

namespace {

bool valid_shown_name(const std::string& name) {
    if (name.empty()) return false;
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++characters) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return false;
        const size_t length = c < 0x80             ? 1
                              : (c & 0xE0) == 0xC0 ? 2
                              : (c & 0xF0) == 0xE0 ? 3
                              : (c & 0xF8) == 0xF0 ? 4
                                                   : 0;
        if (length == 0 || i + length > name.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return characters <= game::Leaderboards::NAME_LENGTH;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = fuzz::parse_json(fuzz::as_text(data, size));
    if (!json) return 0;
    game::Leaderboards::Identity me;
    me.steam_id = 76561190000000001ull;
    me.steam_friends = {2, 76561190000000002ull};
    me.google_id = "g";
    me.google_friends = {"f"};
    const game::Leaderboards::Lists lists = game::Leaderboards::read_players(*json, me);
    for (const auto* list : {&lists.all, &lists.friends}) {
        for (size_t i = 0; i < list->size(); ++i) {
            const auto& entry = (*list)[i];
            if (!valid_shown_name(entry.player_name)) __builtin_trap();
            if (entry.elo < 0 || entry.elo > game::Leaderboards::MAX_ELO) __builtin_trap();
            if (i > 0 && (*list)[i - 1].elo < entry.elo) __builtin_trap();
        }
    }
    if (lists.friends.size() > lists.all.size()) __builtin_trap();
    return 0;
}
