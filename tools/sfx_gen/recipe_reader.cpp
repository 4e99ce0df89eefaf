/*
 * Turns JSON recipe text into checked structs that the synth and the sequencer can use without
 * testing them again. A Fields object wraps each JSON object, notes which keys were asked for, and
 * its done() rejects the rest, so done() has to come after the last read. Any failure in the
 * helpers throws RecipeError, which unwinds to read_sounds or read_songs, where it becomes one log
 * line and an empty result. Reading is therefore all or nothing: one bad entry discards the whole
 * file's recipes.
 */
#include "recipe_reader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/json_fields.h"
#include "sequencer.h"

namespace sfx {

namespace {

using nlohmann::json;

// Carries the finished message, path included, up to the two public readers. It does not leave
// them.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the keys of one JSON object, each once, and refuses any it was not asked for.
class Fields {
public:
    Fields(const json& object, std::string path) : _object(object), _path(std::move(path)) {
        if (!object.is_object()) fail(_path, "expected an object");
    }

    // Static, so that helpers which hold only a path can raise the same kind of error.
    [[noreturn]] static void fail(const std::string& path, const std::string& why) {
        throw RecipeError(path + ": " + why);
    }
    std::string at(const std::string& key) const { return _path + "." + key; }
    // Marks the key as known even when it is absent. That is harmless, because done() walks the
    // keys the object really has.
    bool has(const std::string& key) {
        _seen.insert(key);
        return _object.contains(key);
    }
    const json& get(const std::string& key) {
        _seen.insert(key);
        return _object.at(key);
    }

