#pragma once
// The heads-up display of the shop and the battle: a strip across the top
// with the run's counters, the rarity gem and the relic row, the small
// buttons (pause, speed, in battle automatic play and the step, statistics,
// tutorials), the player's panel and, in battle, the opponent's. It draws
// what its Hud asks for and hands every press to it. It registers itself as
// GameManager's `hud` while it lives.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/media/ui/box_container.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/exp_icon_flight.h"
#include "game/ui/hud.h"
#include "game/ui/tooltip_content.h"
#include "game/ui/views/player_display_view.h"
#include "game/ui/views/screen_services.h"
#include "game/ui/views/shop_button.h"

namespace game {

class ScreenKit;
class TooltipHud;

class HudView : public engine::Control, public ExpIconTarget, private HudPresenter {
public:
    static constexpr float HEIGHT = 70;

    // `kit` may be null (no pictures, no counters drawn).
    HudView(const ScreenServices& services, ScreenKit* kit, Hud::Screen screen);
    ~HudView() override;

    Hud& rules() { return *_rules; }
    const Hud& rules() const { return *_rules; }
    ShopButton& button(Button which) const { return *_buttons[static_cast<size_t>(which)]; }
    const std::vector<engine::Control*>& relic_views() const { return _relic_views; }
    // The tooltip of the relic view at `index` in the row: its name and what it does for its count.
    std::unique_ptr<TooltipContent> relic_tooltip(size_t index) const;
    engine::Control* relic_panel() const { return _relic_row; }
    PlayerDisplayView* opponent() const { return _opponent; }
    PlayerDisplayView& player() const { return *_player; }
    engine::ProgressBar& player_exp_bar() const { return _player->exp_bar(); }
    const std::string& player_level_text() const { return _player->level_text(); }

    // ExpIconTarget
    engine::Vector2 portrait_center() const override { return _player->portrait().screen_center(); }
    void add_displayed_exp(int amount) override { _player->rules().add_displayed_exp(amount); }

private:
    void show_counter(Counter counter, const std::string& text, bool visible) override;
    void play_counter_animation(Counter counter, bool gain) override;
    void show_rarity(Rarity::Value rarity) override;
    void show_relics(const std::vector<RelicEntry>& relics) override;
    void show_speed(Settings::AnimationSpeed speed) override;
    void set_button_visible(Button button, bool visible) override;
    void set_button_enabled(Button button, bool enabled) override;
    void set_toggled(Button button, bool on) override;
    void show_opponent(const Opponent& opponent) override;

    ShopButton* _make_button(Button which, const char* icon, const char* hover);
    void _arrange_buttons();

    ScreenServices _services;
    ScreenKit* _kit;
    std::vector<TooltipHud*> _counters;
    TooltipHud* _rarity_link = nullptr;
    engine::BoxContainer* _relic_row = nullptr;
    std::vector<engine::Control*> _relic_views;
    std::vector<RelicEntry> _relic_entries;
    std::array<ShopButton*, BUTTON_COUNT> _buttons{};
    PlayerDisplayView* _player = nullptr;
    PlayerDisplayView* _opponent = nullptr;
    std::unique_ptr<Hud> _rules;
    engine::ConnectionList _connections;
};

}  // namespace game
