#include "game/menu_logic/lobby_join.h"

#include "game/menu_logic/leaderboards.h"
#include "game/menu_logic/menu_context.h"
#include "game/online/lobby.h"
#include "game/online/lobby_handle.h"
#include "game/online/platform_manager.h"

namespace game {

namespace {
// Names are typed in at most 32 characters; longer ones come from elsewhere and are cut.
constexpr size_t SHOWN_LENGTH = 32;
}  // namespace

engine::Task<Lobby*> replace_lobby(const MenuContext& context, int64_t lobby_id, std::string password) {
    LobbyHandle* handle = context.lobby;
    const int64_t player_id = context.platform ? context.platform->get_player_id() : -1;
    if (!handle || player_id < 0 || lobby_id < 0) co_return nullptr;
    if (handle->lobby()) co_await handle->destroy_lobby();
    co_return handle->create_lobby(lobby_id, player_id, password);
}

std::string shown_lobby_text(std::string_view text) {
    return Leaderboards::clean_name(text, SHOWN_LENGTH);
}

}  // namespace game
