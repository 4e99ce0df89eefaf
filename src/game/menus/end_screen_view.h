#pragma once
// The result panel over the battlefield: the outcome or the celebration, the
// lives and trophies entering one block after the other, each playing its
// newest change once it has entered, the final squad, the rating and the buttons on. The rules are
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
#include "game/ui/animation_component.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/screen_context.h"

namespace game {

class ConfettiView;
class LobbyBattleResultsOverviewView;

class EndScreenView : public engine::Control, private EndScreenPresenter {
public:
    // The panel the result and its buttons stand on.
    engine::Control* content() const { return _content; }
    // `final_squad` is the player's squad as it entered the battle (shown at the end of a run).
    // The experience orbs fly to `exp_target` (the battle's heads-up display); without one none flies.
    EndScreenView(const ScreenContext& context, BattleResult::Report report, const Squad& final_squad,
                  std::function<ExpIconTarget*()> exp_target = {});
    ~EndScreenView() override;

    EndScreen& rules() { return *_rules; }
    engine::Button* button(EndScreen::Button which) const { return _buttons[static_cast<size_t>(which)]; }
    // Whether the wins block has entered (the newest life has burst, the newest trophy appeared).
    bool entered() const { return _entered; }
    // The experience orbs in flight.
    const std::vector<ExpIconView*>& exp_icons() const { return _exp_icons; }
    ConfettiView* confetti() const { return _confetti; }
    // The round's battles of a lobby game; null outside one.
    LobbyBattleResultsOverviewView* lobby_results() const { return _lobby_results; }

    void refresh() override;
    void focus(EndScreen::Button which) override;
    void open_full_game_features() override;
    void open_trade_fair_wishlist() override;

    void process(double delta) override;

protected:
    void on_ready() override;

private:
    void _build(const Squad& final_squad);
    void _spawn_exp_icons();
    // Once the lives block has entered: the life just lost bursts (or its shield breaks).
    void _lives_entered();
    // Once the wins block has entered: the newest trophy appears.
    void _wins_entered();

    ScreenContext _screen;

    MenuViewKit _kit;
    std::unique_ptr<EndScreen> _rules;
    engine::Control* _content = nullptr;
    engine::Label* _result = nullptr;
    ConfettiView* _confetti = nullptr;
    LobbyBattleResultsOverviewView* _lobby_results = nullptr;
    engine::Button* _buttons[static_cast<size_t>(EndScreen::Button::COUNT)] = {};
    std::vector<engine::TextureRect*> _hearts;
    std::vector<engine::TextureRect*> _shields;
    std::vector<engine::TextureRect*> _trophies;
    std::function<ExpIconTarget*()> _exp_target;
    std::vector<ExpIconView*> _exp_icons;
    double _time = 0;
    AnimationComponent* _lives_entrance = nullptr;
    AnimationComponent* _wins_entrance = nullptr;
    bool _entered = false;
    bool _exp_spawned = false;
    bool _focused = false;
};

}  // namespace game
