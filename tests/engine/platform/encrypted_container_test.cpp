/*
 * Seals text with a password and opens it again, intact, with other passwords and after every kind
 * of damage. Results are told apart by status: the marker is judged first, then the version byte,
 * then everything else as one check. That last check cannot say whether the password or the data
 * was wrong.
 */
#include "engine/platform/encrypted_container.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::EncryptedContainer;
using Status = EncryptedContainer::Opened::Status;

constexpr std::string_view PASSWORD = "abcdefghijklmnopqrstuvwx";
constexpr std::string_view TEXT = "{\"coins\":10,\"name\":\"K\\u00e4the\"}\n";

TEST(EncryptedContainer, RoundTripWithAFreshNonceEachTime) {
    EncryptedContainer container(PASSWORD);
    std::string first = container.seal(TEXT);
    std::string second = container.seal(TEXT);
    EXPECT_NE(first, second);
    // Sealing adds 45 bytes whatever the text: the four-byte marker, the version byte and 40 more.
    EXPECT_EQ(first.size(), 4 + 1 + 24 + TEXT.size() + 16);
    EXPECT_EQ(first.substr(0, 4), "GDEC");
    EXPECT_EQ(first[4], '\x01');
    EXPECT_TRUE(EncryptedContainer::is_container(first));
    EXPECT_EQ(first.find("coins"), std::string::npos);

    // Another object with the same password reads both.
    EncryptedContainer reader(PASSWORD);
    for (const std::string& sealed : {first, second}) {
        auto opened = reader.open(sealed);
        ASSERT_EQ(opened.status, Status::OK);
        EXPECT_EQ(opened.plaintext, TEXT);
    }
    // An empty plaintext is also a valid result, so success must be read from the status.
    auto empty = reader.open(reader.seal(""));
    EXPECT_EQ(empty.status, Status::OK);
    EXPECT_EQ(empty.plaintext, "");
}

TEST(EncryptedContainer, WrongPasswordIsDetected) {
    std::string sealed = EncryptedContainer(PASSWORD).seal(TEXT);
    for (std::string_view other : {"abcdefghijklmnopqrstuvwy", "", "abcdefghijklmnopqrstuvw"}) {
        auto opened = EncryptedContainer(other).open(sealed);
        EXPECT_EQ(opened.status, Status::WRONG_PASSWORD_OR_DAMAGED) << other;
        EXPECT_TRUE(opened.plaintext.empty());
    }
}

TEST(EncryptedContainer, EveryDamagedByteIsDetected) {
    EncryptedContainer container(PASSWORD);
    const std::string sealed = container.seal(TEXT);
    for (size_t i = 0; i < sealed.size(); ++i) {
        std::string damaged = sealed;
        // Flips a single bit, so the byte is certain to differ from the original.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x20);
        auto opened = container.open(damaged);
        Status expected = i < 4    ? Status::NOT_A_CONTAINER
                          : i == 4 ? Status::UNKNOWN_VERSION
                                   : Status::WRONG_PASSWORD_OR_DAMAGED;
        EXPECT_EQ(opened.status, expected) << "byte " << i;
        EXPECT_TRUE(opened.plaintext.empty()) << "byte " << i;
    }
}

TEST(EncryptedContainer, TruncatedOrLengthenedFilesAreDetected) {
    EncryptedContainer container(PASSWORD);
    const std::string sealed = container.seal(TEXT);
    // Starts at 4 because anything shorter lacks the full marker and is no container at all. At 4
    // even the version byte is gone, which counts as damage, not as an unknown version.
    for (size_t n = 4; n < sealed.size(); ++n) {
        EXPECT_EQ(container.open(sealed.substr(0, n)).status, Status::WRONG_PASSWORD_OR_DAMAGED) << n;
    }
    EXPECT_EQ(container.open(sealed + "\n").status, Status::WRONG_PASSWORD_OR_DAMAGED);
}

TEST(EncryptedContainer, PlainTextIsNoContainer) {
    EncryptedContainer container(PASSWORD);
    // The last text does hold the marker's letters, but not at its start.
    for (std::string_view plain : {"", "{}", "GDE", "{\"GDEC\":1}\n"}) {
        EXPECT_FALSE(EncryptedContainer::is_container(plain)) << plain;
        EXPECT_EQ(container.open(plain).status, Status::NOT_A_CONTAINER) << plain;
    }
    // A newer container version is refused, not guessed at.
    std::string newer = container.seal(TEXT);
    newer[4] = 2;
    EXPECT_EQ(container.open(newer).status, Status::UNKNOWN_VERSION);
}

}  // namespace
