#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// temporary file beside the target, are flushed to the disk and then renamed
// over the target. A failure leaves the old file as it was. The writer holds
// a lock on its temporary file until the rename, so that a temporary file
// nobody holds is known to be left by a write that was cut short.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Writes `bytes` to a new temporary file in the target's folder and syncs
    // it; the temporary file's path, or none (nothing left behind) on failure.
    // Its lock ends here, as when the writer dies before the rename.
    static std::optional<std::filesystem::path> write_temporary(const std::filesystem::path& target,
                                                                std::string_view bytes);
    // Renames the temporary file over the target and syncs the folder; on
    // failure the temporary file is removed and the target is untouched.
    static bool commit(const std::filesystem::path& temporary, const std::filesystem::path& target);
    // Both steps; false after logging one line when the file could not be replaced.
    static bool write(const std::filesystem::path& target, std::string_view bytes);
    // Whether a file name is one of our temporary files (".<target>.XXXXXX.tmp").
    static bool is_temporary_name(std::string_view name);
    // Removes the temporary files that writes cut short left in the folder and
    // three levels of folders below it (not following links, regular files of
    // our temporary names only). A file whose writer still holds its lock is
    // left, and so is one changed in the last `keep_younger_than`, which a
    // writer may have created and not locked yet. The number removed.
    static int remove_leftovers(const std::filesystem::path& folder,
                                std::chrono::seconds keep_younger_than = std::chrono::seconds(2));
};

}  // namespace engine