    // The range applies only to a value that is present; the fallback is returned unchecked.
    // Callers use this to give "none" a value outside the range: "to" falls back to 0 but accepts
    // 1 to 48000, so a slide is switched off by leaving the key out, and writing 0 is an error.
    double number(const std::string& key, double fallback, double min, double max) {
        if (!has(key)) return fallback;
        const json& v = get(key);
        if (!v.is_number()) fail(at(key), "expected a number");
        double d = v.get<double>();
        if (d < min || d > max) fail(at(key), "must be from " + fmt::format("{} to {}", min, max));
        return d;
    }
    int integer(const std::string& key, int fallback, int min, int max) {
        if (!has(key)) return fallback;
        const json& v = get(key);
        // A number written with a fraction, such as 4.0, counts as floating point in the JSON
        // library and is refused here.
        if (!v.is_number_integer()) fail(at(key), "expected a whole number");
        const auto i = engine::json_fields::integer(v, min, max);
        if (!i) fail(at(key), fmt::format("must be from {} to {}", min, max));
        return static_cast<int>(*i);
    }
    bool boolean(const std::string& key, bool fallback) {
        if (!has(key)) return fallback;
        if (!get(key).is_boolean()) fail(at(key), "expected true or false");
        return get(key).get<bool>();
    }
    // Unlike the numeric readers this one has no fallback, so a missing key is an error.
    std::string text(const std::string& key) {
        if (!has(key)) fail(at(key), "missing");
        if (!get(key).is_string()) fail(at(key), "expected a text");
        return get(key).get<std::string>();
    }
    // A plain name: lower-case letters, digits and underscores.
    std::string name(const std::string& key) {
        // The name becomes part of an output path, so slashes, dots and spaces must not get
        // through. An empty text is refused too.
        std::string s = text(key);
        bool ok = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (!ok) fail(at(key), "\"" + s + "\" is not a plain lower-case name");
        return s;
    }
    // A pair [a, b] of numbers, each within its range.
    std::pair<double, double> pair(const std::string& key, double max_a, double max_b) {
        // A missing pair gives two zeros, which the synth treats as the effect being off. The
        // lower bound is 0 for both numbers.
        if (!has(key)) return {0.0, 0.0};
        const json& v = get(key);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            fail(at(key), "expected two numbers");
        double a = v[0].get<double>(), b = v[1].get<double>();
        if (a < 0 || a > max_a || b < 0 || b > max_b)
            fail(at(key), fmt::format("must be within [{}, {}]", max_a, max_b));
        return {a, b};
    }
    // Call this once all keys have been read; a key read later would be reported as unknown.
    void done() const {
        for (const auto& [key, value] : _object.items())
            if (!_seen.contains(key)) fail(at(key), "unknown key");
    }

private:
    // A reference, not a copy: the parsed document has to outlive this object.
    const json& _object;
    std::string _path;
    std::set<std::string> _seen;
};

// Fills a layer from the keys of an object that may hold other keys as well. It does not call
// done() itself, because an instrument keeps its own settings in the same object as its layer; the
// caller does that.
Layer read_layer(Fields& f, const std::string& path) {
    Layer l;
    // The wave has to be known before "freq" is read, since the default frequency differs for
    // noise.
    if (f.has("wave")) {
        static const std::map<std::string, Layer::Shape> SHAPES = {{"square", Layer::SQUARE},
                                                                   {"saw", Layer::SAW},
                                                                   {"triangle", Layer::TRIANGLE},
                                                                   {"sine", Layer::SINE},
                                                                   {"noise", Layer::NOISE}};
        std::string w = f.text("wave");
        auto it = SHAPES.find(w);
        if (it == SHAPES.end()) Fields::fail(f.at("wave"), "unknown wave \"" + w + "\"");
        l.shape = it->second;
    }
    l.freq = f.number("freq", l.shape == Layer::NOISE ? 22050.0 : 440.0, 1.0, 48000.0);
    l.freq_to = f.number("to", 0.0, 1.0, 48000.0);
    l.duty = f.number("duty", 0.5, 0.02, 0.98);
    // The fallback of -1 lies outside the accepted range and marks a duty that does not slide.
    l.duty_to = f.number("duty_to", -1.0, 0.02, 0.98);
    l.attack = f.number("a", 0.0, 0.0, 10.0);
    l.decay = f.number("d", 0.1, 0.0, 10.0);
    l.sustain = f.number("s", 0.0, 0.0, 1.0);
    l.hold = f.number("h", 0.0, 0.0, 10.0);
    l.release = f.number("r", 0.0, 0.0, 10.0);
    // Decay defaults to 0.1 s, so this happens only when a recipe sets "d" to 0 and gives no
    // attack, hold or release. The synth divides by this length to get its progress through the
    // layer.
    if (l.length() <= 0.0) Fields::fail(path, "the envelope has no length");
    std::tie(l.vibrato_depth, l.vibrato_rate) = f.pair("vib", 24.0, 100.0);
    std::tie(l.tremolo_depth, l.tremolo_rate) = f.pair("trem", 1.0, 100.0);
    if (f.has("arp")) {
        const json& arp = f.get("arp");
        // An empty list is refused, so an empty arp in the layer can only mean that the key was
        // left out.
        if (!arp.is_array() || arp.empty()) Fields::fail(f.at("arp"), "expected a list of semitone steps");
        for (const json& step : arp) {
            if (!step.is_number() || std::fabs(step.get<double>()) > 48.0)
                Fields::fail(f.at("arp"), "steps must be numbers of at most 48 semitones");
            l.arp.push_back(step.get<double>());
        }
    }
    l.arp_step = f.number("arp_step", 0.05, 0.005, 10.0);
    l.arp_loop = f.boolean("arp_loop", false);
    std::tie(l.fm_ratio, l.fm_index) = f.pair("fm", 32.0, 50.0);
    l.lowpass = f.number("lp", 0.0, 20.0, 24000.0);
    l.lowpass_to = f.number("lp_to", 0.0, 20.0, 24000.0);
    // The slide is computed from the ratio of the two cutoffs, so it needs a start above 0.
    if (l.lowpass_to > 0.0 && l.lowpass <= 0.0) Fields::fail(f.at("lp_to"), "needs \"lp\"");
    l.resonance = f.number("q", 0.0, 0.0, 0.95);
    l.highpass = f.number("hp", 0.0, 1.0, 24000.0);
    l.gain = f.number("gain", 1.0, 0.0, 4.0);
    l.start = f.number("at", 0.0, 0.0, 30.0);
    l.repeat = f.integer("repeat", 1, 1, 64);
    l.every = f.number("every", 0.1, 0.0, 10.0);
    l.jitter = f.number("jitter", 0.0, 0.0, 10.0);
    l.repeat_pitch = f.number("repeat_pitch", 0.0, 0.0, 24.0);
    l.repeat_gain = f.number("repeat_gain", 1.0, 0.0, 2.0);
    return l;
}

// Rewraps the library's syntax error as a RecipeError, so the callers need a single catch.
json parse(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw RecipeError(file + ": not valid JSON: " + e.what());
    }
}

const json& list(Fields& f, const std::string& key) {
    const json& v = f.get(key);
    if (!v.is_array()) Fields::fail(f.at(key), "expected a list");
    return v;
}

// FNV-1a of the name: a recipe without a seed still gets its own fixed one.
uint64_t seed_of(const std::string& name) {
    uint64_t h = 14695981039346656037ull;
    // The cast keeps a negative char from spreading its sign over the upper bits. The product is
    // meant to overflow: unsigned arithmetic wraps modulo 2^64.
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

// Instrument settings and layer settings share one JSON object and one Fields, so a single done()
// at the end covers both.
Instrument read_instrument(const json& object, const std::string& path) {
    Fields f(object, path);
    Instrument instrument;
    instrument.fixed = f.boolean("fixed", false);
    std::tie(instrument.echo_delay, instrument.echo_feedback) = f.pair("echo", 2.0, 0.9);
    instrument.layer = read_layer(f, path);
    f.done();
    return instrument;
}

void read_instruments(const json& object, const std::string& path, std::map<std::string, Instrument>& out) {
    if (!object.is_object()) Fields::fail(path, "expected an object of instruments");
    // An entry replaces one of the same name as a whole. Keys are not merged, so a song that
    // redefines a shared instrument must repeat the settings it wants to keep.
    for (const auto& [name, value] : object.items()) out[name] = read_instrument(value, path + "." + name);
}

// Splits on any run of whitespace. A bar sign is dropped only when it stands alone: "C4 . | x -"
// gives four steps, while "C4|" stays one token and fails the later check.
std::vector<std::string> split_steps(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string t; in >> t;)
        if (t != "|") tokens.push_back(t);
    return tokens;
}

}  // namespace

