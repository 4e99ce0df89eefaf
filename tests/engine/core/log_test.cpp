/*
 * Checks how a configuration text sets log levels and which messages then get through to a
 * Capture.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, ConfigureSetsDomainAndDefaultLevels) {
    engine::log::Capture capture;
    // A bare level sets the default and "name=level" sets one domain. "net" is not named, so it
    // falls back to warning and its info message is dropped.
    ASSERT_TRUE(engine::log::configure("warning,content=debug"));
    EXPECT_EQ(engine::log::level_for("content"), engine::log::Level::DEBUG);
    EXPECT_EQ(engine::log::level_for("net"), engine::log::Level::WARNING);
    engine::log::info("net", "hidden {}", 1);
    engine::log::debug("content", "shown {}", 2);
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].message, "shown 2");
    EXPECT_EQ(capture.records()[0].domain, "content");
    // Takes "content" off the debug level again, so that it does not stay there for later tests in
    // the same process.
    engine::log::set_level("content", engine::log::Level::INFO);
}

TEST(Log, ConfigureRefusesBadText) {
    // The refused texts are an unknown level, an empty domain name, and a good domain with an
    // unknown level.
    EXPECT_FALSE(engine::log::configure("loud"));
    EXPECT_FALSE(engine::log::configure("=info"));
    EXPECT_FALSE(engine::log::configure("net=loud"));
}

}  // namespace
