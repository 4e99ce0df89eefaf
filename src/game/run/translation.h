#pragma once
// The translation table of one language, read from a gettext PO file, so that
// translators can work in their usual tools. The English texts are the keys;
// an entry can carry a context to tell apart two uses of one English text,
// and a text that counts something has one form per plural form of the
// language, chosen by the rule of the file's header.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/run/plural_rule.h"

namespace game {

class Translation {
public:
    // What is wrong on a line of the file; the rest of the file still counts.
    struct Issue {
        size_t line = 0;
        std::string what;
    };
    // One entry as the file has it (the header is the one with an empty id).
    struct Entry {
        std::string context;
        std::string id;
        std::string plural_id;
        bool has_plural = false;
        std::vector<std::string> forms;
        bool fuzzy = false;
        size_t line = 0;
    };

    // Every entry of PO text with its continuation lines and C escapes; obsolete
    // entries are comments. A broken entry is left out and named in `issues`.
    static std::vector<Entry> read_entries(std::string_view text, std::vector<Issue>* issues = nullptr);

    // The table of PO text: what reads is kept, what does not is named in `issues`
    // with its line. Left out are fuzzy and untranslated entries, the header, and
    // entries whose placeholders ("{amount}", "%s") are not all the English text's,
    // or whose count of plural forms is not the header's.
    static Translation parse_po(std::string_view text, std::vector<Issue>* issues = nullptr);

    // The placeholders of a text, sorted: "{name}" words and printf "%s"/"%d" (not "%%").
    static std::vector<std::string> placeholders(std::string_view text);

    // The translation of the message in the context; empty when there is none. Of a counted
    // text the first form, when it reads only the placeholders of the English singular.
    std::string_view get(std::string_view message, std::string_view context = {}) const;
    // The form for `n` of a counted text; the English form (singular for 1) when there is none.
    std::string_view get_plural(std::string_view singular, std::string_view plural, uint64_t n,
                                std::string_view context = {}) const;
    // Whether the table translates the message (a counted one with all of its forms).
    bool contains(std::string_view message, std::string_view context = {}) const;
    void set(std::string_view message, std::string translation, std::string_view context = {});
    // Forms in the order of the plural rule's forms.
    void set_plural(std::string_view singular, std::vector<std::string> forms, std::string_view context = {});
    void set_plural_rule(PluralRule rule) { _plural = std::move(rule); }
    const PluralRule& plural_rule() const { return _plural; }
    size_t size() const { return _entries.size(); }

private:
    static std::string key(std::string_view message, std::string_view context);

    struct Stored {
        // One form unless counted.
        std::vector<std::string> forms;
        bool counted = false;
        // Whether the first form uses only the singular's placeholders, so that a plain look-up may give it.
        bool first_fits_singular = true;
    };
    // Context and message joined by EOT, as gettext joins them.
    std::map<std::string, Stored, std::less<>> _entries;
    PluralRule _plural;
};

}  // namespace game
