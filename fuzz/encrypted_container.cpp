// The encrypted save container: any bytes are opened; what opens, and every
// input as plain text, must seal and open back to the same text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/encrypted_container.h"
#include "game/build_settings.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::EncryptedContainer container(game::build_settings::SAVE_PASSWORD);
    const std::string_view bytes = fuzz::as_text(data, size);
    engine::EncryptedContainer::Opened opened = container.open(bytes);
    engine::EncryptedContainer::describe(opened.status);
    const std::string_view text = opened.ok() ? std::string_view(opened.plaintext) : bytes;
    engine::EncryptedContainer::Opened again = container.open(container.seal(text));
    if (!again.ok() || again.plaintext != text) __builtin_trap();
    return 0;
}
