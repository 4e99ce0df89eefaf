#pragma once
// One table of content records, loaded from one or more folders in two
// phases: parse() reads every file with the record's key table; resolve()
// looks up the references, drops broken files and duplicates, and enters the
// rest into the index for the groups that refer to them.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/content/content_files.h"
#include "game/data/content/content_index.h"
#include "game/data/content/content_reader.h"
#include "game/data/content/record_schema.h"

namespace game {

// What a group has found, for content_check and the start-up log.
struct GroupSummary {
    std::string folder;
    int files = 0;
    int loaded = 0;
};

template <typename T>
class ContentGroup {
public:
    struct Setup {
        std::vector<std::string> folders;
        const RecordSchema<T>& (*schema)();
        std::string identity_key;                       // named in duplicate errors, e.g. "type"
        std::function<std::string(const T&)> identity;  // empty: neither indexed nor checked for duplicates
        std::function<void(T&, const std::string& file)> finish = {};  // run on each accepted record
    };

    explicit ContentGroup(Setup recipe) : _setup(std::move(recipe)) {}

    void parse(const std::filesystem::path& root, const ContentClasses& classes, ContentIssues& issues) {
        for (const auto& folder : _setup.folders) {
            GroupSummary summary{folder};
            for (const auto& file : ContentFiles::list(root, folder)) {
                ++summary.files;
                auto json = ContentFiles::read(root, file, issues);
                if (!json) continue;
                Parsed parsed{file, std::make_shared<T>(), {}, _summaries.size()};
                ContentReader::Context context{issues, &classes, &parsed.references};
                if (!_setup.schema().read(ContentReader(*json, file, context), *parsed.record)) continue;
                _parsed.push_back(std::move(parsed));
            }
            _summaries.push_back(summary);
        }
    }

    void resolve(ContentIndex& index, ContentIssues& issues) {
        std::map<std::string, std::string, std::less<>> seen;  // identity -> file
        for (auto& parsed : _parsed) {
            bool ok = true;
            for (const auto& ref : parsed.references) {
                if (auto problem = ref.resolve(index)) {
                    issues.add(ref.file, ref.path, *problem);
                    ok = false;
                }
            }
            if (!ok) continue;
            std::string key;
            if (_setup.identity) {
                key = _setup.identity(*parsed.record);
                auto [it, inserted] = seen.emplace(key, parsed.file);
                if (!inserted) {
                    issues.add(parsed.file, _setup.identity_key,
                               fmt::format("duplicate \"{}\", already defined in {}", key, it->second));
                    continue;
                }
            }
            if (_setup.finish) _setup.finish(*parsed.record, parsed.file);
            std::shared_ptr<const T> record = std::move(parsed.record);
            if (_setup.identity) index.add<T>(key, record);
            _records.push_back(std::move(record));
            ++_summaries[parsed.summary].loaded;
        }
        _parsed.clear();
    }

    std::vector<std::shared_ptr<const T>> take() { return std::move(_records); }
    const std::vector<GroupSummary>& summaries() const { return _summaries; }

private:
    struct Parsed {
        std::string file;
        std::shared_ptr<T> record;
        std::vector<PendingReference> references;
        size_t summary;
    };

    Setup _setup;
    std::vector<Parsed> _parsed;
    std::vector<std::shared_ptr<const T>> _records;
    std::vector<GroupSummary> _summaries;
};

}  // namespace game
