#pragma once
// What the server accepts as a squad's heroes (the JSON text of a hero list):
// at most nine heroes on distinct cells of the 3 by 3 grid, with experience
// 0..5, health and attack at least 1, and positive stack amounts. Checked
// before a squad is stored or handed to other players.

#include <string>

#include <nlohmann/json.hpp>

namespace server {

// True when the text is a usable hero list; otherwise false with the reason.
bool check_heroes_text(const std::string& text, std::string& reason);

// The integer under `key`, or none when absent or not an integer (reals are refused).
bool read_integer(const nlohmann::json& object, const char* key, int64_t& out);

}  // namespace server
