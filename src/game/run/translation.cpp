/*
 * Turns gettext PO text into a table and answers look-ups from it. read_entries() walks the text
 * line by line as a small state machine and yields raw entries; parse_po() then takes the plural
 * rule from the header entry, drops what cannot be used and stores the rest through set() and
 * set_plural(). The rule and the stored forms must agree in number: a counted entry with another
 * count of forms is treated as untranslated by contains() and get_plural(). Look-ups return views,
 * into the table or into the caller's own arguments, so they must not outlive either.
 */
#include "game/run/translation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace game {

namespace {

// A control character that does not occur in normal text, so that context "menu" with message
// "Play" cannot collide with the plain message "menuPlay".
constexpr char CONTEXT_GLUE = '\x04';

// Strips '\r' as well, so files with Windows line ends read the same; text of blanks alone gives
// an empty view.
std::string_view trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The text of one quoted PO string ("..." with C escapes); empty on bad text.
std::optional<std::string> unquote(std::string_view quoted) {
    // The size check comes first because a lone quote is both front and back of its string.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        // A bare quote inside means two strings on one line or a missing backslash; either way the
        // line is refused.
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // The backslash must have a character before the closing quote: in "a\" (4 characters) it
        // sits at i = 2, and 2 + 2 >= 4 refuses it, since the last quote would be the escaped one.
        if (i + 2 >= quoted.size()) return std::nullopt;
        switch (quoted[++i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// The keyword read last in the current entry. It tells which string a continuation line extends
// and which keywords may follow.
enum class Field { NONE, CONTEXT, ID, PLURAL_ID, FORM };

// The header's value of one field ("Plural-Forms"), or empty.
std::optional<std::string_view> header_field(std::string_view header, std::string_view name) {
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = trim(header.substr(at, end - at));
        // The name must be followed directly by ':', so a longer field name with the same
        // beginning does not match; the size check keeps line[name.size()] in range.
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
            return trim(line.substr(name.size() + 1));
        }
        at = end + 1;
    }
    return std::nullopt;
}

// How often the token occurs, by binary search; the vector must be sorted, as placeholders()
// returns it.
size_t count_of(const std::vector<std::string>& sorted, const std::string& token) {
    auto range = std::equal_range(sorted.begin(), sorted.end(), token);
    return static_cast<size_t>(range.second - range.first);
}

}  // namespace

// Without a context the key is the message itself, which lets the look-ups search with the
// caller's view and build no string.
std::string Translation::key(std::string_view message, std::string_view context) {
    std::string out;
    if (!context.empty()) {
        out.reserve(context.size() + 1 + message.size());
        out += context;
        out += CONTEXT_GLUE;
    }
    out += message;
    return out;
}

std::string_view Translation::get(std::string_view message, std::string_view context) const {
    // The temporary string from key() lives until the end of this statement, so the view of it is
    // valid for the whole search.
    auto found = _entries.find(context.empty() ? message : std::string_view(key(message, context)));
    // A counted entry may have a first form that needs a number this caller does not supply; it
    // counts as missing here, although contains() can still say true.
    if (found == _entries.end() || found->second.forms.empty() || !found->second.first_fits_singular) return {};
    return found->second.forms.front();
}

bool Translation::contains(std::string_view message, std::string_view context) const {
    auto found = _entries.find(context.empty() ? message : std::string_view(key(message, context)));
    if (found == _entries.end() || found->second.forms.empty()) return false;
    // Checked at each look-up because set_plural_rule() can change the number of forms after
    // entries were stored.
    return !found->second.counted || found->second.forms.size() == _plural.form_count();
}

std::string_view Translation::get_plural(std::string_view singular, std::string_view plural, uint64_t n,
                                         std::string_view context) const {
    auto found = _entries.find(context.empty() ? singular : std::string_view(key(singular, context)));
    if (found != _entries.end() && found->second.counted && found->second.forms.size() == _plural.form_count()) {
        return found->second.forms[_plural.form(n)];
    }
    // English needs no rule: 1 takes the singular, every other number, 0 included, the plural.
    return n == 1 ? singular : plural;
}

void Translation::set(std::string_view message, std::string translation, std::string_view context) {
    // An entry with the same key is replaced, so the last one in a file wins.
    _entries[key(message, context)] = Stored{{std::move(translation)}, false, true};
}

void Translation::set_plural(std::string_view singular, std::vector<std::string> forms, std::string_view context) {
    Stored stored;
    stored.counted = true;
    if (!forms.empty()) {
        const auto english = placeholders(singular);
        for (const std::string& token : placeholders(forms.front())) {
            // With singular "One hero" and first form "{count} Held", {count} occurs once against
            // zero times, so get() will not give this form out: nobody would fill the placeholder
            // in.
            if (count_of(placeholders(forms.front()), token) > count_of(english, token))
                stored.first_fits_singular = false;
        }
    }
    stored.forms = std::move(forms);
    _entries[key(singular, context)] = std::move(stored);
}

std::vector<std::string> Translation::placeholders(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t end = i + 1;
            // The cast is needed because isalnum() is undefined for negative values, which the
            // bytes of UTF-8 letters are where char is signed.
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            // Without a closing brace i stays where it is, so the scan resumes right after this
            // '{' and "{{a}" still yields "{a}". An empty "{}" counts as a placeholder too.
            if (end < text.size() && text[end] == '}') {
                out.emplace_back(text.substr(i, end - i + 1));
                i = end;
            }
        } else if (text[i] == '%' && i + 1 < text.size()) {
            char next = text[i + 1];
            if (next == '%') {
                // Skips both signs, so "%%s" is a literal percent and an s, not a placeholder.
                ++i;
            } else if (next == 's' || next == 'd') {
                out.emplace_back(text.substr(i, 2));
                ++i;
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<Translation::Entry> Translation::read_entries(std::string_view text, std::vector<Issue>* issues) {
    std::vector<Entry> out;
    Entry entry;
    bool started = false;
    bool broken = false;
    bool next_fuzzy = false;
    Field field = Field::NONE;
    size_t line_number = 0;

    // Records the problem at the current line and marks the entry broken, so that finish() drops
    // it. The callers go on to the next line themselves.
    auto issue = [&](std::string what) {
        if (issues) issues->push_back(Issue{line_number, std::move(what)});
        broken = true;
    };
    // Closes the current entry and resets the state for the next. Only an entry that began, stayed
    // whole and has at least one form is kept, so later code may use forms.front() unchecked.
    // next_fuzzy is left alone, as it belongs to the entry to come.
    auto finish = [&] {
        if (started && !broken) {
            if (entry.forms.empty()) {
                if (issues) issues->push_back(Issue{entry.line, "msgid without msgstr"});
            } else {
                out.push_back(std::move(entry));
            }
        }
        entry = Entry{};
        started = false;
        broken = false;
        field = Field::NONE;
    };
    auto begin_entry = [&] {
        if (started) return;
        started = true;
        // Takes the flag and clears it, so one fuzzy comment marks just one entry.
        entry.fuzzy = std::exchange(next_fuzzy, false);
        entry.line = line_number;
    };

    size_t start = 0;
    // The <= lets a text that ends in a line break yield one last empty line; start passes the
    // size after the final line, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++line_number;
        // A UTF-8 byte order mark would otherwise stick to the first keyword and make it unknown.
        if (line_number == 1 && line.starts_with("\xEF\xBB\xBF")) line = trim(line.substr(3));

        if (line.empty()) {
            finish();
            continue;
        }
        if (line.front() == '#') {
            // Obsolete entries ("#~") are comments too.
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
                // The flag precedes its entry, so an entry that already has its msgstr is complete
                // here, even without a blank line between them.
                if (!entry.forms.empty()) finish();
                next_fuzzy = true;
            }
            continue;
        }
        if (broken) {
            // The rest of a broken entry is skipped up to the next entry: a blank line, a msgctxt,
            // or a msgid once this entry had its msgstr or had not begun to read.
            bool next_entry = line.starts_with("msgctxt") ||
                              (line.starts_with("msgid ") && (!entry.forms.empty() || field == Field::NONE));
            if (!next_entry) continue;
            finish();
        }
        if (line.front() == '"') {
            auto more = unquote(line);
            if (!more) {
                issue("malformed string");
                continue;
            }
            switch (field) {
                case Field::CONTEXT: entry.context += *more; break;
                case Field::ID: entry.id += *more; break;
                case Field::PLURAL_ID: entry.plural_id += *more; break;
                // back() is valid: the field becomes FORM only after a form was pushed.
                case Field::FORM: entry.forms.back() += *more; break;
                case Field::NONE: issue("string without a keyword"); break;
            }
            continue;
        }

        size_t space = line.find_first_of(" \t");
        std::string_view keyword = line.substr(0, space);
        // A new entry starts at msgctxt, or at msgid when no msgctxt opened this one.
        bool opens = keyword == "msgctxt" || (keyword == "msgid" && field != Field::CONTEXT);
        if (opens && started) {
            // An entry that has no form yet cannot be complete, so the new keyword is reported and
            // the lines after it are skipped until another entry begins.
            if (entry.forms.empty()) {
                begin_entry();
                issue(fmt::format("{} before the msgstr of the entry above", keyword));
                continue;
            }
            finish();
        }
        begin_entry();
        if (space == std::string_view::npos) {
            issue("keyword without a string");
            continue;
        }
        auto value = unquote(trim(line.substr(space)));
        if (!value) {
            issue("malformed string");
            continue;
        }
        if (keyword == "msgctxt") {
            entry.context = std::move(*value);
            field = Field::CONTEXT;
        } else if (keyword == "msgid") {
            entry.id = std::move(*value);
            field = Field::ID;
        } else if (keyword == "msgid_plural") {
            // Only directly after msgid and its continuation lines; a second msgid_plural fails
            // here as well.
            if (field != Field::ID) {
                issue("msgid_plural out of place");
                continue;
            }
            entry.has_plural = true;
            entry.plural_id = std::move(*value);
            field = Field::PLURAL_ID;
        } else if (keyword == "msgstr") {
            if ((field != Field::ID && field != Field::PLURAL_ID) || entry.has_plural) {
                issue(entry.has_plural ? "msgstr without an index in a counted entry" : "msgstr without msgid");
                continue;
            }
            entry.forms.push_back(std::move(*value));
            field = Field::FORM;
        } else if (keyword.starts_with("msgstr[") && keyword.ends_with("]")) {
            // "msgstr[" is 7 characters and the bracket 1 more: "msgstr[0]" has 9, which leaves 1
            // digit.
            std::string_view digits = keyword.substr(7, keyword.size() - 8);
            bool number = !digits.empty() && digits.size() < 3 &&
                          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            // The index must equal the number of forms so far, which forces 0, 1, 2 in order
            // without gaps or repeats. `number` is tested before stoul(), which would throw on
            // text without digits.
            if (!entry.has_plural || !number || std::stoul(std::string(digits)) != entry.forms.size()) {
                issue(fmt::format("{} out of place", keyword));
                continue;
            }
            entry.forms.push_back(std::move(*value));
            field = Field::FORM;
        } else {
            issue(fmt::format("unknown keyword \"{}\"", keyword));
        }
    }
    // Closes the last entry when the text does not end in a line break.
    finish();
    return out;
}

Translation Translation::parse_po(std::string_view text, std::vector<Issue>* issues) {
    Translation table;
    std::vector<Entry> entries = read_entries(text, issues);
    auto issue = [issues](size_t line, std::string what) {
        if (issues) issues->push_back(Issue{line, std::move(what)});
    };
    // The header is handled in a pass of its own, since the second pass needs the rule's form
    // count wherever the header stands. A fuzzy header still counts.
    for (const Entry& entry : entries) {
        if (!entry.id.empty() || !entry.context.empty()) continue;
        auto rule_text = header_field(entry.forms.front(), "Plural-Forms");
        if (!rule_text) continue;
        std::string error;
        auto rule = PluralRule::parse(*rule_text, &error);
        if (rule) {
            table._plural = std::move(*rule);
        } else {
            issue(entry.line, fmt::format("Plural-Forms: {}; English plurals are used", error));
        }
    }
    for (const Entry& entry : entries) {
        if (entry.fuzzy || entry.id.empty()) continue;
        // Untranslated entries are normal in a PO file, so they are skipped without an issue.
        if (std::all_of(entry.forms.begin(), entry.forms.end(), [](const std::string& f) { return f.empty(); })) {
            continue;
        }
        if (entry.has_plural && entry.forms.size() != table._plural.form_count()) {
            issue(entry.line, fmt::format("{} plural forms where the header has {}; left out", entry.forms.size(),
                                          table._plural.form_count()));
            continue;
        }
        std::vector<std::string> english = placeholders(entry.id);
        if (entry.has_plural) {
            auto more = placeholders(entry.plural_id);
            std::vector<std::string> both;
            // Keeps the larger count of each token: {n} once in the singular and twice in the
            // plural allows it twice. "One card" with "{n} cards" thus lets any form use {n}.
            std::set_union(english.begin(), english.end(), more.begin(), more.end(), std::back_inserter(both));
            english = std::move(both);
        }
        bool fits = true;
        for (const std::string& form : entry.forms) {
            const std::vector<std::string> own = placeholders(form);
            for (const std::string& token : own) {
                // Only surplus is refused: a form may leave a placeholder out, but "{a} {a}"
                // against one {a} in English is 2 > 1 and drops the whole entry.
                if (count_of(own, token) > count_of(english, token)) {
                    issue(entry.line, fmt::format("placeholder {} is not in the English text; left out", token));
                    fits = false;
                    break;
                }
            }
            if (!fits) break;
        }
        if (!fits) continue;
        if (entry.has_plural) {
            table.set_plural(entry.id, entry.forms, entry.context);
        } else {
            table.set(entry.id, entry.forms.front(), entry.context);
        }
    }
    return table;
}

}  // namespace game
