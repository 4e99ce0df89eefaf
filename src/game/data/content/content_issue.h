#pragma once
// One problem found in a content file: the file (relative to the content
// folder), the path inside it ("effects[0].effect_trigger.trigger") and what
// is wrong.

#include <string>

namespace game {

struct ContentIssue {
    std::string file;
    std::string path;
    std::string message;

    // "characters/knight.json: effects[0].effect_trigger.trigger: unknown member ..."
    std::string text() const {
        if (path.empty()) return file + ": " + message;
        return file + ": " + path + ": " + message;
    }
};

}  // namespace game
