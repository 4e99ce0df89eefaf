/*
 * Turns reports of unreadable files into translated texts and queues them until take() hands them
 * over. Files found earlier and files found later both pass through _add, but only the later ones
 * emit notice_added.
 */
#include "game/menu_logic/saved_file_notices.h"

#include <filesystem>

namespace game {

SavedFileNotices::SavedFileNotices(FileHelper& files, std::function<std::string(std::string_view)> translate)
    : _translate(std::move(translate)) {
    for (const auto& file : files.take_unreadable_files()) _add(file);
    // The handler captures this, so it must not run once this object is gone. It queues before
    // emitting, so a listener that calls take() gets the new notice.
    _connection = files.unreadable_file_found.connect([this](const FileHelper::UnreadableFile& file) {
        _add(file);
        notice_added.emit();
    });
}

std::string SavedFileNotices::text_for(const FileHelper::UnreadableFile& file) const {
    auto tr = [this](std::string_view text) { return _translate ? _translate(text) : std::string(text); };
    std::string text = file.moved_to.empty() ? tr("The saved file \"{file}\" could not be read; it was left as it is.")
                                             : tr("The saved file \"{file}\" could not be read and was moved aside "
                                                  "as \"{moved}\".");
    // Names go in after translation, so a translation may order the placeholders freely. Only the
    // first match is replaced, and a text without the placeholder stays unchanged.
    auto put = [&text](std::string_view place, const std::string& value) {
        const size_t at = text.find(place);
        if (at != std::string::npos) text.replace(at, place.size(), value);
    };
    put("{file}", std::filesystem::path(file.path).filename().string());
    put("{moved}", file.moved_to.filename().string());
    return text;
}

void SavedFileNotices::_add(const FileHelper::UnreadableFile& file) {
    _pending.push_back(text_for(file));
}

std::vector<std::string> SavedFileNotices::take() {
    std::vector<std::string> out;
    out.swap(_pending);
    return out;
}

}  // namespace game
