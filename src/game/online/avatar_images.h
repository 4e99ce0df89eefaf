#pragma once
// The pictures of players' avatars: reading pictures that come from outside
// (a downloaded PNG or JPEG, a platform's pixel buffer) into 64 x 64 images,
// and a cache of the pictures of other players' avatars, so that a player
// seen again (a member rejoining, a screen opened twice) costs no new request.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/weak_owner.h"
#include "game/data/avatar_data.h"

namespace game {

class AvatarImages {
public:
    static constexpr int SIZE = 64;
    // No avatar is larger: a bigger picture is refused before it is decoded.
    static constexpr int MAX_PICTURE_SIDE = 1024;

    using OnImage = std::function<void(const engine::Image&)>;
    using Records = std::function<const std::vector<std::shared_ptr<const AvatarData>>&()>;

    // A downloaded picture by its content type ("image/png" or "image/jpeg"), scaled
    // down to 64 x 64 when larger; none (with a logged line) when the type or the bytes are unusable.
    static std::optional<engine::Image> read_picture(std::string_view content_type, const std::vector<uint8_t>& bytes);
    // A square RGBA buffer of `size` pixels a side, scaled down to 64 x 64 when larger; none when
    // size and bytes disagree.
    static std::optional<engine::Image> read_pixels(int size, const std::vector<uint8_t>& rgba);
    // A PNG file (a platform's picture, a record's icon) scaled to 64 x 64; none when it cannot be read.
    static std::optional<engine::Image> read_file(const std::filesystem::path& path);

    struct Options {
        // The platform layer, for pictures of platform accounts; none gives every player its record's icon.
        AvatarSource* platform = nullptr;
        // The avatar records of the content.
        Records records;
        // Where the records' icons are.
        std::filesystem::path assets_dir;
        // What stands in when nothing else can be had (the game's own avatar).
        engine::Image fallback;
    };

    explicit AvatarImages(Options options);
    AvatarImages(const AvatarImages&) = delete;
    AvatarImages& operator=(const AvatarImages&) = delete;

    // The picture of a player's avatar as its owner chose it: the platform's
    // picture of the account for the platform avatar on the connected
    // platform, else the icon of the avatar's record (the default one for an
    // unknown type). Called exactly once, at once when it was loaded before;
    // not at all when `owner` has gone by then.
    void load(int avatar_type, std::string_view provider, std::string_view external_id, OnImage on_loaded,
              std::weak_ptr<const void> owner = {});

    // Pictures kept, and requests made to the platform (for tests).
    size_t cached() const { return _cache.size(); }
    int platform_requests() const { return _platform_requests; }

private:
    struct Waiter {
        OnImage on_loaded;
        engine::WeakOwner owner;
    };

    void _deliver(const std::string& key, const engine::Image& image);
    const engine::Image& _icon(const std::string& path);

    Options _options;
    std::map<std::string, engine::Image, std::less<>> _cache;
    std::map<std::string, std::vector<Waiter>, std::less<>> _pending;
    // Icons by asset path.
    std::map<std::string, engine::Image, std::less<>> _icons;
    int _platform_requests = 0;
    // Dies with the cache: platform answers that arrive later are dropped.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace game
