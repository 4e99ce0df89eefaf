#pragma once
// The classes of one family of content records (effect actions, relic
// actions...), by the class name that a content file gives under "class".
// New classes plug in by registering their schema here.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assert.h"
#include "game/data/content/key_description.h"

namespace game {

class ContentReader;
template <typename T>
class RecordSchema;

template <typename B>
class ClassRegistry {
public:
    // Reads every key but "class"; null after an error (already reported).
    using Factory = std::function<std::shared_ptr<B>(const ContentReader&)>;

    struct Entry {
        std::string name;
        Factory make;
        std::function<std::vector<KeyDescription>()> describe;
    };

    // Registers class C (derived from B) with its key table.
    template <typename C>
    void add(std::string name, const RecordSchema<C>& (*schema)()) {
        add_factory(
            std::move(name),
            [schema](const ContentReader& reader) -> std::shared_ptr<B> {
                auto record = std::make_shared<C>();
                if (!schema().read(reader, *record, true)) return nullptr;
                return record;
            },
            [schema] { return schema().describe(); });
    }

    void add_factory(std::string name, Factory make, std::function<std::vector<KeyDescription>()> describe) {
        ENGINE_ASSERT(find(name) == nullptr, "class registered twice");
        _entries.push_back(Entry{std::move(name), std::move(make), std::move(describe)});
    }

    const Entry* find(std::string_view name) const {
        for (const auto& e : _entries) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace game
