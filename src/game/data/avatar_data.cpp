/*
 * Delivers an avatar picture through one callback, either from the platform source or as a
 * record's icon path.
 */
#include "game/data/avatar_data.h"

#include <algorithm>

namespace game {

void AvatarData::load_icon(int type, std::string_view provider, std::string_view external_id,
                           const std::vector<std::shared_ptr<const AvatarData>>& avatars, AvatarSource* platform,
                           OnPicture on_loaded, std::weak_ptr<const void> owner) {
    // Calling an empty std::function would throw.
    if (!on_loaded) return;
    if (type == PLATFORM) {
        if (platform != nullptr && platform->provides_avatars_of(provider)) {
            platform->load_platform_avatar(
                provider, external_id,
                [on_loaded = std::move(on_loaded)](const engine::Image& image) {
                    on_loaded(Picture{image, {}});
                },
                std::move(owner));
            // The platform answers alone from here; going on would deliver the default icon as
            // well.
            return;
        }
        type = DEFAULT;
    }
    const auto it = std::find_if(avatars.begin(), avatars.end(),
                                 [type](const auto& avatar) { return avatar && avatar->type == type; });
    // The owner is not checked on this path, as the callback runs before load_icon returns.
    if (it != avatars.end()) on_loaded(Picture{{}, (*it)->icon});
}

}  // namespace game
