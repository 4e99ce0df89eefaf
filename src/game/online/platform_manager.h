#pragma once
// The platform layer (desktop store, web portal, mobile games services or
// none). This holds the local statistics counts; a platform-specific layer
// mirrors them to its store by overriding _store_stat.

#include <map>
#include <string>
#include <string_view>

namespace game {

class PlatformManager {
public:
    static constexpr std::string_view STAT_RUNS_STARTED = "runs_started";
    static constexpr std::string_view STAT_RUNS_WON = "runs_won";
    static constexpr std::string_view STAT_RUNS_LOST = "runs_lost";
    static constexpr std::string_view STAT_LEVEL_3_LEGENDARIES = "level_3_legendaries";

    PlatformManager() = default;
    virtual ~PlatformManager() = default;
    PlatformManager(const PlatformManager&) = delete;
    PlatformManager& operator=(const PlatformManager&) = delete;

    // Adds 1 to a known statistic (any other name changes nothing) and hands the count to the store.
    void increment_stat(std::string_view name, bool store_now = true);
    // Local count of a statistic; 0 for unknown names.
    int get_stat(std::string_view name) const;
    static bool is_known_stat(std::string_view name);

protected:
    // Called after every change of a known statistic with its new local count.
    virtual void _store_stat(std::string_view /*name*/, int /*count*/, bool /*store_now*/) {}

private:
    std::map<std::string, int, std::less<>> _stats;
};

}  // namespace game
