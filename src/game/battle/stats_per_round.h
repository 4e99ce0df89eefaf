#pragma once
// Heroes of each side that died in the current round. One record serves the
// whole game, with or without a battle scene: the battle scene resets and
// loads it when it is entered, and effects that count allies killed read it.

namespace game {

class StatsPerRound {
public:
    int left_side_deaths = 0;
    int right_side_deaths = 0;

    void reset() { left_side_deaths = right_side_deaths = 0; }
    // The player's deaths from the saved run (its left_side_deaths); the other side's count is left as it is.
    void load(int saved_left_side_deaths) { left_side_deaths = saved_left_side_deaths; }
    // The deaths of the asking hero's side.
    int get_allies_killed(bool is_left_side) const { return is_left_side ? left_side_deaths : right_side_deaths; }
};

}  // namespace game
