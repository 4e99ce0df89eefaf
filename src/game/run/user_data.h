#pragma once
// A small dictionary of the player's choices (the active deck, for one), kept
// in its own plain-text file.

#include <string_view>

#include "game/run/file_helper.h"

namespace game {

class UserData {
public:
    static constexpr std::string_view SAVE_PATH = "user_data.save";

    // Reads the file; an empty dictionary when it is missing or unreadable.
    explicit UserData(FileHelper& files);

    const FileHelper::Dictionary& data() const { return _data; }

    // Stores the value and writes the whole dictionary at once, as plain text
    // in every build; false when the file could not be written.
    bool set_value(std::string_view key, FileHelper::Dictionary value);

private:
    FileHelper& _files;
    FileHelper::Dictionary _data;
};

}  // namespace game
