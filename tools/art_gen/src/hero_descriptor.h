#pragma once
// One hero's look, read from a line of heroes.txt:
//   TYPE_NAME key=value key@2=value ...
// A key with "@N" applies from level N on, so "hat@2=crown" changes the hat at levels 2 and 3.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace art {

class HeroDescriptor {
public:
    std::string type_name;
    int line = 0;

    // The value of a key at a level (1 to 3): the latest "key@N" with N <= level, else "key".
    std::optional<std::string> get(const std::string& key, int level) const;
    std::string get_or(const std::string& key, int level, const std::string& fallback) const;
    int get_int(const std::string& key, int level, int fallback) const;
    // A comma-separated value as a list; empty when absent or "none".
    std::vector<std::string> get_list(const std::string& key, int level) const;
    void set(const std::string& key, int from_level, const std::string& value) { _values[key][from_level] = value; }
    const std::map<std::string, std::map<int, std::string>>& values() const { return _values; }

    // Reads every descriptor of a file, in file order; none (with a message) on an error.
    static std::optional<std::vector<HeroDescriptor>> load(const std::string& path);

private:
    std::map<std::string, std::map<int, std::string>> _values;  // key -> first level -> value
};

}  // namespace art
