/*
 * Stores one battle under a single fixed path: saving returns that path, and checking or loading
 * accepts no other.
 */
#include "game/run/battle_file.h"

#include "engine/core/log.h"
#include "game/run/file_helper.h"

namespace game {

namespace {
constexpr const char* LOG_DOMAIN = "battle";
}

std::optional<std::string> BattleFile::save_battle_data(const Battle::Data& data, FileHelper& files) {
    if (!files.save(Battle::BATTLE_DATA_PATH, Battle::data_to_dict(data))) return std::nullopt;
    return std::string(Battle::BATTLE_DATA_PATH);
}

bool BattleFile::is_battle_data_path_valid(std::string_view path, const FileHelper& files) {
    // The name is compared first, so a foreign path never reaches the file lookup.
    return path == Battle::BATTLE_DATA_PATH && files.exists(path);
}

std::optional<Battle::Data> BattleFile::load_battle_data(std::string_view path, FileHelper& files,
                                                         const Squad::DefinitionLookup& lookup) {
    if (path != Battle::BATTLE_DATA_PATH) {
        engine::log::error(LOG_DOMAIN, "no saved battle at that name");
        return std::nullopt;
    }
    FileHelper::LoadResult loaded = files.load(path);
    // To the caller a failed load looks like a wrong name, an empty result; only the wrong name is
    // logged here.
    if (!loaded.ok()) return std::nullopt;
    return Battle::dict_to_data(loaded.data, lookup);
}

}  // namespace game
