/*
 * Turns the two recipe files into finished waves in memory, then puts them on disk as a separate
 * step. Both texts are read and parsed in full before any rendering starts, so a bad recipe costs
 * no synthesis time. Result paths stay relative until write_all joins them to the output root.
 */
#include "generator.h"

#include <filesystem>

#include "engine/core/log.h"
#include "recipe_reader.h"
#include "sequencer.h"
#include "synth.h"

namespace sfx {

std::optional<std::vector<Rendered>> Generator::render_all(const std::string& recipe_dir) {
    const std::string sounds_path = recipe_dir + "/sounds.json";
    const std::string music_path = recipe_dir + "/music.json";
    auto sounds_text = RecipeReader::read_file(sounds_path);
    auto music_text = RecipeReader::read_file(music_path);
    // Both reads have already run here, so one pass logs a problem with each file; the same holds
    // for the two parses below.
    if (!sounds_text || !music_text) return std::nullopt;
    auto sounds = RecipeReader::read_sounds(*sounds_text, "sounds.json");
    auto songs = RecipeReader::read_songs(*music_text, "music.json");
    if (!sounds || !songs) return std::nullopt;

    std::vector<Rendered> out;
    for (const auto& recipe : *sounds)
        out.push_back(
            {"sounds/" + recipe.group + "/" + recipe.name + ".wav", recipe.loop > 0.0, Synth::render(recipe)});
    for (const auto& song : *songs) out.push_back({"music/" + song.name + ".wav", true, Sequencer::render(song)});
    return out;
}

bool Generator::write_all(const std::vector<Rendered>& files, const std::string& out_root) {
    for (const auto& file : files) {
        const std::filesystem::path path = std::filesystem::path(out_root) / file.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            engine::log::error("sfx", "cannot make {}: {}", path.parent_path().string(), ec.message());
            return false;
        }
        // The first failure ends the run, and files saved before it stay on disk.
        if (!file.wave.save_pcm16(path.string())) return false;
    }
    return true;
}

}  // namespace sfx
