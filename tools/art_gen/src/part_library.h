#pragma once
// Every named pixel map of the data folder, read from text files of this form:
//   part NAME [WxH] [anchor X Y]
//   <rows of characters, or drawing commands>
//   end
// Lines starting with '#' are comments.

#include <map>
#include <string>

#include "pixel_map.h"

namespace art {

class PartLibrary {
public:
    // Reads one file of parts; false (with a message naming file and line) on an error.
    bool load_file(const std::string& path);
    // Reads every *.txt in a folder, in name order.
    bool load_folder(const std::string& folder);

    const PixelMap* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // Every part by name, in name order.
    const std::map<std::string, PixelMap>& parts() const { return _parts; }

private:
    std::map<std::string, PixelMap> _parts;
};

}  // namespace art
