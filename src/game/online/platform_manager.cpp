#include "game/online/platform_manager.h"

#include "engine/core/assert.h"

namespace game {

bool PlatformManager::is_known_stat(std::string_view name) {
    return name == STAT_RUNS_STARTED || name == STAT_RUNS_WON || name == STAT_RUNS_LOST ||
           name == STAT_LEVEL_3_LEGENDARIES;
}

void PlatformManager::increment_stat(std::string_view name, bool store_now) {
    if (!is_known_stat(name)) return;
    auto it = _stats.find(name);
    if (it == _stats.end()) it = _stats.emplace(std::string(name), 0).first;
    ++it->second;
    _store_stat(name, it->second, store_now);
}

int PlatformManager::get_stat(std::string_view name) const {
    auto it = _stats.find(name);
    return it == _stats.end() ? 0 : it->second;
}

void PlatformManager::_set_connected(Platform platform, uint64_t steam_id) {
    ENGINE_ASSERT(platform != Platform::STEAM || steam_id != 0, "the desktop store connects with an account id");
    _connected_platform = platform;
    _steam_id = platform == Platform::STEAM ? steam_id : 0;
}

}  // namespace game
