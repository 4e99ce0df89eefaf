#pragma once
// The problems found while loading content, in the order they were found.

#include <string>
#include <vector>

#include "game/data/content/content_issue.h"

namespace game {

class ContentIssues {
public:
    void add(std::string file, std::string path, std::string message) {
        _issues.push_back(ContentIssue{std::move(file), std::move(path), std::move(message)});
    }
    const std::vector<ContentIssue>& all() const { return _issues; }
    size_t size() const { return _issues.size(); }
    bool empty() const { return _issues.empty(); }
    // Whether any issue names this file.
    bool mentions(const std::string& file) const;

private:
    std::vector<ContentIssue> _issues;
};

}  // namespace game
