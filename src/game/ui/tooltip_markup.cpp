/*
 * Turns tooltip mark-up into styled runs, links and a minimum width. The parse step translates the
 * text and puts the caller's values in, then hands it to a scanner that walks it once from left to
 * right, switching style on tags and adding a run for each text or icon. Outside values travel as
 * numbered marks and are put back only when plain text is written, so their content is never read
 * as tags. Malformed tags do not stop the parse: they are recorded as issues and shown as text.
 * Results are appended, so one tooltip can be built from several calls.
 */
#include "game/ui/tooltip_markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/log.h"

namespace game {

namespace {

// Marks where an outside value goes: "\x1e" index "\x1f". Both bytes are removed from
// the mark-up first, so only our own insertions carry them.
constexpr char OUTSIDE_START = '\x1e';
constexpr char OUTSIDE_END = '\x1f';

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Replaces from left to right and resumes after the inserted value. Without that step a value
// containing its own key, such as "{x}" replaced by "{x}1", would match again forever. An empty
// key is refused because it matches at every position.
void replace_all(std::string& text, std::string_view key, std::string_view value) {
    if (key.empty()) return;
    size_t at = 0;
    while ((at = text.find(key, at)) != std::string::npos) {
        text.replace(at, key.size(), value);
        at += value.size();
    }
}

// Holds the style that is current at the read position and copies it into each text run it adds.
// It keeps references to the environment, the output and the outside values, so all three must
// outlive it; parse() keeps them alive for the whole call.
class Scanner {
public:
    Scanner(const TooltipMarkup::Environment& env, TooltipText& out, const std::vector<std::string>& outside)
        : _env(env), _out(out), _outside(outside) {
        // Starts from the text already in the output, so the digit check before a link icon also
        // sees text added by an earlier call.
        _plain = out.plain_text();
    }

    // Running width as if everything stood on one line. The caller sets it before run() and reads
    // it afterwards.
    float width = 0;

    // Splits the text at braces: what lies between tags goes to plain(), what lies inside to
    // tag(). "Hit {b}hard{/b}" gives the text "Hit ", the tag "b", the text "hard" and the tag
    // "/b".
    void run(const std::string& text) {
        size_t i = 0;
        while (i < text.size()) {
            size_t open = text.find('{', i);
            if (open == std::string::npos) break;
            plain(std::string_view(text).substr(i, open - i));
            size_t close = text.find('}', open + 1);
            // With no closing brace left, the remainder is shown as text, including its opening
            // brace, and scanning ends. The text before the brace has already been added.
            if (close == std::string::npos) {
                issue("a \"{\" without a closing \"}\"");
                literal(std::string_view(text).substr(open));
                return;
            }
            std::string_view inner = std::string_view(text).substr(open + 1, close - open - 1);
            if (inner.empty()) {
                issue("an empty tag");
                literal("{}");
            } else {
                tag(inner);
            }
            i = close + 1;
        }
        if (i < text.size()) plain(std::string_view(text).substr(i));
    }

private:
    // Text between tags, measured in the bold or normal font, with outside values put in.
    void plain(std::string_view text) {
        if (text.empty()) return;
        size_t i = 0;
        while (i < text.size()) {
            size_t mark = text.find(OUTSIDE_START, i);
            std::string_view before = text.substr(i, mark == std::string_view::npos ? text.size() - i : mark - i);
            append_text(before, _width_bold);
            if (mark == std::string_view::npos) break;
            size_t end = text.find(OUTSIDE_END, mark);
            size_t index = 0;
            std::from_chars(text.data() + mark + 1, text.data() + end, index);
            if (index < _outside.size()) append_text(_outside[index], _width_bold);
            i = end + 1;
        }
    }

    // Measures with the flag it is given but styles with _bold; the two can differ after an icon,
    // see close_all(). Without a measure the text is still added and the width stays as it was.
    void append_text(std::string_view text, bool measure_bold) {
        if (text.empty()) return;
        if (_env.measure) width += _env.measure->text_width(text, measure_bold);
        TooltipRun run;
        run.text = std::string(text);
        apply_style(run);
        push(std::move(run));
    }

    // Malformed mark-up shows as it was written.
    void literal(std::string_view text) { plain(text); }

