#pragma once
// The translation table of one language, read from a gettext PO file, so that
// translators can work in their usual tools. The English texts are the keys;
// an entry can carry a context to tell apart two uses of one English text.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class Translation {
public:
    // Reads PO text: msgctxt, msgid and msgstr with their continuation lines and
    // C escapes. Entries marked fuzzy, obsolete ones and the header are left out;
    // of a plural entry the first form is kept. Empty when the text is not a PO
    // file, with what is wrong and on which line in `error`.
    static std::optional<Translation> parse_po(std::string_view text, std::string* error = nullptr);

    // The translation of the message in the context; empty when there is none.
    std::string_view get(std::string_view message, std::string_view context = {}) const;
    void set(std::string_view message, std::string translation, std::string_view context = {});
    size_t size() const { return _entries.size(); }

private:
    static std::string key(std::string_view message, std::string_view context);

    // Context and message joined by EOT, as gettext joins them.
    std::map<std::string, std::string, std::less<>> _entries;
};

}  // namespace game
