/*
 * Turns outside pictures into avatar images and hands them to callers through a cache keyed by
 * platform account or record type. A call to load answers from the cache, joins the waiters
 * already registered under its key, or starts a lookup whose answer goes through _deliver. That
 * method stores the image first and then calls the waiters. Images entering the cache are 64 x 64,
 * while read_picture and read_pixels leave smaller ones at their own size.
 */
#include "game/online/avatar_images.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

namespace {

constexpr std::string_view LOG = "avatar";

// Scales up as well as down and does not keep proportions: 32 x 32 and 200 x 100 both become 64 x
// 64.
engine::Image to_avatar_size(engine::Image image) {
    if (image.width() == AvatarImages::SIZE && image.height() == AvatarImages::SIZE) return image;
    return image.resized_lanczos(AvatarImages::SIZE, AvatarImages::SIZE);
}

// Smaller pictures are shown at their own size.
engine::Image at_most_avatar_size(engine::Image image) {
    // Both sides must fit: 40 x 60 stays as it is, but 40 x 100 is resized to 64 x 64.
    if (image.width() <= AvatarImages::SIZE && image.height() <= AvatarImages::SIZE) return image;
    return to_avatar_size(std::move(image));
}

}  // namespace

std::optional<engine::Image> AvatarImages::read_picture(std::string_view content_type,
                                                        const std::vector<uint8_t>& bytes) {
    // "image/png; charset=..." names the same type.
    const std::string_view type = content_type.substr(0, content_type.find(';'));
    std::optional<engine::Image> image;
    if (type == "image/png") {
        image = engine::Image::decode_png(bytes, MAX_PICTURE_SIDE);
    } else if (type == "image/jpeg") {
        image = engine::Image::decode_jpeg(bytes, MAX_PICTURE_SIDE);
    } else {
        engine::log::error(LOG, "Image Content-Type is not supported: '{}'", content_type);
        return std::nullopt;
    }
    if (!image || image->empty()) {
        engine::log::error(LOG, "Couldn't load the image.");
        return std::nullopt;
    }
    return at_most_avatar_size(std::move(*image));
}

std::optional<engine::Image> AvatarImages::read_pixels(int size, const std::vector<uint8_t>& rgba) {
    // Size is checked before the casts, so a negative value never becomes a huge size_t. At four
    // bytes a pixel, a size of 2 needs exactly 16 bytes.
    if (size <= 0 || size > MAX_PICTURE_SIDE ||
        rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4) {
        engine::log::warning(LOG, "A platform picture whose size and pixels disagree; it is dropped");
        return std::nullopt;
    }
    engine::Image image(size, size);
    image.data() = rgba;
    return at_most_avatar_size(std::move(image));
}

std::optional<engine::Image> AvatarImages::read_file(const std::filesystem::path& path) {
    std::error_code ec;
    // A missing file gives none without a log line, unlike one that exists but fails to load. The
    // error_code overload reports failure without throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto image = engine::Image::load_png(path.string());
    if (!image || image->empty()) {
        engine::log::warning(LOG, "A platform picture could not be read");
        return std::nullopt;
    }
    return to_avatar_size(std::move(*image));
}

AvatarImages::AvatarImages(Options options) : _options(std::move(options)) {
    // _deliver and _icon hand the fallback out unscaled, so it is brought to 64 x 64 once here.
    if (_options.fallback.empty()) _options.fallback = engine::Image(SIZE, SIZE);
    _options.fallback = to_avatar_size(std::move(_options.fallback));
}

void AvatarImages::load(int avatar_type, std::string_view provider, std::string_view external_id, OnImage on_loaded,
                        std::weak_ptr<const void> owner) {
    if (!on_loaded) return;
    // Static, so the reference below has something that outlives the expression when no records
    // function is set.
    static const std::vector<std::shared_ptr<const AvatarData>> no_records;
    const auto& records = _options.records ? _options.records() : no_records;
    // An avatar type no record has is shown as the default one.
    const bool known = std::any_of(records.begin(), records.end(),
                                   [avatar_type](const auto& r) { return r && r->type == avatar_type; });
    const bool from_platform = avatar_type == AvatarData::PLATFORM && _options.platform != nullptr &&
                               _options.platform->provides_avatars_of(provider);
    if (!from_platform && avatar_type != AvatarData::PLATFORM && !known) avatar_type = AvatarData::DEFAULT;
    // Record icons are the same for everyone; platform pictures belong to one account.
    const std::string key = from_platform ? "platform:" + std::string(provider) + ":" + std::string(external_id)
                                          : "record:" + std::to_string(avatar_type);

    if (auto it = _cache.find(key); it != _cache.end()) {
        // The callback runs before load returns, so callers must be ready for it by then.
        on_loaded(it->second);
        return;
    }
    // Must be read before the next line, whose operator[] creates the entry. The waiter is
    // registered before the lookup because records answer inside load_icon.
    const bool asked = _pending.count(key) > 0;
    _pending[key].push_back(Waiter{std::move(on_loaded), std::move(owner)});
    if (asked) return;

    // The answer may come after this object is destroyed, so the lambda tests this before touching
    // any member.
    const std::weak_ptr<int> alive = _alive;
    AvatarData::load_icon(avatar_type, provider, external_id, records, from_platform ? _options.platform : nullptr,
                          [this, alive, key](const AvatarData::Picture& picture) {
                              if (alive.expired()) return;
                              if (!picture.platform_image.empty()) {
                                  _deliver(key, to_avatar_size(picture.platform_image));
                              } else {
                                  _deliver(key, _icon(picture.icon));
                              }
                          });
    if (from_platform) {
        ++_platform_requests;
    } else if (_pending.count(key) > 0) {
        // Records answer at once; none answered, so not even the default record is there.
        _deliver(key, _options.fallback);
    }
}

void AvatarImages::_deliver(const std::string& key, const engine::Image& image) {
    // Stored before the waiters run, so one that loads the same key again is answered from the
    // cache. A fallback is kept the same way and is not retried.
    const engine::Image& kept = _cache.insert_or_assign(key, image).first->second;
    auto pending = _pending.find(key);
    if (pending == _pending.end()) return;
    // The list is taken out and its entry erased first, so a callback that calls load cannot
    // disturb the loop.
    std::vector<Waiter> waiters = std::move(pending->second);
    _pending.erase(pending);
    const std::weak_ptr<int> alive = _alive;
    // A callback may destroy the cache, which would leave `kept` dangling; the local copy
    // survives, and the check in the loop then stops the rest.
    const engine::Image copy = kept;
    for (Waiter& w : waiters) {
        if (alive.expired()) return;
        if (w.owner.gone()) continue;
        w.on_loaded(copy);
    }
}

const engine::Image& AvatarImages::_icon(const std::string& path) {
    if (auto it = _icons.find(path); it != _icons.end()) return it->second;
    std::optional<engine::Image> image;
    if (!path.empty()) image = read_file(_options.assets_dir / path);
    // A failed read stores the fallback under the path, so each path is read from disk at most
    // once.
    return _icons.emplace(path, image ? std::move(*image) : _options.fallback).first->second;
}

}  // namespace game