    // The message is logged before it is moved into the output. It is passed to the log as an
    // argument, not as the format, because these messages contain braces themselves.
    void issue(std::string message) {
        engine::log::error("ui", "tooltip mark-up: {}", message);
        _out.issues.push_back(std::move(message));
    }

    void apply_style(TooltipRun& run) const {
        run.bold = _bold;
        run.color = _color;
        run.outline_size = _outline;
        run.link = _link;
    }

    // Joins neighbouring text of the same style into one run, so "a", an outside value and "b" in
    // one style end up as a single run. _plain grows by text only; icons leave no trace in it.
    void push(TooltipRun run) {
        if (run.kind == TooltipRun::Kind::TEXT) {
            _plain += run.text;
            if (!_out.runs.empty()) {
                auto& last = _out.runs.back();
                if (last.kind == TooltipRun::Kind::TEXT && last.same_style(run)) {
                    last.text += run.text;
                    return;
                }
            }
        }
        _out.runs.push_back(std::move(run));
    }

    // Returns the link's index in the output, which runs store to refer to it. Indices continue
    // over appended calls: with three links already present, the next one gets 3.
    int add_link(RichTextIcon::LinkData data, bool is_text) {
        _out.links.push_back(std::make_shared<RichTextIcon>(data, is_text));
        return static_cast<int>(_out.links.size()) - 1;
    }

    // Runs after each icon and each game value, so a style opened before one does not carry on
    // behind it. _width_bold is left alone: in "{b}a {cd:x} c" with a known hero, "c" is shown in
    // the normal font but measured in bold until "{/b}".
    void close_all() {
        _bold = false;
        _color.reset();
        _outline = 0;
        _link = -1;
    }

    // Expects a title that is already lower-cased, as the table's keys are. Gives null when there
    // is no table or no such title.
    const TooltipLinkTarget* find_target(std::string_view lower_title) const {
        if (!_env.titles) return nullptr;
        auto it = _env.titles->find(lower_title);
        return it == _env.titles->end() ? nullptr : it->second.get();
    }

    // The order of the branches decides what a name means. Style tags and the colon test come
    // before the title lookup, so a link target titled "b" or one with a colon in its title cannot
    // be reached from here. Game values come last and are asked only for names nothing else
    // claimed.
    void tag(std::string_view raw) {
        if (raw.find(OUTSIDE_START) != std::string_view::npos) {
            // Braces around an outside value stay text: the value never names a tag.
            plain("{");
            plain(raw);
            plain("}");
            return;
        }
        const std::string inner = TooltipMarkup::lower(raw);
        // Matching uses the lower-cased name, while issues and literal text keep the capitals of
        // the source.
        const std::string original = "{" + std::string(raw) + "}";
        if (inner == "b") {
            _bold = _width_bold = true;
        } else if (inner == "/b") {
            _bold = _width_bold = false;
        } else if (inner == "plvl") {
            const auto* target = find_target(TooltipMarkup::EFFECT_STRENGTH);
            if (!target) issue("no link target \"effect strength\"");
            // The text up to "/plvl" carries this link. Without the target the tag itself is
            // dropped and the text stays, unlinked.
            _link = target ? add_link(target, true) : -1;
        } else if (inner == "/plvl") {
            _link = -1;
        } else if (inner.find("/color") != std::string::npos) {
            _color.reset();
        } else if (size_t at = inner.find("color="); at != std::string::npos) {
            // Takes everything after "color=", which is 6 characters long: "color=#f80" passes
            // "#f80". An unknown colour leaves the current one in force.
            auto color = TooltipMarkup::parse_color(inner.substr(at + 6));
            if (!color) {
                issue("unknown colour in " + original);
                literal(original);
                return;
            }
            _color = color;
        } else if (inner.find("/outline_size") != std::string::npos) {
            _outline = 0;
        } else if (size_t at2 = inner.find("outline_size="); at2 != std::string::npos) {
            std::string_view value = std::string_view(inner).substr(at2 + 13);
            int size = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The whole rest must be one number of zero or more: "4" is accepted, while "4px",
            // "-1" and an empty value are refused.
            if (ec != std::errc() || end != value.data() + value.size() || size < 0) {
                issue("bad outline width in " + original);
                literal(original);
                return;
            }
            _outline = size;
        } else if (inner.find(':') != std::string::npos) {
            colon_tag(inner, original);
        } else if (const auto* target = find_target(inner)) {
            // Looks at the character before the last one, which is usually followed by a space:
            // after "gain 5 " it is "5", so a word joiner goes between the space and the icon to
            // hold the number and its icon together on one line.
            if (_plain.size() >= 2 && is_digit(_plain[_plain.size() - 2])) {
                TooltipRun joiner;
                joiner.text = std::string(TooltipMarkup::WORD_JOINER);
                apply_style(joiner);
                push(std::move(joiner));
            }
            TooltipRun run;
            run.kind = TooltipRun::Kind::LINK_ICON;
            run.icon = target->icon;
            run.link = add_link(target, false);
            push(std::move(run));
            // This width is a constant, so it counts even when there is no measure.
            width += TooltipMarkup::LINK_ICON_WIDTH;
            close_all();
        } else {
            // An unknown name is shown in braces, lower-cased, and raises no issue. The value
            // becomes text directly, so tags inside it are not interpreted, and it is measured in
            // the normal font even within bold text.
            std::optional<std::string> value = _env.game_value ? _env.game_value(inner) : std::nullopt;
            std::string shown = value ? *value : "{" + inner + "}";
            if (_env.measure) width += _env.measure->text_width(shown, false);
            TooltipRun run;
            run.text = std::move(shown);
            apply_style(run);
            push(std::move(run));
            close_all();
        }
    }

