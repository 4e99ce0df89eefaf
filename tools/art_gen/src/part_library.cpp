/*
 * Parses text files into named pixel maps and hands them out by name. The loader is a small state
 * machine: outside a part it accepts only a "part" header, and inside one it takes rows or drawing
 * commands until "end" stores the finished map. Drawing itself is left to PixelMap. Several files
 * can be loaded into one library, and they share one set of names.
 */
#include "part_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"

namespace art {

bool PartLibrary::load_folder(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    // Directory order is unspecified; sorting makes the load order, and so the first error
    // reported, the same everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        if (!load_file(f)) return false;
    return true;
}

bool PartLibrary::load_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::log::error("art", "cannot open {}", path);
        return false;
    }
    std::string line;
    int number = 0;
    PixelMap current;
    bool open = false;
    bool sized = false;
    int row_cursor = 0;
    // Captures the line counter by reference, so the message names the line being read, and
    // returns false so callers can write "return fail(...)".
    auto fail = [&](const std::string& why) {
        engine::log::error("art", "{}:{}: {}", path, number, why);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Files with Windows line ends would otherwise give rows one character too wide and an
        // "end" that never matches.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // This also applies inside a part: a row cannot begin with '#', and an empty row has to be
        // written with dots.
        if (line.empty() || line[0] == '#') continue;
        if (!open) {
            std::istringstream words(line);
            std::string keyword, name;
            words >> keyword >> name;
            if (keyword != "part" || name.empty()) return fail("expected \"part NAME\"");
            if (_parts.count(name)) return fail("part \"" + name + "\" defined twice");
            current = PixelMap(name, 0, 0);
            sized = false;
            row_cursor = 0;
            std::string word;
            int ax = -1, ay = -1;
            while (words >> word) {
                if (word == "anchor") {
                    if (!(words >> ax >> ay)) return fail("anchor needs two numbers");
                } else if (auto x = word.find('x'); x != std::string::npos) {
                    // "16x24" gives 16 and 24. Text that is not a number becomes 0 through atoi
                    // and is refused by the size test.
                    int w = std::atoi(word.substr(0, x).c_str()), h = std::atoi(word.substr(x + 1).c_str());
                    if (w <= 0 || h <= 0 || w > 400 || h > 400) return fail("bad size " + word);
                    current = PixelMap(name, w, h);
                    sized = true;
                } else {
                    return fail("unknown word \"" + word + "\"");
                }
            }
            // Set after the loop because a size word replaces the whole map; an anchor written
            // before the size would be lost.
            if (ax >= 0) current.set_anchor(ax, ay);
            open = true;
            continue;
        }
        if (line == "end") {
            _parts[current.name()] = current;
            open = false;
            continue;
        }
        // Tells a command from a row of pixels: it starts with a letter, holds a digit, and has
        // its first space before column 8, which just fits the seven letters of "ellipse". A row
        // such as "aabb" has no space and stays a row.
        bool is_command = std::isalpha(static_cast<unsigned char>(line[0])) && line.find(' ') != std::string::npos &&
                          line.find_first_of("0123456789") != std::string::npos && line.find(' ') < 8;
        if (is_command) {
            if (!current.run_command(line)) return fail("bad drawing command \"" + line + "\"");
            continue;
        }
        if (sized) {
            // Rows of a sized part are laid over what commands have drawn so far: dots and spaces
            // leave the pixel alone, and put drops whatever falls outside the declared size.
            for (int x = 0; x < static_cast<int>(line.size()); ++x)
                if (line[static_cast<size_t>(x)] != '.' && line[static_cast<size_t>(x)] != ' ')
                    current.put(x, row_cursor, line[static_cast<size_t>(x)]);
            ++row_cursor;
        } else {
            // Without a declared size the map grows with each row.
            current.add_row(line);
        }
    }
    if (open) return fail("part \"" + current.name() + "\" has no \"end\"");
    return true;
}

// The pointer refers to the map's own entry and stays valid while later files add parts; null
// means an unknown name.
const PixelMap* PartLibrary::find(const std::string& name) const {
    auto it = _parts.find(name);
    return it == _parts.end() ? nullptr : &it->second;
}

}  // namespace art
