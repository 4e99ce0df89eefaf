#pragma once
// The step every way into a lobby shares: the lobby held so far is left
// (waiting until it has closed) and the lobby of the chosen id is made, so
// that its caller can wire its join answers before asking to join.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/task.h"

namespace game {

class Lobby;
class LobbyHandle;
struct MenuContext;

// The new lobby, or null without a lobby handle or a player id. The password is kept by the lobby only.
engine::Task<Lobby*> replace_lobby(const MenuContext& context, int64_t lobby_id, std::string password);

// A lobby or player name as the lobby screens show it: plain text, without control characters,
// cut to a length that fits a row.
std::string shown_lobby_text(std::string_view text);

}  // namespace game