    // Splits at every colon and keeps empty parts: "cd:x:" has three parts, the last one empty,
    // which then fails as a level. The parts are views into `inner`, which the caller keeps alive.
    void colon_tag(const std::string& inner, const std::string& original) {
        std::vector<std::string_view> parts;
        std::string_view rest = inner;
        while (true) {
            size_t colon = rest.find(':');
            parts.push_back(rest.substr(0, colon));
            if (colon == std::string_view::npos) break;
            rest = rest.substr(colon + 1);
        }
        if (parts[0] == "cd" && (parts.size() == 2 || parts.size() == 3)) {
            std::string type(parts[1]);
            // The tag was lower-cased before it came here, so the type is raised again for the
            // lookup: "{cd:Abc:2}" asks for "ABC" at level 2.
            std::transform(type.begin(), type.end(), type.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            const CharacterData* hero = _env.find_hero ? _env.find_hero(type) : nullptr;
            int level = 1;
            bool level_ok = true;
            if (parts.size() == 3) {
                auto [end, ec] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), level);
                // Without a third part the level is 1. A given level must be a whole number from 1
                // to 3, so "0", "4" and "2x" all end in the issue below.
                level_ok = ec == std::errc() && end == parts[2].data() + parts[2].size() && level >= 1 && level <= 3;
            }
            if (!hero || !level_ok) {
                issue("no hero for " + original);
                literal(original);
                return;
            }
            TooltipRun run;
            run.kind = TooltipRun::Kind::HERO_ICON;
            run.hero = hero;
            run.level = level;
            run.link = add_link(hero, false);
            push(std::move(run));
            if (_env.measure) width += _env.measure->hero_icon_width(*hero, level);
            close_all();
            return;
        }
        if (parts[0] == "rarity" && parts.size() == 2) {
            std::string name(parts[1]);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (auto rarity = Rarity::from_member_name(name)) {
                TooltipRun run;
                run.kind = TooltipRun::Kind::RARITY_ICON;
                run.rarity = *rarity;
                run.link = add_link(*rarity, false);
                push(std::move(run));
                if (_env.measure) width += _env.measure->rarity_icon_width(*rarity);
                close_all();
                return;
            }
        }
        // Also reached by a rarity whose name is not known and by "cd" with more than three parts.
        issue("unknown tag " + original);
        literal(original);
    }

    const TooltipMarkup::Environment& _env;
    TooltipText& _out;
    const std::vector<std::string>& _outside;
    std::string _plain;  // the label's text so far
    bool _bold = false;
    bool _width_bold = false;  // bold for measuring: only the bold tags change it
    std::optional<engine::Color> _color;
    int _outline = 0;
    int _link = -1;
};

}  // namespace

