#pragma once
// Reads the recipe files. Every key is checked: an unknown key, a value of the
// wrong type or out of range, or a bad step token fails with one message that
// names the file and the path inside it ("sounds.json: sounds[3].layers[0].wave: ...").

#include <optional>
#include <string>
#include <vector>

#include "song.h"
#include "sound_recipe.h"

namespace sfx {

class RecipeReader {
public:
    // The sound effects of a sounds.json text; `file` labels the messages.
    static std::optional<std::vector<SoundRecipe>> read_sounds(const std::string& text, const std::string& file);
    // The songs of a music.json text.
    static std::optional<std::vector<Song>> read_songs(const std::string& text, const std::string& file);
    // Reads a whole file; none with a message when it cannot be opened.
    static std::optional<std::string> read_file(const std::string& path);
};

}  // namespace sfx
