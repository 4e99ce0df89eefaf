// One content record file: the first byte picks the record kind, the rest is
// the file's text. It is parsed, read with the kind's key table and its
// references are resolved against the game's own content, as the loader does.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/avatar_data.h"
#include "game/data/background_data.h"
#include "game/data/banner_flair_data.h"
#include "game/data/character_data.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_files.h"
#include "game/data/content/content_index.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_reader.h"
#include "game/data/content/content_schemas.h"
#include "game/data/deck.h"
#include "game/data/frame_data.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/name_color_data.h"
#include "game/data/relics/relic_data.h"
#include "game/data/shop_items/shop_item.h"
#include "game/data/tooltip_link_target.h"
#include "game/run/game_manager.h"
#include "support/fuzz_support.h"

namespace {

using namespace game;

// Made once and kept until exit, so the reader contexts can hold its address.
const ContentClasses& classes() {
    static const ContentClasses standard = ContentClasses::standard();
    return standard;
}

// The records that others refer to, from the game's content.
const ContentIndex& index() {
    // The lambda runs on the first call only, and later calls return the same index. Just two
    // kinds of record are entered: characters under their type name, and group tooltip links under
    // a key made from their title.
    static const ContentIndex built = [] {
        ContentIndex index;
        const GameManager& game = fuzz::game_with_content();
        for (const auto& hero : game.content().all_characters())
            index.add<CharacterData>(std::string(hero->get_type_name()), hero);
        for (const auto& link : game.content().group_tooltip_links())
            index.add<TooltipLinkTarget>(tooltip_link_key(link->title), link);
        return index;
    }();
    return built;
}

// T is deduced from the schema function that is passed: deck_schema makes it Deck. Reading fills
// the record and collects its references in a list, which is resolved only after the whole record
// has been read.
template <typename T>
void read_record(const RecordSchema<T>& (*schema)(), const nlohmann::json& json) {
    ContentIssues issues;
    std::vector<PendingReference> references;
    ContentReader::Context context{issues, &classes(), &references};
    T record{};
    if (!schema().read(ContentReader(json, "fuzz/record.json", context), record)) return;
    for (const auto& reference : references) {
        // The first reference for which resolve returns a true value ends the run, so the step
        // below sees only records that got through all of theirs.
        if (reference.resolve(index())) return;
    }
    // The test is made at compile time, so the other record types need no update_per_rarity.
    if constexpr (std::is_same_v<T, Deck>) record.update_per_rarity();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    // Builds the index ahead of the first input, so that no input bears the cost of loading the
    // content.
    index();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no kind to pick, and size - 1 would wrap round to a huge
    // length.
    if (size < 1) return 0;
    ContentIssues issues;
    auto json = ContentFiles::parse(fuzz::as_text(data + 1, size - 1), "fuzz/record.json", issues);
    if (!json) return 0;
    // The remainder gives every byte a kind: 26 % 11 is 4, a deck, and 10 falls to the default. A
    // new kind needs a larger divisor, which also makes stored inputs pick other kinds than
    // before.
    switch (data[0] % 11) {
        case 0: read_record(character_data_schema, *json); break;
        case 1: read_record(level_up_reward_schema, *json); break;
        case 2: read_record(shop_item_schema, *json); break;
        case 3: read_record(relic_data_schema, *json); break;
        case 4: read_record(deck_schema, *json); break;
        case 5: read_record(tooltip_link_target_schema, *json); break;
        case 6: read_record(background_data_schema, *json); break;
        case 7: read_record(avatar_data_schema, *json); break;
        case 8: read_record(name_color_data_schema, *json); break;
        case 9: read_record(banner_flair_data_schema, *json); break;
        default: read_record(frame_data_schema, *json); break;
    }
    return 0;
}
