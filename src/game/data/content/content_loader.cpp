#include "game/data/content/content_loader.h"

#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/content/content_group.h"
#include "game/data/content/content_schemas.h"
#include "game/data/frame_data.h"
#include "game/data/name_color_data.h"
#include "game/data/tooltip_link_target.h"

namespace game {

namespace {

template <typename T>
std::function<std::string(const T&)> by_type() {
    return [](const T& record) { return std::string(record.get_type_name()); };
}

void append(std::vector<GroupSummary>& out, const std::vector<GroupSummary>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

ContentSet ContentLoader::load(const std::filesystem::path& root, ContentIssues& issues) const {
    ContentSet set;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        issues.add(root.generic_string(), "", "content folder not found");
        return set;
    }

    ContentGroup<TooltipLinkTarget> links({{"tooltip_links"}, tooltip_link_target_schema, "title",
                                           [](const TooltipLinkTarget& t) { return tooltip_link_key(t.title); }});
    ContentGroup<BackgroundData> backgrounds({{"cosmetics/backgrounds"}, background_data_schema, "type", by_type<BackgroundData>()});
    ContentGroup<AvatarData> avatars({{"cosmetics/avatars"}, avatar_data_schema, "type", by_type<AvatarData>()});
    ContentGroup<NameColorData> name_colors({{"cosmetics/name_colors"}, name_color_data_schema, "type", by_type<NameColorData>()});
    ContentGroup<BannerFlairData> banner_flairs(
        {{"cosmetics/banner_flairs"}, banner_flair_data_schema, "type", by_type<BannerFlairData>()});
    ContentGroup<FrameData> frames({{"cosmetics/frames"}, frame_data_schema, "type", by_type<FrameData>()});

    // Phase 1: parse every file of every group.
    links.parse(root, _classes, issues);
    backgrounds.parse(root, _classes, issues);
    avatars.parse(root, _classes, issues);
    name_colors.parse(root, _classes, issues);
    banner_flairs.parse(root, _classes, issues);
    frames.parse(root, _classes, issues);

    // Phase 2: resolve references, referred-to groups first.
    ContentIndex index;
    links.resolve(index, issues);
    backgrounds.resolve(index, issues);
    avatars.resolve(index, issues);
    name_colors.resolve(index, issues);
    banner_flairs.resolve(index, issues);
    frames.resolve(index, issues);

    set.tooltip_links = links.take();
    set.backgrounds = backgrounds.take();
    set.avatars = avatars.take();
    set.name_colors = name_colors.take();
    set.banner_flairs = banner_flairs.take();
    set.frames = frames.take();
    append(set.summaries, backgrounds.summaries());
    append(set.summaries, avatars.summaries());
    append(set.summaries, name_colors.summaries());
    append(set.summaries, banner_flairs.summaries());
    append(set.summaries, frames.summaries());
    append(set.summaries, links.summaries());
    return set;
}

std::vector<std::pair<std::string, std::vector<KeyDescription>>> ContentLoader::describe() const {
    std::vector<std::pair<std::string, std::vector<KeyDescription>>> out;
    auto add = [&out](const auto& schema) { out.emplace_back(schema.record_name(), schema.describe()); };
    add(background_data_schema());
    add(avatar_data_schema());
    add(name_color_data_schema());
    add(banner_flair_data_schema());
    add(frame_data_schema());
    add(tooltip_link_target_schema());
    return out;
}

}  // namespace game
