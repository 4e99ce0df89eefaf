#pragma once
// The result panel over the battlefield: the outcome or the celebration, the
// lives and trophies with the newest change played once the panel has
// entered, the final squad, the rating and the buttons on. The rules are
// EndScreen's.

#include <functional>
#include <memory>
#include <vector>

#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/squad.h"
#include "game/menu_logic/end_screen.h"
#include "game/menus/exp_icon_view.h"
#include "game/menus/menu_view_kit.h"

namespace game {

class EndScreenView : public engine::Control, public EndScreen::Presenter {
public:
    // Seconds after opening until the newest life bursts and the newest trophy appears.
    static constexpr double ENTRY_SECONDS = 0.6;

    // `final_squad` is the player's squad as it entered the battle (shown at the end of a run).
    // The experience orbs fly to `exp_target`, by default the heads-up display's player panel.
    EndScreenView(const MenuContext& context, const MenuViewKit& kit, BattleResult::Report report,
                  const Squad& final_squad, std::function<ExpIconTarget*()> exp_target = {});
    ~EndScreenView() override;

    EndScreen& rules() { return *_rules; }
    engine::Button* button(EndScreen::Button which) const { return _buttons[static_cast<size_t>(which)]; }
    // Whether the entry animations (burst, new trophy) have played.
    bool entered() const { return _entered; }
    // The experience orbs in flight.
    const std::vector<ExpIconView*>& exp_icons() const { return _exp_icons; }

    void refresh() override;
    void focus(EndScreen::Button which) override;
    void open_full_game_features() override;
    void open_trade_fair_wishlist() override;

    void process(double delta) override;

protected:
    void on_ready() override;

private:
    void _build(const Squad& final_squad);
    void _play_entry();
    void _spawn_exp_icons();

    MenuContext _context;
    MenuViewKit _kit;
    std::unique_ptr<EndScreen> _rules;
    engine::Control* _content = nullptr;
    engine::Button* _buttons[static_cast<size_t>(EndScreen::Button::COUNT)] = {};
    std::vector<engine::TextureRect*> _hearts;
    std::vector<engine::TextureRect*> _shields;
    std::vector<engine::TextureRect*> _trophies;
    std::function<ExpIconTarget*()> _exp_target;
    std::vector<ExpIconView*> _exp_icons;
    double _time = 0;
    bool _entered = false;
    bool _exp_spawned = false;
    bool _focused = false;
};

}  // namespace game
