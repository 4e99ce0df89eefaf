#pragma once
// A Base64 Basic credential kept in a text file of its own ("dev_auth.txt"):
// read by debug builds, the developer tools and the server, never compiled in.

#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct CredentialFile {
    enum class Problem { NONE, MISSING, NOT_BASE64 };
    // The credential, without surrounding white space; none when the file is missing or holds
    // anything but one Base64 word (a line break would smuggle another header into a request).
    std::optional<std::string> value;
    Problem problem = Problem::NONE;

    static CredentialFile read(const std::filesystem::path& path);
};

}  // namespace game
