// content_check: checks a content folder the way the game loads it.
//   content_check [--quiet] CONTENT_DIR   per group: files and records loaded, then every problem
//   content_check --keys                  the key table of every record kind
// Exit status: 0 when everything loads, 1 on any problem, 2 on bad usage or a missing folder.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/command_line.h"
#include "game/build_settings.h"
#include "game/data/content/content_loader.h"

namespace {

void print_keys(const game::ContentLoader& loader) {
    for (const auto& [record, keys] : loader.describe()) {
        std::printf("%s\n", record.c_str());
        for (const auto& k : keys) {
            std::printf("  %-24s %s%s%s; default %s%s\n", k.name.c_str(), k.type.c_str(), k.range.empty() ? "" : ", ",
                        k.range.c_str(), k.default_value.c_str(), k.required ? "; required" : "");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool keys = false;
    bool quiet = false;
    std::vector<std::string> folder;
    engine::CommandLine cl("content_check", {"content_check [--quiet] CONTENT_DIR", "content_check --keys"},
                           game::build_settings::version_line("content_check"));
    cl.describe(
        "Loads the content folder as the game does and prints what each group holds, then every\n"
        "problem by file and path. Exit status 0 when everything loads, 1 on any problem.");
    cl.flag("--quiet", "print only the problems", quiet);
    cl.flag("--keys", "print the key table of every record kind", keys);
    cl.positional({"CONTENT_DIR"}, folder, 0);
    if (auto status = cl.parse(argc, argv)) return *status;
    const game::ContentClasses classes = game::ContentClasses::standard();
    const game::ContentLoader loader(classes);
    if (keys) {
        print_keys(loader);
        return 0;
    }
    if (folder.empty()) return cl.fail("missing CONTENT_DIR");
    if (auto status = cl.require_folder(folder[0], "content folder")) return *status;

    game::ContentIssues issues;
    const game::ContentSet set = loader.load(folder[0], issues);
    if (!quiet) {
        for (const auto& g : set.summaries) {
            std::printf("%-24s %3d loaded", g.folder.c_str(), g.loaded);
            if (g.loaded != g.files) std::printf(" of %d files", g.files);
            std::printf("\n");
        }
    }
    for (const auto& issue : issues.all()) std::printf("error: %s\n", issue.text().c_str());
    if (!issues.empty()) {
        std::printf("%zu problem%s\n", issues.size(), issues.size() == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
