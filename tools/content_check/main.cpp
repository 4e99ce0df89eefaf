// content_check: checks a content folder the way the game loads it.
//   content_check [--quiet] CONTENT_DIR   per group: files and records loaded, then every problem
//   content_check --keys                  the key table of every record kind
// Exit status: 0 when everything loads, 1 on any problem, 2 on bad usage.

#include <cstdio>
#include <string>
#include <string_view>

#include "game/data/content/content_loader.h"

namespace {

void print_usage() {
    std::fprintf(stderr,
                 "usage: content_check [--quiet] CONTENT_DIR\n"
                 "       content_check --keys\n");
}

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
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--keys") {
            keys = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            print_usage();
            return 0;
        } else if (!arg.starts_with("-") && folder.empty()) {
            folder = arg;
        } else {
            print_usage();
            return 2;
        }
    }
    const game::ContentClasses classes = game::ContentClasses::standard();
    const game::ContentLoader loader(classes);
    if (keys) {
        print_keys(loader);
        return 0;
    }
    if (folder.empty()) {
        print_usage();
        return 2;
    }

    game::ContentIssues issues;
    const game::ContentSet set = loader.load(folder, issues);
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
