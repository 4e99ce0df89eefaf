#pragma once
// A picture in a fixed square, centred: a portrait scaled to fill it, or an
// icon at a fixed scale. The battle's side panel and the developer's log
// show heroes and icons with it.

#include "engine/core/color.h"
#include "engine/media/ui/control.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

class FittedPicture : public engine::Control {
public:
    // `fill`: scaled to fit the square; otherwise drawn at `scale` times its size. `flip` mirrors it.
    FittedPicture(TooltipAssets::Picture picture, float square, bool fill, bool flip,
                  engine::Color tint = engine::Color::white(), float scale = 2.0f);

protected:
    void draw(engine::DrawContext& context) override;

private:
    TooltipAssets::Picture _picture;
    bool _fill;
    bool _flip;
    engine::Color _tint;
    float _scale;
};

}  // namespace game
