/*
 * Scans the issues for an exact match of the file name as it was reported.
 */
#include "game/data/content/content_issues.h"

namespace game {

bool ContentIssues::mentions(const std::string& file) const {
    for (const auto& issue : _issues) {
        if (issue.file == file) return true;
    }
    return false;
}

}  // namespace game
