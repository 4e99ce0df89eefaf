// tutorial_clips: writes the preview clip of every tutorial from a short
// scripted scene of the game itself, played offscreen on a manual clock with a
// fixed seed, so that the same game gives the same clips; --check compares the
// clips in a folder with what it would write.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "clip_scripts.h"
#include "clip_writer.h"
#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "game/build_settings.h"
#include "support/build_paths.h"

namespace fs = std::filesystem;

// Plays the chosen scripts one after another, each over its own emptied data folder, and stacks
// the frames before either comparing or writing them. A failing clip is counted and the loop goes
// on, so one run reports every failure. The exit status is 0 when all went well, 1 when any clip
// failed or differed, and 2 when --only names no script.
int main(int argc, char** argv) {
    std::string out = (fs::path(test_support::SOURCE_DIR) / "assets" / "tutorials").string();
    std::string check;
    std::string only;
    engine::CommandLine cl("tutorial_clips", {"tutorial_clips [--out DIR] [--only NAME]", "tutorial_clips --check DIR"},
                           game::build_settings::version_line("tutorial_clips"));
    cl.describe(
        "Plays a short scripted scene of the game offscreen for each tutorial and writes its preview clip,\n"
        "the frames stacked in one indexed PNG picture. The same game writes the same clips.");
    cl.text("--out", "DIR", "where the clips are written (default the source tree's assets/tutorials)", out);
    cl.text("--only", "NAME", "writes the clip of this tutorial only", only);
    cl.text("--check", "DIR", "compares the clips in DIR with what would be written; status 1 when any differs", check);
    // A value here means the run ends at once with that status; an empty result lets it continue.
    if (auto status = cl.parse(argc, argv)) return *status;
    engine::log::set_default_level(engine::log::Level::ERROR);

    const fs::path source(test_support::SOURCE_DIR);
    // The process id in the name keeps two runs at the same time from deleting each other's data.
    const fs::path data = fs::temp_directory_path() / ("ninefold-tutorial-clips-" + std::to_string(::getpid()));
    int failures = 0;
    // Without --only there is no name to miss, so this starts true; otherwise only a matching
    // script sets it.
    bool found = only.empty();
    for (const auto& script : tutorial_clips::clip_scripts()) {
        if (!only.empty() && script.name != only) continue;
        found = true;
        std::error_code ec;
        // Emptied before the scene plays, so that nothing saved by an earlier scene or a stopped
        // run can change its frames. The error_code form reports through `ec` rather than
        // throwing, which matters as this call is outside the try.
        fs::remove_all(data, ec);
        std::vector<engine::Image> frames;
        try {
            frames = script.play(source, data);
        } catch (const std::exception& e) {
            // A scene that cannot show what its tutorial teaches writes no clip.
            std::fprintf(stderr, "tutorial_clips: %s: %s\n", script.name.c_str(), e.what());
            // The `continue` below skips the usual removal after stacking, so the folder is
            // removed here too.
            fs::remove_all(data, ec);
            ++failures;
            continue;
        }
        const engine::Image clip = tutorial_clips::stack(frames);
        fs::remove_all(data, ec);
        if (!check.empty()) {
            const fs::path path = fs::path(check) / (script.name + ".png");
            const auto committed = engine::Image::load_png(path.string());
            // This text stands when no picture could be loaded: the || then skips same_clip, which
            // would otherwise replace it with its own reason.
            std::string why = "it is missing";
            if (!committed || !tutorial_clips::same_clip(clip, *committed, why)) {
                std::fprintf(stderr, "tutorial_clips: %s differs from what the game shows now: %s\n",
                             path.string().c_str(), why.c_str());
                ++failures;
            }
            // Checking ends here for the script, so the folder given to --check is read and never
            // written.
            continue;
        }
        // A folder that already exists is no error. If it cannot be created, write_clip cannot
        // open its file and the clip counts as a failure.
        fs::create_directories(out, ec);
        const fs::path path = fs::path(out) / (script.name + ".png");
        // Paths of written clips go to standard output and problems to standard error, so the list
        // of clips can be piped on its own.
        if (!tutorial_clips::write_clip(clip, path.string()))
            ++failures;
        else
            std::printf("%s\n", path.string().c_str());
    }
    if (!found) {
        std::fprintf(stderr, "tutorial_clips: no tutorial \"%s\"\n", only.c_str());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
