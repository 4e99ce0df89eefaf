#pragma once
// The platform's statistics as the run counts them: the run declares what it
// needs, the platform layer (above the run) implements it.

#include <string_view>

namespace game {

class RunStatistics {
public:
    static constexpr std::string_view STAT_RUNS_STARTED = "runs_started";
    static constexpr std::string_view STAT_RUNS_WON = "runs_won";
    static constexpr std::string_view STAT_RUNS_LOST = "runs_lost";
    static constexpr std::string_view STAT_LEVEL_3_LEGENDARIES = "level_3_legendaries";

    virtual ~RunStatistics() = default;
    // Adds 1 to a known statistic (any other name changes nothing) and hands the count to the store.
    virtual void increment_stat(std::string_view name, bool store_now = true) = 0;
};

}  // namespace game
