#pragma once
// The player's statistics over the main menu: the deck-category filter, the
// counters, sixteen purchase tiles, and the detail view a tile opens over
// the screen. The rules are PlayerStats'.

#include <array>
#include <vector>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/option_button.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/scroll_container.h"
#include "game/menu_logic/player_stats.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/screen_context.h"

namespace game {

// The list of one tile's group with a bar per entry, over the statistics.
class DetailedPlayerStatsView : public engine::Control, public BackHandler {
public:
    DetailedPlayerStatsView(const ScreenContext& context, PlayerStats& rules);

    engine::Button* back_button() const { return _back_button; }
    engine::ScrollContainer* scroll() const { return _scroll; }
    // The shown lines' amounts and bars, in order.
    const std::vector<engine::ProgressBar*>& bars() const { return _bars; }
    const std::vector<engine::Label*>& amounts() const { return _amounts; }
    void back() override { _rules.close_detail(); }

protected:
    void on_ready() override;

private:
    MenuViewKit _kit;
    PlayerStats& _rules;
    engine::ScrollContainer* _scroll = nullptr;
    engine::Button* _back_button = nullptr;
    std::vector<engine::ProgressBar*> _bars;
    std::vector<engine::Label*> _amounts;
    AnimationComponent* _entrance = nullptr;
    bool _opened = false;
    engine::Connection _back;
};

class PlayerStatsView : public engine::Control, private PlayerStatsPresenter, public BackHandler {
public:
    static constexpr int TILE_SIZE = 150;

    PlayerStatsView(const ScreenContext& context);

    PlayerStats& rules() { return _rules; }
    engine::OptionButton* filter() const { return _filter; }
    engine::Button* back_button() const { return _back_button; }
    engine::Button* tile(int index) const { return _tiles[static_cast<size_t>(index)].button; }
    engine::Label* tile_count(int index) const { return _tiles[static_cast<size_t>(index)].count; }
    // The value label of a counter; then average trophies, highest rating, experience.
    engine::Label* value_label(int index) const { return _values[static_cast<size_t>(index)]; }
    engine::Control* value_cell(int index) const { return _cells[static_cast<size_t>(index)]; }
    engine::ScrollContainer* scroll() const { return _scroll; }
    DetailedPlayerStatsView* detail() const { return _detail; }
    void back() override { _rules.back(); }

    // The counters, the average, the highest rating and the experience.
    static constexpr int VALUES = PlayerStats::COUNTERS + 3;

protected:
    void on_ready() override;
    void process(double delta) override;

private:
    struct TileView {
        engine::Button* button = nullptr;
        engine::Control* icon_box = nullptr;
        engine::Label* count = nullptr;
    };

    void show_stats() override;
    void open_detail() override;
    void close_detail() override;
    void _add_tile_row(engine::Control& parent, const std::string& caption, int first, int count);

    ScreenContext _screen;

    MenuViewKit _kit;
    PlayerStats _rules;
    engine::OptionButton* _filter = nullptr;
    engine::ScrollContainer* _scroll = nullptr;
    engine::Button* _back_button = nullptr;
    std::array<engine::Label*, VALUES> _values{};
    std::array<engine::Control*, VALUES> _cells{};
    std::vector<TileView> _tiles;
    DetailedPlayerStatsView* _detail = nullptr;
    AnimationComponent* _entrance = nullptr;
    bool _opened = false;
    engine::Connection _back;
};

}  // namespace game
