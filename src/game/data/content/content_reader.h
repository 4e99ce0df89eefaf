#pragma once
// A cursor into one content file: a JSON value, the file it came from and the
// path to it, so that every error names both. References to other records are
// queued here and resolved once every file has been parsed.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/content/content_issues.h"

namespace game {

class ContentClasses;
class ContentIndex;

// A look-up left for the second phase; gives an error text when it fails.
struct PendingReference {
    std::string file;
    std::string path;
    std::function<std::optional<std::string>(const ContentIndex&)> resolve;
};

class ContentReader {
public:
    struct Context {
        ContentIssues& issues;
        const ContentClasses* classes = nullptr;
        std::vector<PendingReference>* references = nullptr;
    };

    ContentReader(const nlohmann::json& value, std::string file, Context& context)
        : _value(&value), _file(std::move(file)), _context(&context) {}

    const nlohmann::json& value() const { return *_value; }
    const std::string& file() const { return _file; }
    const std::string& path() const { return _path; }
    Context& context() const { return *_context; }
    const ContentClasses* classes() const { return _context->classes; }

    // Reader of a key of this object; the key must be present.
    ContentReader key(std::string_view name) const;
    // Reader of an element of this list.
    ContentReader element(size_t index) const;

    void error(std::string message) const;
    // Reports "expected <what>, got <kind of value>".
    void expected(std::string_view what) const;
    // Queues a look-up for the second phase.
    void defer(std::function<std::optional<std::string>(const ContentIndex&)> resolve) const;

    // "an integer", "a text", "a list"... for error texts.
    static std::string_view kind_of(const nlohmann::json& value);

private:
    ContentReader(const nlohmann::json& value, std::string file, std::string path, Context& context)
        : _value(&value), _file(std::move(file)), _path(std::move(path)), _context(&context) {}

    const nlohmann::json* _value;
    std::string _file;
    std::string _path;
    Context* _context;
};

}  // namespace game
