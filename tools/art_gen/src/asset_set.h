#pragma once
// The generated files, kept in memory by their path under assets/, so that a run can be
// written out or compared byte for byte with what is on disk.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/image.h"

namespace art {

class AssetSet {
public:
    void add_png(const std::string& path, const engine::Image& image);
    void add_text(const std::string& path, const std::string& text);
    const std::map<std::string, std::vector<uint8_t>>& files() const { return _files; }
    size_t total_bytes() const;

    // Writes every file below root (atomically: temporary file, then rename) and removes
    // files in the managed folders that the run no longer makes. False on a write failure.
    bool write(const std::string& root, const std::vector<std::string>& managed) const;
    // Lists the differences with the files below root: changed, missing and stale files.
    std::vector<std::string> compare(const std::string& root, const std::vector<std::string>& managed) const;

private:
    std::vector<std::string> stale_files(const std::string& root, const std::vector<std::string>& managed) const;
    std::map<std::string, std::vector<uint8_t>> _files;
};

}  // namespace art
