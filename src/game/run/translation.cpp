#include "game/run/translation.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace game {

namespace {

constexpr char CONTEXT_GLUE = '\x04';

std::string_view trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// The text of one quoted PO string ("..." with C escapes); empty on bad text.
std::optional<std::string> unquote(std::string_view quoted) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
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

enum class Field { NONE, CONTEXT, ID, PLURAL_ID, STRING, OTHER_FORM };

struct Entry {
    std::optional<std::string> context;
    std::optional<std::string> id;
    std::optional<std::string> string;
    bool fuzzy = false;
    bool has_string() const { return string.has_value(); }
};

}  // namespace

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
    auto found = _entries.find(context.empty() ? message : std::string_view(key(message, context)));
    if (found == _entries.end()) return {};
    return found->second;
}

void Translation::set(std::string_view message, std::string translation, std::string_view context) {
    _entries[key(message, context)] = std::move(translation);
}

std::optional<Translation> Translation::parse_po(std::string_view text, std::string* error) {
    Translation table;
    Entry entry;
    bool next_fuzzy = false;
    Field field = Field::NONE;

    auto finish = [&] {
        if (entry.id && entry.string && !entry.fuzzy && !entry.id->empty() && !entry.string->empty()) {
            table.set(*entry.id, std::move(*entry.string), entry.context.value_or(std::string()));
        }
        entry = Entry{};
        field = Field::NONE;
    };
    auto fail = [error](size_t line, std::string_view what) -> std::optional<Translation> {
        if (error) *error = fmt::format("line {}: {}", line, what);
        return std::nullopt;
    };

    size_t line_number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(start, end - start));
        start = end + 1;
        ++line_number;
        if (line_number == 1 && line.starts_with("\xEF\xBB\xBF")) line = trim(line.substr(3));

        if (line.empty()) {
            if (entry.has_string()) finish();
            continue;
        }
        if (line.front() == '#') {
            // Obsolete entries ("#~") are comments too.
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
                if (entry.has_string()) finish();
                next_fuzzy = true;
            }
            continue;
        }
        if (line.front() == '"') {
            auto more = unquote(line);
            if (!more) return fail(line_number, "malformed string");
            switch (field) {
                case Field::CONTEXT: *entry.context += *more; break;
                case Field::ID: *entry.id += *more; break;
                case Field::STRING: *entry.string += *more; break;
                case Field::PLURAL_ID:
                case Field::OTHER_FORM: break;
                case Field::NONE: return fail(line_number, "string without a keyword");
            }
            continue;
        }

        size_t space = line.find_first_of(" \t");
        if (space == std::string_view::npos) return fail(line_number, "keyword without a string");
        std::string_view keyword = line.substr(0, space);
        auto value = unquote(trim(line.substr(space)));
        if (!value) return fail(line_number, "malformed string");

        if (keyword == "msgctxt" || (keyword == "msgid" && !entry.context)) {
            if (entry.has_string()) finish();
            if (entry.id) return fail(line_number, fmt::format("{} after msgid", keyword));
            if (keyword == "msgctxt" && entry.context) return fail(line_number, "second msgctxt");
        }
        if (keyword == "msgctxt") {
            entry.context = std::move(*value);
            entry.fuzzy = std::exchange(next_fuzzy, false);
            field = Field::CONTEXT;
        } else if (keyword == "msgid") {
            if (entry.id) return fail(line_number, "second msgid");
            if (!entry.context) entry.fuzzy = std::exchange(next_fuzzy, false);
            entry.id = std::move(*value);
            field = Field::ID;
        } else if (keyword == "msgid_plural") {
            if (!entry.id || entry.string) return fail(line_number, "msgid_plural out of place");
            field = Field::PLURAL_ID;
        } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
            if (!entry.id || entry.string) return fail(line_number, "msgstr without msgid");
            entry.string = std::move(*value);
            field = Field::STRING;
        } else if (keyword.starts_with("msgstr[")) {
            if (!entry.string) return fail(line_number, "plural form before msgstr[0]");
            field = Field::OTHER_FORM;
        } else {
            return fail(line_number, fmt::format("unknown keyword \"{}\"", keyword));
        }
    }
    if (entry.id && !entry.string) return fail(line_number, "msgid without msgstr at the end");
    finish();
    return table;
}

}  // namespace game
