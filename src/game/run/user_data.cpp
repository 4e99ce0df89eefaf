/*
 * Loads the dictionary once and rewrites the whole file on each change; a failed write still
 * leaves the new value in memory.
 */
#include "game/run/user_data.h"

#include <string>
#include <utility>

namespace game {

UserData::UserData(FileHelper& files) : _files(files), _data(files.load(SAVE_PATH).data) {}

bool UserData::set_value(std::string_view key, FileHelper::Dictionary value) {
    _data[std::string(key)] = std::move(value);
    return _files.save(SAVE_PATH, _data, false);
}

}  // namespace game
