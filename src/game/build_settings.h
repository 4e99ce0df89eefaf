#pragma once
// Values fixed when the build is configured (CMake cache variables).
// The save password and server credentials are secrets: never print them.

#include <string>
#include <string_view>

namespace game::build_settings {

extern const std::string_view APP_NAME;
extern const std::string_view VERSION_TEXT;
extern const std::string_view SAVE_PASSWORD;
extern const std::string_view SERVER_HTTP;
extern const std::string_view SERVER_WS;
extern const std::string_view DEV_SERVER_HTTP;
extern const std::string_view DEV_SERVER_WS;
extern const std::string_view SERVER_AUTH;
extern const std::string_view STORE_URL;
extern const std::string_view COMMUNITY_URL;
extern const std::string_view WEBSITE_URL;
extern const std::string_view FEEDBACK_URL;
extern const std::string_view CHAT_URL;
// The source tree's folders, for programs run from the build tree (see InstallPaths).
extern const std::string_view CONTENT_DIR;
extern const std::string_view ASSETS_DIR;
extern const std::string_view BUILD_DIR;
// The installed data folder: relative to the game's and to the tools' folders, and absolute.
extern const std::string_view DATA_FROM_GAMES_DIR;
extern const std::string_view DATA_FROM_TOOLS_DIR;
extern const std::string_view INSTALLED_DATA_DIR;
// The desktop store's application ids of the full game, the demo and the playtest.
extern const long long STORE_APP_ID;
extern const long long STORE_DEMO_APP_ID;
extern const long long STORE_PLAYTEST_APP_ID;
// The mobile games services' achievement ids, ','-separated, in the game's order.
extern const std::string_view GOOGLE_ACHIEVEMENT_IDS;

// What --version prints: "Ninefold 0.1.0" for the game, "tool (Ninefold) 0.1.0" for a tool.
std::string version_line(std::string_view program = {});

}  // namespace game::build_settings
