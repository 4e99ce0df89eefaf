#include "game/online/platform_manager.h"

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

}  // namespace game
