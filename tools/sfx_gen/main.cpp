// sfx_gen: writes the game's synthesised sounds and music.
//   sfx_gen [--recipes DIR] [--out DIR] [--quiet]
// Defaults: the recipes beside this tool's sources, and the repository's assets folder.
// Prints length, peak and loudness of every file, so levels can be checked without listening.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/command_line.h"
#include "game/build_settings.h"
#include "generator.h"

namespace {

double to_db(float linear) {
    return linear > 0.0f ? 20.0 * std::log10(linear) : -120.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string recipes = std::string(NINEFOLD_SOURCE_DIR) + "/tools/sfx_gen";
    std::string out = std::string(NINEFOLD_SOURCE_DIR) + "/assets";
    bool quiet = false;
    engine::CommandLine cl("sfx_gen", {"sfx_gen [--recipes DIR] [--out DIR] [--quiet]"},
                           game::build_settings::version_line("sfx_gen"));
    cl.describe(
        "Synthesises every sound effect and music loop from the recipes (sounds.json, music.json) into\n"
        "the sounds and music folders of the asset folder, and prints each file's length, peak and loudness.");
    cl.text("--recipes", "DIR", "the folder of the recipes (default this tool's sources)", recipes);
    cl.text("--out", "DIR", "the asset folder written (default the source tree's)", out);
    cl.flag("--quiet", "print only the summary line", quiet);
    if (auto status = cl.parse(argc, argv)) return *status;
    if (auto status = cl.require_folder(recipes, "recipe folder")) return *status;
    if (auto status = cl.require_folder(out, "asset folder")) return *status;
    const auto started = std::chrono::steady_clock::now();
    auto files = sfx::Generator::render_all(recipes);
    if (!files || !sfx::Generator::write_all(*files, out)) return 1;
    if (!quiet) {
        std::printf("%-36s %7s %8s %8s\n", "file", "seconds", "peak dB", "rms dB");
        for (const auto& f : *files)
            std::printf("%-36s %7.3f %8.1f %8.1f%s\n", f.path.c_str(), f.wave.seconds(), to_db(f.wave.peak()),
                        to_db(f.wave.rms()), f.loop ? "  loop" : "");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu files written to %s in %.2f s\n", files->size(), out.c_str(), seconds);
    return 0;
}
