#pragma once
// The interface skin: panels and buttons as nine-patches (margins in JSON), grid cells,
// carpets, portrait frames, the loading indicator, confetti and the battle backgrounds.

#include <string>
#include <vector>

#include "asset_set.h"

namespace art {

class InterfacePainter {
public:
    // Everything below ui/, sprites/frames/, sprites/backgrounds/ and scenes/backgrounds/.
    void build(AssetSet& out) const;

private:
    void panels(AssetSet& out) const;
    void buttons(AssetSet& out) const;
    void grid(AssetSet& out) const;
    void frames(AssetSet& out) const;
    void animations(AssetSet& out) const;
    void backgrounds(AssetSet& out) const;
};

}  // namespace art