// Works byte by byte. The cast to unsigned char is required because tolower is undefined for
// negative values other than EOF, which bytes of non-ASCII text can be.
std::string TooltipMarkup::lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Accepts a name from the table or "#" with 3, 6 or 8 hexadecimal digits, in either case. "ff0000"
// without the "#" gives nothing, as does "#ff00" with its four digits.
std::optional<engine::Color> TooltipMarkup::parse_color(std::string_view text) {
    static const std::map<std::string, engine::Color, std::less<>> NAMES = {
        {"white", engine::Color(1, 1, 1)},
        {"black", engine::Color(0, 0, 0)},
        {"red", engine::Color(1, 0, 0)},
        {"green", engine::Color(0, 0.5f, 0)},
        {"lime", engine::Color(0, 1, 0)},
        {"lime_green", engine::Color(0.196f, 0.804f, 0.196f)},
        {"blue", engine::Color(0, 0, 1)},
        {"yellow", engine::Color(1, 1, 0)},
        {"orange", engine::Color(1, 0.647f, 0)},
        {"purple", engine::Color(0.627f, 0.125f, 0.941f)},
        {"gray", engine::Color(0.745f, 0.745f, 0.745f)},
        {"grey", engine::Color(0.745f, 0.745f, 0.745f)},
        {"gold", engine::Color(1, 0.843f, 0)},
        {"aqua", engine::Color(0, 1, 1)},
    };
    std::string name = lower(text);
    if (auto it = NAMES.find(name); it != NAMES.end()) return it->second;
    if (name.empty() || name[0] != '#') return std::nullopt;
    std::string_view hex = std::string_view(name).substr(1);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Every digit is checked here, before pair() and single() use them, since both would compute
    // with the -1 of a bad digit.
    for (char c : hex) {
        if (digit(c) < 0) return std::nullopt;
    }
    auto pair = [&](size_t i) { return static_cast<uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])); };
    // Multiplying by 17 doubles the digit: "f" gives 255 like "ff", and "8" gives 136 like "88".
    // So "#f80" equals "#ff8800".
    auto single = [&](size_t i) { return static_cast<uint8_t>(digit(hex[i]) * 17); };
    switch (hex.size()) {
        case 3: return engine::Color::from_rgba8(single(0), single(1), single(2));
        case 6: return engine::Color::from_rgba8(pair(0), pair(2), pair(4));
        case 8: return engine::Color::from_rgba8(pair(0), pair(2), pair(4), pair(6));
        default: return std::nullopt;
    }
}

TooltipMarkup::TitleTable TooltipMarkup::make_title_table(
    const std::vector<std::shared_ptr<const TooltipLinkTarget>>& targets) {
    TitleTable table;
    for (const auto& target : targets) {
        // Null targets are left out, so a title found in this table leads to a target whose icon
        // can be read.
        if (target) table[lower(target->title)] = target;
    }
    return table;
}

// The steps depend on their order: translation sees the placeholders still unfilled, the mark
// bytes are removed before marks are added, and values go in before the scan. min_width is
// overwritten rather than raised, so earlier content counts only through `start_width`.
TooltipText TooltipMarkup::parse(const Environment& env, std::string_view markup, TooltipText into, float start_width,
                                 const TooltipValues& values) {
    std::string text = env.translate ? env.translate(markup) : std::string(markup);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == OUTSIDE_START || c == OUTSIDE_END; }),
               text.end());
    std::vector<std::string> outside;
    for (const auto& [key, value] : values) {
        std::string placeholder = "{" + key + "}";
        if (value.is_outside) {
            // The number is the value's position in `outside`. A mark contains no brace or
            // bracket, so neither the bracket replacement nor the scanner's search for tags can
            // split it.
            std::string mark = OUTSIDE_START + std::to_string(outside.size()) + OUTSIDE_END;
            outside.push_back(value.text);
            replace_all(text, placeholder, mark);
        } else {
            // Inserted as mark-up: with the value "b" for "kind", "{{kind}}" becomes "{b}" and
            // starts bold text. It may also contain the placeholder of a value handled later,
            // which is then filled in too.
            replace_all(text, placeholder, value.text);
        }
    }
    // Square brackets work as tag braces from here on. As this follows the placeholders, "[key]"
    // is not filled from the values but read as a tag, and brackets within outside values stay as
    // they are.
    std::replace(text.begin(), text.end(), '[', '{');
    std::replace(text.begin(), text.end(), ']', '}');

    Scanner scanner(env, into, outside);
    scanner.width = start_width;
    scanner.run(text);
    into.min_width = std::min(scanner.width, MAX_TOOLTIP_SIZE);
    return into;
}

}  // namespace game
