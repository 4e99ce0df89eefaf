/*
 * Reads a credential file, trims white space at both ends and returns either the value or the
 * reason there is none.
 */
#include "game/online/credential_file.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace game {

namespace {

bool is_base64(const std::string& text) {
    if (text.empty()) return false;
    // Unsigned, because std::isalnum is undefined for negative char values.
    for (unsigned char c : text) {
        if (!(std::isalnum(c) || c == '+' || c == '/' || c == '=')) return false;
    }
    return true;
}

}  // namespace

CredentialFile CredentialFile::read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return {std::nullopt, Problem::MISSING};
    std::stringstream text;
    text << in.rdbuf();
    std::string value = text.str();
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
    size_t start = 0;
    while (start < value.size() && std::isspace(static_cast<unsigned char>(value[start]))) ++start;
    value.erase(0, start);
    // White space inside, as in "ab cd", fails here, and so does a blank file, which is empty
    // after trimming.
    if (!is_base64(value)) return {std::nullopt, Problem::NOT_BASE64};
    return {value, Problem::NONE};
}

}  // namespace game
