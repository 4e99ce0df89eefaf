#pragma once
// One cell's burn counter as the battle scene shows it; the replay reads and
// restores it for rewinding.

namespace game {

class BurnCellDisplay {
public:
    virtual ~BurnCellDisplay() = default;

    virtual int get_burn() const = 0;
    // Shows the amount at once, without animation.
    virtual void set_burn(int amount) = 0;
};

}  // namespace game
