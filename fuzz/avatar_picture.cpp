// Avatar pictures from outside: a downloaded picture read by its content type
// (the first byte picks PNG, JPEG or another type), or a platform's pixel
// buffer (the first byte picks the size it claims). Whatever is accepted is
// an avatar-sized picture.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/online/avatar_images.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::quiet_logs(), true);
    (void)quiet;
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    const std::vector<uint8_t> bytes(data + 1, data + size);
    std::optional<engine::Image> image;
    switch (choice % 4) {
        case 0: image = game::AvatarImages::read_picture("image/png", bytes); break;
        case 1: image = game::AvatarImages::read_picture("image/jpeg", bytes); break;
        case 2: image = game::AvatarImages::read_picture("image/gif", bytes); break;
        default: image = game::AvatarImages::read_pixels(choice / 4, bytes); break;
    }
    if (image && (image->width() <= 0 || image->width() > game::AvatarImages::SIZE || image->height() <= 0 ||
                  image->height() > game::AvatarImages::SIZE)) {
        __builtin_trap();
    }
    return 0;
}