std::optional<std::vector<SoundRecipe>> RecipeReader::read_sounds(const std::string& text, const std::string& file) {
    try {
        json root = parse(text, file);
        Fields top(root, file);
        const int rate = top.integer("rate", 22050, 8000, 96000);
        std::vector<SoundRecipe> recipes;
        std::set<std::string> names;
        const json& sounds = list(top, "sounds");
        // The top level is closed before the entries are read, so an unknown key there is reported
        // ahead of any fault inside a sound.
        top.done();
        for (size_t i = 0; i < sounds.size(); ++i) {
            const std::string path = fmt::format("{}: sounds[{}]", file, i);
            Fields f(sounds[i], path);
            SoundRecipe r;
            r.rate = rate;
            r.name = f.name("name");
            r.group = f.name("group");
            // Uniqueness is by group and name together, because that pair forms the output path.
            // The same name may appear in two groups.
            if (!names.insert(r.group + "/" + r.name).second)
                Fields::fail(f.at("name"), "\"" + r.name + "\" appears twice");
            r.seed = static_cast<uint64_t>(f.integer("seed", 0, 0, 1 << 30));
            // A written seed of 0 counts as no seed. The group is not hashed, so sounds of equal
            // name in different groups get the same derived seed.
            if (r.seed == 0) r.seed = seed_of(r.name);
            // The upper limit of -0.5 keeps the normalised peak a little below full scale.
            r.peak_db = f.number("peak", -3.0, -40.0, -0.5);
            r.loop = f.number("loop", 0.0, 0.0, 30.0);
            std::tie(r.echo_delay, r.echo_feedback) = f.pair("echo", 2.0, 0.9);
            const json& layers = list(f, "layers");
            if (layers.empty()) Fields::fail(f.at("layers"), "a sound needs at least one layer");
            for (size_t j = 0; j < layers.size(); ++j) {
                const std::string lpath = fmt::format("{}.layers[{}]", path, j);
                // Each layer is an object of its own here, so it gets its own Fields and its own
                // done().
                Fields lf(layers[j], lpath);
                r.layers.push_back(read_layer(lf, lpath));
                lf.done();
            }
            f.done();
            recipes.push_back(std::move(r));
        }
        return recipes;
    } catch (const RecipeError& e) {
        engine::log::error("sfx", "{}", e.what());
        return std::nullopt;
    }
}

