#pragma once
// What the tutorial service asks of the shop or battle screen shown now.

#include <functional>

namespace game {

class TutorialScreen {
public:
    virtual ~TutorialScreen() = default;
    virtual bool is_shop() const = 0;
    // Puts a new tutorial panel on the screen's overlay; the panel registers itself with the service.
    virtual void open_tutorial_panel() = 0;
    // Flies an experience orb from the pointer onto the player's portrait. `finished` runs once:
    // when the orb lands, or at once when it is removed before (a scene change). False when
    // there is no heads-up display to fly to.
    virtual bool fly_exp_orb(int amount, std::function<void()> finished) = 0;
    // Shows the heads-up display's tutorial toggle in this state without acting on it.
    virtual void show_tutorial_toggle(bool pressed) = 0;
    // Puts the interactive first-run tutorial on the shop's overlay (only a shop has one).
    virtual void open_first_run_tutorial() = 0;
};

}  // namespace game
