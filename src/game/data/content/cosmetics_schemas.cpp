// Key tables of the cosmetics and of the tooltip link targets.
#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/content/content_schemas.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/data/tooltip_link_target.h"
#include "game/data/tutorial_data.h"

namespace game {

// The table is built on the first call and shared by later ones. Initialisation of a local static
// is thread-safe, and the returned reference stays valid until the program ends. The other schema
// functions here work the same way.
const RecordSchema<AvatarData>& avatar_data_schema() {
    static const RecordSchema<AvatarData> schema = RecordSchema<AvatarData>("AvatarData")
                                                       .member("type", &AvatarData::type)
                                                       .asset("icon", &AvatarData::icon)
                                                       .integer("unlock_level", &AvatarData::unlock_level, {0, 9999});
    return schema;
}

// Beside the two icons, a background names the scene it shows; all three go through asset() rather
// than text().
const RecordSchema<BackgroundData>& background_data_schema() {
    static const RecordSchema<BackgroundData> schema =
        RecordSchema<BackgroundData>("BackgroundData")
            .member("type", &BackgroundData::type)
            .asset("icon", &BackgroundData::icon)
            .asset("icon_small", &BackgroundData::icon_small)
            .integer("unlock_level", &BackgroundData::unlock_level, {0, 9999})
            .asset("background_scene", &BackgroundData::background_scene);
    return schema;
}

// Frames carry unlock_elo where avatars and backgrounds carry unlock_level, with wider bounds of 0
// and 1000000.
const RecordSchema<FrameData>& frame_data_schema() {
    static const RecordSchema<FrameData> schema = RecordSchema<FrameData>("FrameData")
                                                      .member("type", &FrameData::type)
                                                      .asset("icon", &FrameData::icon)
                                                      .integer("unlock_elo", &FrameData::unlock_elo, {0, 1000000});
    return schema;
}

const RecordSchema<NameColorData>& name_color_data_schema() {
    static const RecordSchema<NameColorData> schema =
        RecordSchema<NameColorData>("NameColorData")
            .member("type", &NameColorData::type)
            .text("display_text", &NameColorData::display_text, KeyNeed::REQUIRED)
            .check([](const NameColorData& d, const ContentReader& r) {
                // The second search starts behind the first match. "[%s]" matches at 1, finds
                // nothing from 3 on and passes. "%s-%s" matches at 0 and again at 3, so it is
                // refused, as is a text without "%s".
                const auto first = d.display_text.find("%s");
                if (first == std::string::npos || d.display_text.find("%s", first + 2) != std::string::npos) {
                    // Going through key() makes the issue point at display_text instead of the
                    // record as a whole. key() asserts that the key is present, so this check
                    // relies on display_text being REQUIRED.
                    r.key("display_text").error("must hold \"%s\" exactly once, where the name goes");
                }
            });
    return schema;
}

const RecordSchema<BannerFlairData>& banner_flair_data_schema() {
    static const RecordSchema<BannerFlairData> schema =
        RecordSchema<BannerFlairData>("BannerFlairData")
            .member("type", &BannerFlairData::type)
            .asset("shader_material", &BannerFlairData::shader_material);
    return schema;
}

// The loader indexes these records by tooltip_link_key(title), so titles that differ only in the
// case of A to Z, like "Guard" and "guard", count as duplicates.
const RecordSchema<TooltipLinkTarget>& tooltip_link_target_schema() {
    static const RecordSchema<TooltipLinkTarget> schema = RecordSchema<TooltipLinkTarget>("TooltipLinkTarget")
                                                              .asset("icon", &TooltipLinkTarget::icon)
                                                              .name_text("title", &TooltipLinkTarget::title)
                                                              .texts("content", &TooltipLinkTarget::content);
    return schema;
}

// There is no key for the tutorial's name, because the loader sets it from the file name once the
// record is accepted.
const RecordSchema<TutorialData>& tutorial_data_schema() {
    static const RecordSchema<TutorialData> schema = RecordSchema<TutorialData>("TutorialData")
                                                         .member("starting_state", &TutorialData::starting_state)
                                                         .name_text("title", &TutorialData::title)
                                                         .asset("video", &TutorialData::video)
                                                         .boolean("auto_complete", &TutorialData::auto_complete)
                                                         .text("description", &TutorialData::description);
    return schema;
}

// Look-ups must pass their title through this function too, or a capital letter would make them
// miss the record.
std::string tooltip_link_key(std::string_view title) {
    std::string key(title);
    for (char& c : key) {
        // Changes A to Z alone, whatever the locale: 'S' is 83, and 83 - 65 + 97 gives 115, 's'.
        // Digits, spaces and the bytes of accented UTF-8 letters stay as they are, so accented
        // capitals still differ from their small forms.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

}  // namespace game
