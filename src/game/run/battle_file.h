#pragma once
// The saved battle of a run: one file in the save folder, read back when a
// run is continued in the middle of its battle.

#include <optional>
#include <string>
#include <string_view>

#include "game/battle/battle.h"
#include "game/data/squad.h"

namespace game {

class FileHelper;

class BattleFile {
public:
    // Writes Battle::BATTLE_DATA_PATH; the path written, none when the write failed.
    static std::optional<std::string> save_battle_data(const Battle::Data& data, FileHelper& files);
    // Only Battle::BATTLE_DATA_PATH counts, and only while it exists.
    static bool is_battle_data_path_valid(std::string_view path, const FileHelper& files);
    // None when the path is not the battle file or its content is not a valid battle.
    static std::optional<Battle::Data> load_battle_data(std::string_view path, FileHelper& files,
                                                        const Squad::DefinitionLookup& lookup);
};

}  // namespace game
