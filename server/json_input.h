#pragma once
// JSON from clients (request bodies, lobby packets): the game's bounded reader,
// and a key given twice refuses the whole text, since two readers of one
// record could otherwise each see a different value.

#include <string_view>

#include <nlohmann/json.hpp>

namespace server {

// The value, or a discarded one when the text is not JSON, is nested too deep or repeats a key.
nlohmann::json parse_client_json(std::string_view text);

}  // namespace server
