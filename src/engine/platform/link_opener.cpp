/*
 * Checks a link, finds the opener program and starts it in a process of its own. open() takes
 * nothing further unless is_allowed() accepts the text, then looks the opener up in PATH and forks
 * twice to run it. Whatever the new processes need is built before the first fork.
 */
#include "engine/platform/link_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// Only a is folded to lower case, so b must already be lower case: "HTTPS" matches "https", but
// not the other way round. Just A to Z are folded, whatever the locale.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// Found before forking: the child may only make calls that are safe after fork.
std::optional<std::string> find_in_path(std::string_view program) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // An empty or relative entry would depend on the working directory, so only absolute
        // folders are searched.
        if (dir.empty() || dir[0] != '/') continue;
        std::string candidate = std::string(dir) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

}  // namespace

bool LinkOpener::is_allowed(std::string_view url) {
    if (url.empty() || url.size() > MAX_LINK_LENGTH) return false;
    for (char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // refused as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = url.substr(0, colon);
    if (!iequals(scheme, "http") && !iequals(scheme, "https")) return false;
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return false;
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The host is what follows any user information.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    return !authority.empty() && authority[0] != ':';
}

bool LinkOpener::open(std::string_view url) const {
    if (!is_allowed(url)) {
        log::warning("platform", "Refused to open a link that is not an http or https address");
        return false;
    }
    std::optional<std::string> opener = find_in_path(OPENER);
    if (!opener) {
        log::error("platform", "Could not open a link: {} was not found", OPENER);
        return false;
    }
    std::string link(url);
    char* const argv[] = {opener->data(), link.data(), nullptr};
    // Fork twice so that the browser is no child of ours and needs no reaping.
    pid_t child = ::fork();
    if (child < 0) {
        log::error("platform", "Could not open a link: {}", std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // The grandchild becomes the opener in its own session, while the middle process exits at
        // once, with 1 if this fork failed. _exit skips the exit handlers and buffered output
        // copied from the game.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // The wait is short, since the first child exits right after forking; a signal only restarts
    // it.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        log::error("platform", "Could not open a link: the opener did not start");
        return false;
    }
    return true;
}

}  // namespace engine
