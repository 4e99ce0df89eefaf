#pragma once
// The platform layer (desktop store, web portal, mobile games services or
// none). This holds the local statistics counts; a platform-specific layer
// mirrors them to its store by overriding _store_stat.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/run/run_statistics.h"

namespace game {

class PlatformManager : public RunStatistics {
public:
    enum class Platform : int { NONE = 0, STEAM = 1, CRAZY_GAMES = 2, GOOGLE = 3, NINTENDO = 4 };

    PlatformManager() = default;
    ~PlatformManager() override = default;
    PlatformManager(const PlatformManager&) = delete;
    PlatformManager& operator=(const PlatformManager&) = delete;

    void increment_stat(std::string_view name, bool store_now = true) override;
    // Local count of a statistic; 0 for unknown names.
    int get_stat(std::string_view name) const;
    static bool is_known_stat(std::string_view name);

    // Connects the platform layer the build targets; the plain layer has none to connect.
    virtual void init() {}
    // NONE while no platform layer is connected.
    Platform connected_platform() const { return _connected_platform; }
    // The desktop store's account id; 0 until the store has connected.
    uint64_t steam_id() const { return _steam_id; }
    // The account whose sub-folder holds the saved files: the store's id while
    // the store is connected, else 0 (no sub-folder).
    uint64_t file_account_id() const { return _connected_platform == Platform::STEAM ? _steam_id : 0; }

protected:
    // Called after every change of a known statistic with its new local count.
    virtual void _store_stat(std::string_view /*name*/, int /*count*/, bool /*store_now*/) {}
    // A platform layer reports its connection; the store gives its non-zero account id.
    void _set_connected(Platform platform, uint64_t steam_id = 0);

private:
    std::map<std::string, int, std::less<>> _stats;
    Platform _connected_platform = Platform::NONE;
    uint64_t _steam_id = 0;
};

}  // namespace game
