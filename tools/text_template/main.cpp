// Prints every text of the content files that the game shows (names, titles,
// descriptions, effect texts and link texts) as entries of a gettext template,
// sorted and each once, so that translators get them with the code's texts.
//
//   text_template CONTENT_DIR > content.pot

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The keys whose texts are shown translated; other texts are names of members, types and files.
constexpr std::array<std::string_view, 5> SHOWN_KEYS = {"name", "title", "description", "description_format",
                                                        "content"};

bool shown(std::string_view key) {
    return std::find(SHOWN_KEYS.begin(), SHOWN_KEYS.end(), key) != SHOWN_KEYS.end();
}

void collect(const nlohmann::json& value, std::set<std::string>& texts) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (shown(key) && item.is_string()) {
                texts.insert(item.get<std::string>());
            } else if (shown(key) && item.is_array()) {
                for (const auto& line : item) {
                    if (line.is_string()) texts.insert(line.get<std::string>());
                }
            } else {
                collect(item, texts);
            }
        }
    } else if (value.is_array()) {
        for (const auto& item : value) collect(item, texts);
    }
}

std::string po_string(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: text_template CONTENT_DIR\n";
        return 2;
    }
    const fs::path root(argv[1]);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::cerr << root.string() << ": not a folder\n";
        return 1;
    }
    std::set<std::string> texts;
    for (const auto& item : fs::recursive_directory_iterator(root, ec)) {
        if (item.path().extension() != ".json") continue;
        std::ifstream in(item.path());
        auto parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_discarded()) {
            std::cerr << item.path().string() << ": not JSON\n";
            return 1;
        }
        collect(parsed, texts);
    }
    texts.erase("");
    std::cout << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const std::string& text : texts) std::cout << "\nmsgid " << po_string(text) << "\nmsgstr \"\"\n";
    return 0;
}
