#include "engine/platform/encrypted_container.h"

#include <sodium.h>

#include <algorithm>
#include <utility>

#include "engine/core/assert.h"

namespace engine {

namespace {

// Separates this key from any other use of the same password.
constexpr std::string_view KEY_CONTEXT = "ninefold save container key v1";

static_assert(EncryptedContainer::NONCE_SIZE == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(EncryptedContainer::TAG_SIZE == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(32 == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

const unsigned char* bytes_of(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

EncryptedContainer::EncryptedContainer(std::string_view password) {
    [[maybe_unused]] int init = sodium_init();
    ENGINE_ASSERT(init >= 0, "libsodium could not be initialised");
    crypto_generichash(_key.data(), _key.size(), bytes_of(password), password.size(), bytes_of(KEY_CONTEXT),
                       KEY_CONTEXT.size());
}

EncryptedContainer::~EncryptedContainer() {
    sodium_memzero(_key.data(), _key.size());
}

bool EncryptedContainer::is_container(std::string_view bytes) {
    return bytes.substr(0, MAGIC.size()) == MAGIC;
}

std::string EncryptedContainer::seal(std::string_view plaintext) const {
    std::string out;
    out.resize(HEADER_SIZE + NONCE_SIZE + plaintext.size() + TAG_SIZE);
    auto* raw = reinterpret_cast<unsigned char*>(out.data());
    std::copy(MAGIC.begin(), MAGIC.end(), out.begin());
    raw[MAGIC.size()] = VERSION;
    unsigned char* nonce = raw + HEADER_SIZE;
    randombytes_buf(nonce, NONCE_SIZE);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(raw + HEADER_SIZE + NONCE_SIZE, &written, bytes_of(plaintext),
                                               plaintext.size(), raw, HEADER_SIZE, nullptr, nonce, _key.data());
    ENGINE_ASSERT(written == plaintext.size() + TAG_SIZE, "unexpected ciphertext size");
    return out;
}

EncryptedContainer::Opened EncryptedContainer::open(std::string_view bytes) const {
    Opened result;
    if (!is_container(bytes)) return result;
    if (bytes.size() < HEADER_SIZE) {
        result.status = Opened::Status::WRONG_PASSWORD_OR_DAMAGED;
        return result;
    }
    if (static_cast<uint8_t>(bytes[MAGIC.size()]) != VERSION) {
        result.status = Opened::Status::UNKNOWN_VERSION;
        return result;
    }
    if (bytes.size() < HEADER_SIZE + NONCE_SIZE + TAG_SIZE) {
        result.status = Opened::Status::WRONG_PASSWORD_OR_DAMAGED;
        return result;
    }
    const unsigned char* raw = bytes_of(bytes);
    const size_t cipher_size = bytes.size() - HEADER_SIZE - NONCE_SIZE;
    std::string plain(cipher_size - TAG_SIZE, '\0');
    unsigned long long plain_size = 0;
    int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plain_size,
                                                        nullptr, raw + HEADER_SIZE + NONCE_SIZE, cipher_size, raw,
                                                        HEADER_SIZE, raw + HEADER_SIZE, _key.data());
    if (rc != 0) {
        result.status = Opened::Status::WRONG_PASSWORD_OR_DAMAGED;
        return result;
    }
    plain.resize(plain_size);
    result.status = Opened::Status::OK;
    result.plaintext = std::move(plain);
    return result;
}

std::string_view EncryptedContainer::describe(Opened::Status status) {
    switch (status) {
        case Opened::Status::OK: return "ok";
        case Opened::Status::NOT_A_CONTAINER: return "not an encrypted file";
        case Opened::Status::UNKNOWN_VERSION: return "written by an unknown version of the container";
        case Opened::Status::WRONG_PASSWORD_OR_DAMAGED: return "wrong password or damaged file";
    }
    return "unknown";
}

}  // namespace engine
