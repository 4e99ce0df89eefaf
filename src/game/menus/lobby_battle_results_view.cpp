/*
 * Lays out the pairings of a lobby's round, rebuilding every row each time show is called. For
 * each row of the overview it adds the left entry, the result and the right entry in that order,
 * looking the members up in the lobby by id. The lists of results and entries hold plain pointers
 * into those rows, so they are emptied together with them.
 */
#include "game/menus/lobby_battle_results_view.h"

#include "engine/media/ui/scroll_container.h"
#include "game/menu_logic/lobby_join.h"
#include "game/run/game_manager.h"
#include "game/ui/views/game_state_player_entry.h"
#include "game/ui/views/menu_widgets.h"

namespace game {

namespace {

const engine::Color BRIGHT{1, 1, 1, 1};
const engine::Color DARK{0.22f, 0.22f, 0.27f, 1};
constexpr float TROPHY = 44;
// Rows beyond this height scroll.
constexpr float LIST_HEIGHT = 300;

// The fixed size with expand keeps the icon at 44 by 44 whatever the picture's own size, and the
// shrink flag centres it instead of stretching it over the row's height.
engine::TextureRect* trophy(engine::Control& parent, const MenuViewKit& kit, bool bright) {
    auto* icon = parent.emplace_child<engine::TextureRect>(kit.picture("sprites/icons/counters/wins.png"));
    icon->set_custom_minimum_size({TROPHY, TROPHY});
    icon->set_expand(true);
    icon->set_v_size_flags(engine::Control::SIZE_SHRINK_CENTER);
    icon->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    icon->set_modulate(bright ? BRIGHT : DARK);
    return icon;
}

}  // namespace

// Each side is asked for on its own, so both trophies can be bright for the same result.
LobbyBattleResultView::LobbyBattleResultView(const MenuViewKit& kit, int battle_result) : engine::BoxContainer(false) {
    set_separation(12);
    set_mouse_filter(MouseFilter::IGNORE);
    _left = trophy(*this, kit, LobbyBattleResultsOverview::left_trophy_bright(battle_result));
    engine::Label* vs = add_title(*this, "VS", 30);
    vs->set_vertical_center(true);
    _right = trophy(*this, kit, LobbyBattleResultsOverview::right_trophy_bright(battle_result));
}

LobbyBattleResultsOverviewView::LobbyBattleResultsOverviewView(const MenuViewKit& kit, const GameManager& game)
    : engine::BoxContainer(true), _kit(kit), _game(game) {
    set_name("lobby_battle_results");
    set_separation(8);
    _loading = add_label(*this, _kit.tr("Loading..."), 26, menu_colors::DIM);
    _loading->set_align(engine::TextLayout::Align::CENTER);
    _scroll = emplace_child<engine::ScrollContainer>();
    // The height stays 0 until show has rows to count. In the width, each side takes 420 + 24 + 44
    // + 12 = 500 (entry, gap, trophy, gap), which leaves 40 for "VS".
    _scroll->set_custom_minimum_size({1040, 0});
    _rows = _scroll->emplace_child<engine::BoxContainer>(true);
    _rows->set_separation(6);
    _rows->set_h_size_flags(SIZE_EXPAND_FILL);
}

// An id that is not in the lobby still gets an entry, with the start lives set and the other
// fields at their defaults, so a row always has both its sides.
GameStatePlayerEntry* LobbyBattleResultsOverviewView::_entry(engine::Control& parent, const Lobby& lobby,
                                                             int64_t player_id, bool is_copy) {
    GameStatePlayerEntry::LobbyPlayer shown;
    shown.start_lives = lobby.settings.start_lives;
    GameStatePlayerEntry::Pictures pictures;
    pictures.life = _kit.picture("sprites/icons/counters/lives.png");
    pictures.disconnected = _kit.picture("sprites/icons/interface/disconnected.png");
    std::shared_ptr<const engine::Texture> portrait;
    if (auto it = lobby.lobby_players.find(player_id); it != lobby.lobby_players.end()) {
        const Lobby::LobbyPlayer& member = it->second;
        shown.player_name = shown_lobby_text(member.player_name);
        shown.lives = member.lives;
        shown.is_connected_to_lobby = member.is_connected_to_lobby;
        if (member.frame != FrameData::NONE) {
            for (const auto& frame : _game.content().group_frames()) {
                if (frame->type == member.frame) pictures.frame = _kit.picture(frame->icon);
            }
        }
        // Without a renderer, or when the texture cannot be made, the portrait stays null and
        // set_portrait is not called.
        if (member.avatar && _kit.renderer) {
            if (auto texture = engine::Texture::from_image(*_kit.renderer, *member.avatar))
                portrait = std::make_shared<const engine::Texture>(std::move(*texture));
        }
    }
    auto* entry = parent.add_child(
        std::make_unique<GameStatePlayerEntry>(shown, GameStatePlayerEntry::LivesDisplayType::LIST, is_copy, pictures,
                                               [kit = _kit](std::string_view text) { return kit.tr(text); }));
    if (portrait) entry->set_portrait(std::move(portrait));
    // Filled in call order, left before right: row r has its entries at 2r and 2r + 1, so row 2
    // has 4 and 5.
    _players.push_back(entry);
    return entry;
}

void LobbyBattleResultsOverviewView::show(const LobbyBattleResultsOverview& results) {
    _loading->set_visible(results.is_loading());
    // queue_free only marks the row, so the children keep their indices while the loop runs.
    for (size_t i = 0; i < _rows->child_count(); ++i) _rows->child(i)->queue_free();
    _results.clear();
    _players.clear();
    const Lobby* lobby = results.lobby();
    // Names, lives and pictures all come from the lobby, so without one the old rows go and no new
    // ones are made.
    if (!lobby) return;
    float height = 0;
    for (const LobbyBattleResultsOverview::Row& row : results.rows()) {
        auto* line = _rows->emplace_child<engine::BoxContainer>(false);
        line->set_separation(24);
        line->set_alignment(engine::BoxContainer::Alignment::CENTER);
        _entry(*line, *lobby, row.left_player_id, false)->set_custom_minimum_size({420, 0});
        _results.push_back(line->emplace_child<LobbyBattleResultView>(_kit, row.battle_result));
        _entry(*line, *lobby, row.right_player_id, row.right_is_copy)->set_custom_minimum_size({420, 0});
        // Counted at 56 a row, not measured: five rows ask for 280 and fit, six ask for 336, are
        // held to LIST_HEIGHT and scroll.
        height += 56;
    }
    _scroll->set_custom_minimum_size({1040, std::min(height, LIST_HEIGHT)});
}

}  // namespace game
