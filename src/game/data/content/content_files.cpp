/*
 * Turns a content folder into JSON documents, one file at a time. The caller takes the names from
 * list() and passes them to read(), which checks the size, loads the text and hands it to parse().
 * A file that fails in read() or parse() leaves an issue and gives an empty optional, so the
 * caller can go on with the next one. Repeated keys are caught during the parse itself, by a
 * callback that follows the nesting of the document.
 */
#include "game/data/content/content_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <system_error>

namespace game {

namespace {

// Notes the first key that an object of the file gives twice (the parser
// would silently keep the last), with its path.
class DuplicateKeyFinder {
public:
    // The parser calls this as it walks the text. _frames mirrors the containers open at that
    // moment, and returning true keeps the value in the result.
    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // Must come before the push: the new container is itself an element of the
                // enclosing list, whose index has to advance first.
                enter_child();
                _frames.push_back(Frame{event == E::object_start});
                break;
            case E::object_end:
            case E::array_end:
                if (!_frames.empty()) _frames.pop_back();
                break;
            case E::key: {
                if (_frames.empty()) break;
                auto key = parsed.get<std::string>();
                // insert() reports false for a key this object already has. The first such path is
                // kept and later ones are ignored.
                if (!_frames.back().keys.insert(key).second && !duplicate) duplicate = path_to(key);
                _frames.back().key = std::move(key);
                break;
            }
            case E::value: enter_child(); break;
        }
        return true;
    }

    std::optional<std::string> duplicate;

private:
    // One open container. An object uses keys and key, a list uses index, which starts at -1 so
    // that its first element becomes 0.
    struct Frame {
        bool is_object;
        std::set<std::string> keys = {};
        std::string key = {};
        long index = -1;
    };
    void enter_child() {
        if (!_frames.empty() && !_frames.back().is_object) ++_frames.back().index;
    }
    // Joins the position of each enclosing container and leaves out the innermost frame, whose key
    // is the argument. For {"effects": [{"a": 1, "a": 2}]} the outer frames give "effects" and
    // "[0]", so the result is "effects[0].a".
    std::string path_to(const std::string& key) const {
        std::string out;
        for (size_t i = 0; i + 1 < _frames.size(); ++i) {
            const Frame& f = _frames[i];
            if (f.is_object) {
                out += (out.empty() ? "" : ".") + f.key;
            } else {
                out += "[" + std::to_string(f.index) + "]";
            }
        }
        return out.empty() ? key : out + "." + key;
    }

    std::vector<Frame> _frames;
};

}  // namespace

std::vector<std::string> ContentFiles::list(const std::filesystem::path& root, const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overload makes a missing folder an empty list instead of an exception.
    std::filesystem::directory_iterator it(root / folder, ec);
    if (ec) return out;
    for (const auto& entry : it) {
        std::error_code type_ec;
        if (!entry.is_regular_file(type_ec) || entry.path().extension() != ".json") continue;
        out.push_back(folder + "/" + entry.path().filename().generic_string());
    }
    // Directory order is unspecified. Sorting fixes the load order, and with it which of two
    // duplicate records is met first.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<nlohmann::json> ContentFiles::read(const std::filesystem::path& root, const std::string& file,
                                                 ContentIssues& issues) {
    const auto path = root / file;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        issues.add(file, "", fmt::format("cannot read the file: {}", ec.message()));
        return std::nullopt;
    }
    // Checked before the text is loaded, so an oversized file is never read into memory. Exactly
    // 1048576 bytes still passes.
    if (size > MAX_FILE_SIZE) {
        issues.add(file, "",
                   fmt::format("file of {} bytes is larger than the {} a record may take", size, MAX_FILE_SIZE));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open sets the fail bit without the end-of-file bit, and is caught here.
    if (!in.good() && !in.eof()) {
        issues.add(file, "", "cannot read the file");
        return std::nullopt;
    }
    return parse(text.str(), file, issues);
}

std::optional<nlohmann::json> ContentFiles::parse(std::string_view text, const std::string& file,
                                                  ContentIssues& issues) {
    try {
        DuplicateKeyFinder finder;
        // The parser takes its callback by value. Without std::ref a copy would collect the
        // duplicate and finder would stay empty.
        auto json = nlohmann::json::parse(text, std::ref(finder));
        if (finder.duplicate) {
            issues.add(file, *finder.duplicate, "key given twice");
            return std::nullopt;
        }
        return json;
    } catch (const nlohmann::json::exception& e) {
        std::string message = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto end = message.find("] "); message.starts_with("[json.exception") && end != std::string::npos) {
            message.erase(0, end + 2);
        }
        issues.add(file, "", "not valid JSON: " + message);
        return std::nullopt;
    }
}

}  // namespace game
