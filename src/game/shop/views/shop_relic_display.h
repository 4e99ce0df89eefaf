#pragma once
// A held relic's part in a shop replay: it plays the relic's coin and reroll
// gains and shows its tooltip beside the relic's icon in the heads-up
// display's row, one after the other. The gains themselves are booked by the
// shop's rules; this only shows them.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "engine/media/node_2d.h"
#include "engine/media/ui/control.h"
#include "game/battle/relic_display.h"
#include "game/battle/views/character_visuals.h"
#include "game/ui/tooltip_manager.h"

namespace game {

class ShopRelicDisplay : public engine::Node2D, public RelicDisplay {
public:
    // How long a gain holds the replay at normal speed.
    static constexpr double GAIN_SECONDS = 0.3;
    // The tooltip stays this long, and the replay waits a little after it closes.
    static constexpr double TOOLTIP_SECONDS = 1.5;
    static constexpr double TOOLTIP_AFTER_SECONDS = 0.25;

    // Opens the relic's tooltip outside the tooltip stack; none when it has none to show.
    using OpenTooltip = std::function<std::unique_ptr<TooltipPanel>()>;

    // `icon` is the relic's view in the row; the pop-ups go on `services.overlay`.
    ShopRelicDisplay(engine::SceneTree& tree, engine::Control* icon, double speed, CharacterVisuals::Services services,
                     OpenTooltip open_tooltip = {});

    ~ShopRelicDisplay() override;

    void play_gain_coin(int coins) override;
    void play_gain_reroll(int rerolls) override;
    void play_show_tooltip() override;

    // Animations queued and not yet ended.
    int pending() const { return static_cast<int>(_queue.size()) + (_running ? 1 : 0); }
    // The tooltip the replay shows now, if any.
    const TooltipPanel* shown_tooltip() const { return _tooltip.get(); }

private:
    struct Step {
        std::string name;
        std::function<engine::Task<>()> play;
    };
    void _push(Step step);
    engine::Task<> _run();
    engine::Task<> _gain(int amount, std::string icon, int sound);
    engine::Task<> _show_tooltip();
    void _glow(bool on);

    engine::SceneTree& _tree;
    engine::Handle<engine::Control> _icon;
    double _speed;
    CharacterVisuals::Services _services;
    OpenTooltip _open_tooltip;
    std::unique_ptr<TooltipPanel> _tooltip;
    std::deque<Step> _queue;
    bool _running = false;
};

}  // namespace game
