// The squad and game-state tooltips: mirrored and plain grids, the enemy panel
// waiting for its squad and filling in, anonymous names, and the saved run.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/enemy_squad_tooltip.h"
#include "game/ui/game_state_tooltip.h"
#include "game/ui/squad_grid.h"
#include "game/ui/tooltip_manager.h"

namespace game {
namespace {

// Checks how squad cells map to grid tiles, then how two tooltip panels fill their public fields
// from a squad or a saved run. Both panel tests place a knight on cell (0, 1), which lands in
// column 0 for the enemy and column 2 for the player's own squad. Each panel starts in a loading
// state and is filled later. Its texts pass through a callback: a name function for the enemy
// panel, the manager's translate option for the saved run.
std::shared_ptr<Character> hero_on(GridPos cell) {
    auto data = std::make_shared<CharacterData>();
    data->type = CharacterData::KNIGHT;
    auto hero = Character::create(data);
    hero->set_grid_pos(cell, Character::FORCE_PERMA);
    return hero;
}

TEST(SquadGridTiles, OwnSquadsAreMirroredEnemiesAreNot) {
    struct Case {
        GridPos cell;
        bool own;
        std::optional<GridPos> tile;
    };
    // Mirroring turns column x into 2 - x and keeps the row: own (0, 1) becomes (2, 1). Cells
    // outside the grid, such as (-1, -1) or column 3, give no tile on either side.
    const std::vector<Case> cases = {
        {{0, 1}, true, GridPos{2, 1}},  {{0, 1}, false, GridPos{0, 1}}, {{2, 0}, true, GridPos{0, 0}},
        {{1, 2}, false, GridPos{1, 2}}, {{-1, -1}, true, std::nullopt}, {{3, 0}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        auto tile = SquadGrid::tile_of(c.cell, c.own);
        // ASSERT rather than EXPECT: when only one side holds a tile, reading c.tile below would
        // be undefined.
        ASSERT_EQ(tile.has_value(), c.tile.has_value()) << c.cell.x << "," << c.cell.y;
        if (tile) {
            EXPECT_EQ(tile->x, c.tile->x);
            EXPECT_EQ(tile->y, c.tile->y);
        }
    }
    EXPECT_EQ(SquadGrid::tile_position(2, 1, true), engine::Vector2(192, 132));
    // The same tile lies 36 lower in y when the last argument is true: 132 against 96, with x
    // unchanged.
    EXPECT_EQ(SquadGrid::tile_position(2, 1, false), engine::Vector2(192, 96));
}

TEST(EnemySquadPanel, WaitsForTheSquadThenFillsIn) {
    EnemySquadTooltip panel;
    // Captured by reference, so flipping it later changes what the same callback returns.
    bool anonymous = false;
    auto name = [&](std::string_view n) { return anonymous ? std::string("Anonymous") : std::string(n); };
    panel.update_tooltip(name, true, false);
    EXPECT_TRUE(panel.loading_visible);
    EXPECT_FALSE(panel.details_visible);

    Squad squad;
    squad.player_name = "[cd:knight] Zed";
    squad.lives = 3;
    squad.wins = 4;
    squad.game_round = 7;
    squad.elo = 1234;
    squad.id = 99;
    squad.chars = {hero_on({0, 1})};
    panel.squad = squad;
    panel.update_tooltip(name, true, true);
    EXPECT_FALSE(panel.loading_visible);
    EXPECT_TRUE(panel.details_visible);
    EXPECT_EQ(panel.name, "[cd:knight] Zed");  // shown as plain text by the view
    EXPECT_EQ(panel.lives, "3");
    EXPECT_EQ(panel.wins, "4");
    EXPECT_EQ(panel.round, "7");
    EXPECT_EQ(panel.debug_id, "[99]");
    EXPECT_TRUE(panel.rating_visible);
    EXPECT_EQ(panel.rating, "1234");
    ASSERT_EQ(panel.heroes.size(), 1u);
    EXPECT_EQ(panel.heroes[0].column, 0);  // the enemy's front column on the left
    EXPECT_EQ(panel.heroes[0].row, 1);

    anonymous = true;
    // Refreshes the name alone; the squad stays as it was.
    panel.update_name(name);
    EXPECT_EQ(panel.name, "Anonymous");
    // With both flags off, the rating and debug id disappear although the squad still has them.
    panel.update_tooltip(name, false, false);
    EXPECT_FALSE(panel.rating_visible);
    EXPECT_FALSE(panel.debug_visible);
}

TEST(GameStatePanel, ShowsTheSavedRunWithItsDeckTitle) {
    TooltipManager::Options options;
    // Only two texts have a translation and the rest come back unchanged, so each translated field
    // proves that it went through here.
    options.translate = [](std::string_view t) -> std::string {
        if (t == "Ranked Game") return "Rangspiel";
        if (t == "Default") return "Standard";
        return std::string(t);
    };
    TooltipManager manager(options);
    GameStateTooltip panel;
    panel.enter(true);
    EXPECT_TRUE(panel.loading_visible);
    EXPECT_FALSE(panel.deck_name_visible);

    auto state = std::make_shared<GameState>();
    state->game_mode = GameState::GameMode::Ranked;
    state->active_deck = std::make_shared<Deck>();
    state->active_deck->title = "Default";
    state->coins = 12;
    state->chars = {hero_on({0, 1})};
    panel.show_me();
    panel.fill(manager, state);
    EXPECT_EQ(panel.caption, "Rangspiel");
    EXPECT_EQ(panel.deck_name, "Standard");
    EXPECT_EQ(panel.coins, "12");
    EXPECT_FALSE(panel.loading_visible);
    ASSERT_EQ(panel.heroes.size(), 1u);
    EXPECT_EQ(panel.heroes[0].column, 2);  // the own front column on the right

    // The title is still "Default", which would read "Standard" if the custom flag were ignored.
    state->active_deck->is_custom = true;
    panel.fill(manager, state);
    EXPECT_EQ(panel.deck_name, "Default");  // typed by the player: never translated

    // A null run hides the panel that show_me() opened.
    panel.fill(manager, nullptr);
    EXPECT_FALSE(panel.visible);
}

}  // namespace
}  // namespace game
