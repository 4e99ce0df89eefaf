#pragma once
// The round's battles of a lobby game on the end screen: a row per pairing,
// the left member, two trophies around "VS" (bright for the side that won or
// drew) and the right member, with a loading line until the lobby's game
// state arrives. The rows are LobbyBattleResultsOverview's.

#include <vector>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/menu_logic/lobby_battle_results_overview.h"
#include "game/ui/views/menu_view_kit.h"

namespace engine {
class ScrollContainer;
}

namespace game {

class GameManager;
class GameStatePlayerEntry;

// One result: a trophy, "VS", a second trophy.
class LobbyBattleResultView : public engine::BoxContainer {
public:
    LobbyBattleResultView(const MenuViewKit& kit, int battle_result);
    engine::TextureRect* left_trophy() const { return _left; }
    engine::TextureRect* right_trophy() const { return _right; }

private:
    engine::TextureRect* _left = nullptr;
    engine::TextureRect* _right = nullptr;
};

class LobbyBattleResultsOverviewView : public engine::BoxContainer {
public:
    LobbyBattleResultsOverviewView(const MenuViewKit& kit, const GameManager& game);
    // The rows as the overview holds them now.
    void show(const LobbyBattleResultsOverview& results);
    engine::Label* loading_indicator() const { return _loading; }
    const std::vector<LobbyBattleResultView*>& results() const { return _results; }
    // Left and right entries, a pair per row.
    const std::vector<GameStatePlayerEntry*>& player_entries() const { return _players; }

private:
    GameStatePlayerEntry* _entry(engine::Control& parent, const Lobby& lobby, int64_t player_id, bool is_copy);

    MenuViewKit _kit;
    const GameManager& _game;
    engine::Label* _loading = nullptr;
    engine::ScrollContainer* _scroll = nullptr;
    engine::BoxContainer* _rows = nullptr;
    std::vector<LobbyBattleResultView*> _results;
    std::vector<GameStatePlayerEntry*> _players;
};

}  // namespace game
