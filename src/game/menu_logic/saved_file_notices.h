#pragma once
// Tells the player when a saved file could not be read and was moved aside:
// the files found before any screen was up, and every one found later.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/run/file_helper.h"

namespace game {

class SavedFileNotices {
public:
    // Takes what the file service found so far and follows what it finds from now on.
    // `translate` may be empty.
    SavedFileNotices(FileHelper& files, std::function<std::string(std::string_view)> translate = {});

    // The notices not shown yet, oldest first; taking them empties the list.
    std::vector<std::string> take();
    bool has_pending() const { return !_pending.empty(); }

    // A notice arrived while a screen is up.
    engine::Signal<> notice_added;

    // The text shown for one file: its name (never its contents) and where it went.
    std::string text_for(const FileHelper::UnreadableFile& file) const;

private:
    void _add(const FileHelper::UnreadableFile& file);

    std::function<std::string(std::string_view)> _translate;
    std::vector<std::string> _pending;
    engine::Connection _connection;
};

}  // namespace game
