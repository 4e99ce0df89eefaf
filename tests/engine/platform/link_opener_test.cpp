/*
 * Checks which addresses LinkOpener accepts, first through the static is_allowed and then through
 * open with a refused address. No accepted address is passed to open, so running the tests starts
 * no browser.
 */
#include "engine/platform/link_opener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

using engine::LinkOpener;

TEST(LinkOpener, OpensOnlyWebLinks) {
    struct Case {
        std::string url;
        bool allowed;
    };
    // The accepted rows vary the scheme's case, user, port and IPv6 host; the refused ones include
    // an empty host behind a user or before a port. The length 22 keeps the zero byte and the "x"
    // after the 20 characters of the address; without it the string would end early and be an
    // allowed link.
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/page?utm_source=game&utm_campaign=menu#top", true},
        {"HTTPS://Example.com/", true},
        {"https://user@example.com:8443/x", true},
        {"https://[::1]:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"steam://store/1", false},
        {"mailto:someone@example.com", false},
        {"httpx://example.com", false},
        {"https:example.com", false},
        {"https:/example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://:80/", false},
        {"//example.com", false},
        {"example.com", false},
        {"-https://example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--new-window", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/" + std::string(5000, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkOpener::is_allowed(c.url), c.allowed) << c.url;
    }
}

TEST(LinkOpener, RefusedLinkIsNotOpened) {
    // The capture has to exist before open is called, or the warning would be missed.
    engine::log::Capture capture;
    EXPECT_FALSE(LinkOpener().open("file:///etc/passwd"));
    ASSERT_EQ(capture.count(engine::log::Level::WARNING), 1u);
    // The refused text itself is not repeated in the log.
    EXPECT_FALSE(capture.contains("passwd"));
}

}  // namespace
