#pragma once
// Opens web links in the system's browser. Only http and https links are
// opened; the link is handed to xdg-open as one argument, never through a shell.

#include <string_view>

namespace engine {

class LinkOpener {
public:
    static constexpr size_t MAX_LINK_LENGTH = 4096;
    static constexpr std::string_view OPENER = "xdg-open";

    // Whether the text is an http or https link with a host and without
    // spaces or control characters.
    static bool is_allowed(std::string_view url);

    // Starts the browser for an allowed link without waiting for it; false
    // (one logged line) for a refused link or when no opener could be started.
    bool open(std::string_view url) const;
};

}  // namespace engine
