#pragma once
// The key tables of every kind of content record.

#include "game/data/content/record_schema.h"

namespace game {

class AvatarData;
class BackgroundData;
class BannerFlairData;
class FrameData;
class NameColorData;
class TooltipLinkTarget;

const RecordSchema<AvatarData>& avatar_data_schema();
const RecordSchema<BackgroundData>& background_data_schema();
const RecordSchema<FrameData>& frame_data_schema();
const RecordSchema<NameColorData>& name_color_data_schema();
const RecordSchema<BannerFlairData>& banner_flair_data_schema();
const RecordSchema<TooltipLinkTarget>& tooltip_link_target_schema();

// Link targets are found by their title in lower case.
std::string tooltip_link_key(std::string_view title);

}  // namespace game