std::optional<std::vector<Song>> RecipeReader::read_songs(const std::string& text, const std::string& file) {
    try {
        json root = parse(text, file);
        Fields top(root, file);
        const int rate = top.integer("rate", 22050, 8000, 96000);
        std::map<std::string, Instrument> shared;
        if (top.has("instruments")) read_instruments(top.get("instruments"), file + ": instruments", shared);
        const json& songs = list(top, "songs");
        top.done();
        std::vector<Song> out;
        for (size_t i = 0; i < songs.size(); ++i) {
            const std::string path = fmt::format("{}: songs[{}]", file, i);
            Fields f(songs[i], path);
            Song song;
            song.rate = rate;
            song.name = f.name("name");
            song.bpm = f.number("bpm", 120.0, 30.0, 300.0);
            song.steps_per_beat = f.integer("steps_per_beat", 4, 1, 16);
            song.seed = static_cast<uint64_t>(f.integer("seed", 0, 0, 1 << 30));
            if (song.seed == 0) song.seed = seed_of(song.name);
            song.peak_db = f.number("peak", -3.0, -40.0, -0.5);
            // Starts from a copy of the shared instruments, so a song's own definitions override
            // them for that song alone. This must precede the pattern checks, which look
            // instruments up by name.
            song.instruments = shared;
            if (f.has("instruments")) read_instruments(f.get("instruments"), f.at("instruments"), song.instruments);

            if (!f.has("patterns") || !f.get("patterns").is_object())
                Fields::fail(f.at("patterns"), "expected an object");
            for (const auto& [pattern_name, tracks] : f.get("patterns").items()) {
                const std::string ppath = f.at("patterns") + "." + pattern_name;
                // An empty pattern is refused because Sequencer::render takes a pattern's length
                // from its first track.
                if (!tracks.is_object() || tracks.empty()) Fields::fail(ppath, "expected an object of tracks");
                auto& pattern = song.patterns[pattern_name];
                // 0 until the first track sets the count that the others must match. If that track
                // has 16 steps, a later one with 15 fails.
                size_t steps = 0;
                for (const auto& [instrument, line] : tracks.items()) {
                    const std::string tpath = ppath + "." + instrument;
                    // The sequencer walks the instruments rather than the tracks, so a track with
                    // an unknown name would simply go unheard.
                    if (!song.instruments.contains(instrument)) Fields::fail(tpath, "no such instrument");
                    if (!line.is_string()) Fields::fail(tpath, "expected a line of steps");
                    auto tokens = split_steps(line.get<std::string>());
                    if (tokens.empty()) Fields::fail(tpath, "no steps");
                    if (steps != 0 && tokens.size() != steps)
                        Fields::fail(tpath, fmt::format("{} steps where the pattern's other tracks have {}",
                                                        tokens.size(), steps));
                    steps = tokens.size();
                    // Sequencer::render uses the parsed steps without testing them, and relies on
                    // every token having passed here.
                    for (size_t t = 0; t < tokens.size(); ++t)
                        if (auto why = Sequencer::check_token(tokens[t]); !why.empty())
                            Fields::fail(fmt::format("{}[{}]", tpath, t), why);
                    pattern[instrument] = std::move(tokens);
                }
            }
            const json& order = list(f, "order");
            if (order.empty()) Fields::fail(f.at("order"), "a song needs at least one pattern");
            for (const json& p : order) {
                // The sequencer looks these names up with at(), which throws on a missing one. A
                // pattern may be listed several times.
                if (!p.is_string() || !song.patterns.contains(p.get<std::string>()))
                    Fields::fail(f.at("order"), "names a pattern that does not exist: " + p.dump());
                song.order.push_back(p.get<std::string>());
            }
            f.done();
            out.push_back(std::move(song));
        }
        return out;
    } catch (const RecipeError& e) {
        engine::log::error("sfx", "{}", e.what());
        return std::nullopt;
    }
}

std::optional<std::string> RecipeReader::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log::error("sfx", "cannot open {}", path);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty string here, which then fails in parse() as invalid JSON.
    text << in.rdbuf();
    return text.str();
}

}  // namespace sfx
