#pragma once
// The interface skin: panels and buttons as nine-patches (margins in JSON), grid cells,
// carpets, portrait frames, the loading indicator, confetti, the battle backgrounds and the
// application icon in the desktop's sizes.

#include <string>
#include <vector>

#include "asset_set.h"

namespace art {

class InterfacePainter {
public:
    // The sizes of the application icon, ui/app_icon/<size>.png.
    static constexpr int APP_ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};
    // The application icon at any size: the 3 by 3 board on a framed tile, the centre lit.
    static engine::Image app_icon(int size);

    // Everything below ui/, sprites/frames/, sprites/backgrounds/ and scenes/backgrounds/.
    void build(AssetSet& out) const;

private:
    void panels(AssetSet& out) const;
    void buttons(AssetSet& out) const;
    void grid(AssetSet& out) const;
    void frames(AssetSet& out) const;
    void animations(AssetSet& out) const;
    void backgrounds(AssetSet& out) const;
    void app_icons(AssetSet& out) const;
};

}  // namespace art
