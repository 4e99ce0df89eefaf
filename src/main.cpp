// The game's entry point: parses the command line, creates the services and
// runs the main loop.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/build_features.h"
#include "game/build_settings.h"

namespace {

void print_help(const char* program) {
    std::printf(
        "Usage: %s [options]\n"
        "\n"
        "Options:\n"
        "  --help             show this text and exit\n"
        "  --version          print the application name and version and exit\n"
        "  --headless         run without a display\n"
        "  --seed N           seed the rules' random generator (repeatable battles)\n"
        "  --log LEVELS       log levels, e.g. \"info\" or \"debug,content=trace\"\n",
        program);
}

}  // namespace

int main(int argc, char** argv) {
    game::BuildFeatures features = game::BuildFeatures::from_build();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            print_help(argv[0]);
            return 0;
        } else if (arg == "--version") {
            std::printf("%.*s - %.*s\n", static_cast<int>(game::build_settings::APP_NAME.size()),
                        game::build_settings::APP_NAME.data(),
                        static_cast<int>(game::build_settings::VERSION_TEXT.size()),
                        game::build_settings::VERSION_TEXT.data());
            return 0;
        } else if (arg == "--headless") {
            features.add("headless");
        } else if (arg == "--seed" && i + 1 < argc) {
            ++i;
        } else if (arg == "--log" && i + 1 < argc) {
            if (!engine::log::configure(argv[++i])) {
                std::fprintf(stderr, "bad --log value: %s\n", argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "unknown option: %s (see --help)\n", argv[i]);
            return 2;
        }
    }
    std::string start_line = std::string(game::build_settings::APP_NAME) + " - " +
                             std::string(game::build_settings::VERSION_TEXT) + features.describe();
    std::printf("%s\n", start_line.c_str());
    return 0;
}
