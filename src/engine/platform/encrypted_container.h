#pragma once
// The password-encrypted file container. A file is the magic "GDEC", one
// version byte, a fresh random 24-byte nonce and the XChaCha20-Poly1305
// ciphertext with its tag; the magic and version are authenticated too. The
// key comes from the password through BLAKE2b (crypto_generichash): the
// password ships with the game, so slow stretching would gain nothing. A
// wrong password or any damage fails the tag check, so nothing is half-read.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class EncryptedContainer {
public:
    // Container files begin with these four bytes; plain saves never do.
    static constexpr std::string_view MAGIC = "GDEC";
    static constexpr uint8_t VERSION = 1;
    static constexpr size_t NONCE_SIZE = 24;
    static constexpr size_t TAG_SIZE = 16;
    static constexpr size_t HEADER_SIZE = 5;

    struct Opened {
        enum class Status { OK, NOT_A_CONTAINER, UNKNOWN_VERSION, WRONG_PASSWORD_OR_DAMAGED };
        Status status = Status::NOT_A_CONTAINER;
        std::string plaintext;
        bool ok() const { return status == Status::OK; }
    };

    // Derives the key; the password itself is not kept.
    explicit EncryptedContainer(std::string_view password);
    ~EncryptedContainer();
    EncryptedContainer(const EncryptedContainer&) = delete;
    EncryptedContainer& operator=(const EncryptedContainer&) = delete;

    // Whether the bytes start with the container's magic.
    static bool is_container(std::string_view bytes);

    // The whole container for the text, with a new nonce on every call.
    std::string seal(std::string_view plaintext) const;
    // The text, or the reason it cannot be had.
    Opened open(std::string_view bytes) const;

    // A short description of a failed open, for log lines.
    static std::string_view describe(Opened::Status status);

private:
    std::array<unsigned char, 32> _key{};
};

}  // namespace engine
