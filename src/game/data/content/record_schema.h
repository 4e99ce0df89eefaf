/*
 * Turns a declared list of keys into a reader, a checker and a listing for one record type. Each
 * builder call stores a Key whose closures hold a member pointer, so the same entry can print the
 * default of a field and fill it from JSON. read() refuses unknown keys, runs the closures in
 * declared order and then the whole-record checks; problems go to the issue list of the reader's
 * context, and success is judged by whether that list grew. References are only queued while
 * reading and are set later through raw pointers to the fields, so a record must stay at its
 * address until then.
 */
#pragma once
// The key table of one kind of content record. Each key is declared once,
// with its name, type, range and whether it must be given; its default is the
// record's own default value. Reading a file, the checks and the listing of
// content_check all come from this table.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/json_fields.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_index.h"
#include "game/data/content/content_reader.h"
#include "game/data/content/enum_traits.h"
#include "game/data/content/key_description.h"

namespace game {

// Inclusive bounds of an integer or real key, or of the length of a list.
struct IntRange {
    // Both ends are inclusive, and the defaults allow any 64-bit value.
    int64_t min = std::numeric_limits<int64_t>::min();
    int64_t max = std::numeric_limits<int64_t>::max();
    bool contains(int64_t v) const { return v >= min && v <= max; }
    std::string text() const;
};
struct RealRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    // A NaN fails both comparisons and so counts as out of range, even with the default bounds.
    bool contains(double v) const { return v >= min && v <= max; }
    std::string text() const;
};

// An optional key that is missing leaves the field as the record's constructor set it; a required
// one must be present and not null.
enum class KeyNeed { OPTIONAL, REQUIRED };

// How a record field holds a nested record: a pointer, an optional or the
// record itself. emplace() puts a fresh default record in place and returns
// it; the loader reads straight into it, so references queued for the second
// phase keep pointing at the right field.
template <typename M>
struct RecordHolder {
    using Record = M;
    // The old value is replaced by a default one, so keys missing from a nested record take that
    // record's own defaults, not values the enclosing record had put there.
    static Record& emplace(M& field) {
        field = M{};
        return field;
    }
    static bool empty(const M&) { return false; }
};
template <typename R>
struct RecordHolder<std::shared_ptr<R>> {
    using Record = std::remove_const_t<R>;
    static Record& emplace(std::shared_ptr<R>& field) {
        auto fresh = std::make_shared<Record>();
        // The reference is taken before the pointer moves into the field: R may be const, and
        // through such a field the record could no longer be filled. Moving the pointer does not
        // move the record.
        Record& ref = *fresh;
        field = std::move(fresh);
        return ref;
    }
    static bool empty(const std::shared_ptr<R>& field) { return !field; }
};
template <typename R>
struct RecordHolder<std::optional<R>> {
    using Record = R;
    static Record& emplace(std::optional<R>& field) { return field.emplace(); }
    static bool empty(const std::optional<R>& field) { return !field.has_value(); }
};

// Checks a path to a file under assets/: relative, no "..", no backslash.
std::optional<std::string> check_asset_path(std::string_view path);

// The builder methods return *this for chaining. Finish the table before it is used: describe()
// and read() walk the keys as they are then, and include() copies what the base table holds at
// that moment.
template <typename T>
class RecordSchema {
public:
    // One entry of the table. `read` gets a reader placed on the key's value, not on the record,
    // and has no result: it reports failure through the reader. `default_text` is given a
    // default-constructed record by describe().
    struct Key {
        std::string name;
        std::string type;
        std::string range;
        bool required = false;
        std::function<std::string(const T&)> default_text;
        std::function<void(const ContentReader&, T&)> read;
    };
    // A test of the whole record once every key is read.
    using Check = std::function<void(const T&, const ContentReader&)>;

    explicit RecordSchema(std::string record_name) : _record_name(std::move(record_name)) {}

    const std::string& record_name() const { return _record_name; }
    const std::vector<Key>& keys() const { return _keys; }

    // Takes over the keys and checks of a base record's table.
    template <typename B>
    RecordSchema& include(const RecordSchema<B>& base) {
        // Being derived from B is what lets a T be handed to the base's closures as a B.
        static_assert(std::is_base_of_v<B, T>);
        for (const auto& k : base.keys()) {
            // The base's functions take a B, so each is wrapped in one that takes a T. The keys go
            // straight into the list; include the base before declaring further keys, so that
            // add() compares the new names with the inherited ones.
            _keys.push_back(Key{k.name, k.type, k.range, k.required, [f = k.default_text](const T& t) { return f(t); },
                                [f = k.read](const ContentReader& r, T& t) { f(r, t); }});
        }
        for (const auto& c : base.checks()) {
            _checks.push_back([c](const T& t, const ContentReader& r) { c(t, r); });
        }
        return *this;
    }

    RecordSchema& boolean(std::string name, bool T::*field, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "boolean", "", need,
            [field](const T& t) { return std::string(t.*field ? "true" : "false"); },
            [field](const ContentReader& r, T& t) {
                // A value of the wrong type is reported and the field keeps its default. The other
                // single-value keys below do the same.
                if (!r.value().is_boolean()) return r.expected("a boolean");
                t.*field = r.value().template get<bool>();
            });
    }

    template <typename I>
    RecordSchema& integer(std::string name, I T::*field, IntRange range = {}, KeyNeed need = KeyNeed::OPTIONAL) {
        static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
        range.min = std::max<int64_t>(range.min, std::numeric_limits<I>::min());
        // The maximum of an unsigned 64-bit type does not fit in int64_t, so there the upper bound
        // stays as given, at most the int64_t maximum.
        if constexpr (std::numeric_limits<I>::max() <= std::numeric_limits<int64_t>::max()) {
            range.max = std::min<int64_t>(range.max, static_cast<int64_t>(std::numeric_limits<I>::max()));
        }
        return add(
            std::move(name), "integer", range_text(range), need,
            [field](const T& t) { return std::to_string(t.*field); },
            [field, range](const ContentReader& r, T& t) {
                auto v = read_integer(r, range);
                if (v) t.*field = static_cast<I>(*v);
            });
    }

    RecordSchema& real(std::string name, double T::*field, RealRange range = {}, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "real number", range_text(range), need,
            [field](const T& t) { return fmt::format("{}", t.*field); },
            [field, range](const ContentReader& r, T& t) {
                // Whole numbers pass too: 3 is read as 3.0.
                if (!r.value().is_number()) return r.expected("a number");
                double v = r.value().template get<double>();
                if (!range.contains(v)) return r.error(fmt::format("value {} out of range {}", v, range.text()));
                t.*field = v;
            });
    }

    RecordSchema& text(std::string name, std::string T::*field, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "text", "", need, [field](const T& t) { return quoted(t.*field); },
            [field](const ContentReader& r, T& t) {
                if (!r.value().is_string()) return r.expected("a text");
                t.*field = r.value().template get<std::string>();
            });
    }

    // A non-empty text, such as a name that identifies the record.
    RecordSchema& name_text(std::string name, std::string T::*field, KeyNeed need = KeyNeed::REQUIRED) {
        return add(
            std::move(name), "text", "not empty", need, [field](const T& t) { return quoted(t.*field); },
            [field](const ContentReader& r, T& t) {
                if (!r.value().is_string()) return r.expected("a text");
                auto v = r.value().template get<std::string>();
                // The key being present is not enough, as "" would satisfy that; the text itself
                // is tested.
                if (v.empty()) return r.error("must not be empty");
                t.*field = std::move(v);
            });
    }

    RecordSchema& texts(std::string name, std::vector<std::string> T::*field,
                        IntRange count = {0, std::numeric_limits<int64_t>::max()}, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "list of texts", count_text(count), need,
            [field](const T& t) { return list_default(t.*field); },
            [field, count](const ContentReader& r, T& t) {
                if (!read_list_shape(r, count)) return;
                // Elements are gathered aside and moved in at the end, so a bad element leaves the
                // field's default list whole. Reading stops at the first bad one, and a list that
                // is given replaces the default instead of adding to it.
                std::vector<std::string> out;
                for (size_t i = 0; i < r.value().size(); ++i) {
                    auto e = r.element(i);
                    if (!e.value().is_string()) return e.expected("a text");
                    out.push_back(e.value().template get<std::string>());
                }
                t.*field = std::move(out);
            });
    }

    // A path under assets/ (pictures, sprite sets, sounds, scenes, materials).
    RecordSchema& asset(std::string name, std::string T::*field, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "asset path", "", need,
            [field](const T& t) { return (t.*field).empty() ? std::string("none") : quoted(t.*field); },
            [field](const ContentReader& r, T& t) {
                if (!r.value().is_string()) return r.expected("an asset path");
                auto v = r.value().template get<std::string>();
                if (auto problem = check_asset_path(v)) return r.error(*problem);
                t.*field = std::move(v);
            });
    }

    // One member of an enumeration, by name.
    template <typename E>
    RecordSchema& member(std::string name, E T::*field, KeyNeed need = KeyNeed::OPTIONAL) {
        // The member names are put into the type text here, when the key is declared, while
        // reading looks them up in the EnumTraits table each time.
        return add(
            std::move(name), describe_members<E>(), "", need,
            [field](const T& t) { return std::string(enum_name(EnumTraits<E>::members(), t.*field)); },
            [field](const ContentReader& r, T& t) {
                if (auto v = read_member<E>(r)) t.*field = *v;
            });
    }

    // A list of members of an enumeration, by name.
    template <typename E>
    RecordSchema& members(std::string name, std::vector<E> T::*field,
                          IntRange count = {0, std::numeric_limits<int64_t>::max()}, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "list, each " + describe_members<E>(), count_text(count), need,
            [field](const T& t) {
                std::string out;
                for (E e : t.*field)
                    out += (out.empty() ? "" : ", ") + std::string(enum_name(EnumTraits<E>::members(), e));
                return "[" + out + "]";
            },
            [field, count](const ContentReader& r, T& t) {
                if (!read_list_shape(r, count)) return;
                std::vector<E> out;
                for (size_t i = 0; i < r.value().size(); ++i) {
                    auto v = read_member<E>(r.element(i));
                    if (!v) return;
                    // Order and duplicates are kept: a name written twice gives two entries.
                    out.push_back(*v);
                }
                t.*field = std::move(out);
            });
    }

    // A set of flag members (each a bit value), written as a list of names.
    template <typename F, typename I>
    RecordSchema& flags(std::string name, I T::*field, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "list, each " + describe_members<F>(), "", need,
            [field](const T& t) {
                std::string out;
                for (const auto& m : EnumTraits<F>::members()) {
                    const auto bit = static_cast<int64_t>(m.value);
                    // A power of two has no bits in common with the number below it: 4 & 3 is 0,
                    // so 4 is a single flag, while 6 & 5 is 4, so 6 is a combination. A field of 5
                    // is thus written as the names of 1 and 4, without any combination that
                    // overlaps it.
                    const bool single = bit != 0 && (bit & (bit - 1)) == 0;  // named combinations aside
                    if (single && (static_cast<int64_t>(t.*field) & bit) != 0)
                        out += (out.empty() ? "" : ", ") + std::string(m.name);
                }
                return "[" + out + "]";
            },
            [field](const ContentReader& r, T& t) {
                if (!r.value().is_array()) return r.expected("a list of member names");
                int64_t bits = 0;
                for (size_t i = 0; i < r.value().size(); ++i) {
                    auto v = read_member<F>(r.element(i));
                    if (!v) return;
                    // Repeating a name, or naming a flag that a combination already covers,
                    // changes nothing. An empty list gives 0, which replaces the default flags.
                    bits |= static_cast<int64_t>(*v);
                }
                t.*field = static_cast<I>(bits);
            });
    }

    // A nested record read with its own table; null leaves the field empty.
    template <typename M>
    RecordSchema& record(std::string name, M T::*field,
                         const RecordSchema<typename RecordHolder<M>::Record>& (*schema)(),
                         KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "record", "", need,
            [field](const T& t) { return std::string(RecordHolder<M>::empty(t.*field) ? "none" : "default record"); },
            [field, schema](const ContentReader& r, T& t) {
                // Returning before emplace() leaves the field as the default record had it. For a
                // required key, read() has already refused null.
                if (r.value().is_null()) return;
                // The nested table is fetched through a function only when a value is read, not
                // when the key is declared, so a record type can hold records of its own kind
                // without its table needing itself while being built.
                schema().read(r, RecordHolder<M>::emplace(t.*field));
            });
    }

    // A list of nested records, each read with its own table.
    template <typename M>
    RecordSchema& records(std::string name, std::vector<M> T::*field,
                          const RecordSchema<typename RecordHolder<M>::Record>& (*schema)(),
                          IntRange count = {0, std::numeric_limits<int64_t>::max()}, KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "list of records", count_text(count), need,
            [field](const T& t) { return (t.*field).empty() ? std::string("[]") : std::string("[...]"); },
            [field, schema, count](const ContentReader& r, T& t) {
                if (!read_list_shape(r, count)) return;
                // Filled in place: the elements never move once read.
                auto& out = t.*field;
                out.clear();
                // Room for the whole list is reserved before the first element is read. Deferred
                // references keep pointers into elements stored by value, and a reallocation on
                // the way would leave them pointing at freed memory.
                out.reserve(r.value().size());
                for (size_t i = 0; i < r.value().size(); ++i) {
                    out.emplace_back();
                    // emplace_back() adds an empty holder and emplace() puts a default record in
                    // it for the nested table to fill. A failure ends the loop with the elements
                    // so far still in the field; the error count makes the enclosing read() return
                    // false.
                    if (!schema().read(r.element(i), RecordHolder<M>::emplace(out.back()))) return;
                }
            });
    }

    // A record of a family with subclasses, whose "class" names the class.
    template <typename P>
    RecordSchema& object(std::string name, P T::*field, KeyNeed need = KeyNeed::OPTIONAL) {
        using B = std::remove_const_t<typename P::element_type>;
        return add(
            std::move(name), "record with \"class\"", "", need,
            [field](const T& t) { return std::string(t.*field ? "default record" : "none"); },
            [field](const ContentReader& r, T& t) {
                if (r.value().is_null()) return;
                // A null result means that read_object() or the class's own reading did not give a
                // record, so the field is left alone.
                if (auto v = read_object<B>(r)) t.*field = std::move(v);
            });
    }

    // A list of records of a family with subclasses.
    template <typename P>
    RecordSchema& objects(std::string name, std::vector<P> T::*field,
                          IntRange count = {0, std::numeric_limits<int64_t>::max()}, KeyNeed need = KeyNeed::OPTIONAL) {
        using B = std::remove_const_t<typename P::element_type>;
        return add(
            std::move(name), "list of records with \"class\"", count_text(count), need,
            [field](const T& t) { return (t.*field).empty() ? std::string("[]") : std::string("[...]"); },
            [field, count](const ContentReader& r, T& t) {
                if (!read_list_shape(r, count)) return;
                // A separate list is fine here, unlike in records(): only the pointers move, while
                // the records they own, and the fields queued references point at, stay where they
                // are. A null element is refused, since read_object() wants an object.
                std::vector<P> out;
                for (size_t i = 0; i < r.value().size(); ++i) {
                    auto v = read_object<B>(r.element(i));
                    if (!v) return;
                    out.push_back(std::move(v));
                }
                t.*field = std::move(out);
            });
    }

    // A reference to another record by its identity, looked up once every
    // file is parsed. `what` names the kind in errors ("hero definition").
    template <typename R>
    RecordSchema& reference(std::string name, std::shared_ptr<const R> T::*field, std::string what,
                            std::function<std::string(std::string_view)> normalise = {},
                            KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "name of a " + what, "", need,
            [field](const T& t) { return std::string(t.*field ? "a record" : "none"); },
            [field, what, normalise](const ContentReader& r, T& t) {
                if (!r.value().is_string()) return r.expected("a name");
                std::string key = r.value().template get<std::string>();
                // `normalise` may be left empty, in which case the name is looked up as written.
                if (normalise) key = normalise(key);
                // Only the lookup is queued; the field is not set yet. read() can therefore
                // succeed for a name that later proves unresolved, and a check that runs at the
                // end of read() cannot rely on the referenced record.
                r.defer(resolver(&(t.*field), std::move(key), what));
            });
    }

    // A list of references to other records by identity; `check_name` may
    // refuse a name at once (an unknown member, say).
    template <typename R>
    RecordSchema& references(std::string name, std::vector<std::shared_ptr<const R>> T::*field, std::string what,
                             std::function<std::optional<std::string>(std::string_view)> check_name = {},
                             IntRange count = {0, std::numeric_limits<int64_t>::max()},
                             KeyNeed need = KeyNeed::OPTIONAL) {
        return add(
            std::move(name), "list of names of " + what + "s", count_text(count), need,
            [field](const T& t) { return (t.*field).empty() ? std::string("[]") : std::string("[...]"); },
            [field, what, check_name, count](const ContentReader& r, T& t) {
                if (!read_list_shape(r, count)) return;
                std::vector<std::string> names;
                for (size_t i = 0; i < r.value().size(); ++i) {
                    auto e = r.element(i);
                    if (!e.value().is_string()) return e.expected("a name");
                    names.push_back(e.value().template get<std::string>());
                    if (check_name) {
                        // The complaint is placed on the element, so it points at the bad name and
                        // not at the list.
                        if (auto problem = check_name(names.back())) return e.error(*problem);
                    }
                }
                (t.*field).assign(names.size(), nullptr);
                // The list got its final size just above, before any element's address is taken.
                // Resizing it before the queued lookups have run would leave their targets
                // dangling. Until then the entries are null, one for each name and in the same
                // order.
                for (size_t i = 0; i < names.size(); ++i) r.element(i).defer(resolver(&(t.*field)[i], names[i], what));
            });
    }

    // A key with its own reading code; `read` reports its own errors.
    RecordSchema& custom(std::string name, std::string type, std::string range, KeyNeed need,
                         std::function<std::string(const T&)> default_text,
                         std::function<void(const ContentReader&, T&)> read) {
        // Both functions must be callable: describe() calls `default_text` and read() calls `read`
        // without testing them, and an empty std::function throws when called.
        return add(std::move(name), std::move(type), std::move(range), need, std::move(default_text), std::move(read));
    }

    // Checks run in the order they were added, those taken over by include() at the point where it
    // was called.
    RecordSchema& check(Check c) {
        _checks.push_back(std::move(c));
        return *this;
    }
    const std::vector<Check>& checks() const { return _checks; }

    // Reads an object into `out`; false (with every error reported) when
    // anything is wrong. `with_class` allows the "class" key of a family.
    bool read(const ContentReader& reader, T& out, bool with_class = false) const {
        // The issue list is shared with whatever was read earlier, so only growth counts: with 2
        // issues before and 2 after, this record is good even though the list is not empty.
        const size_t errors_before = reader.context().issues.size();
        if (!reader.value().is_object()) {
            reader.expected("an object");
            return false;
        }
        for (const auto& item : reader.value().items()) {
            // The class name was already used to choose the table, so it is passed over here.
            // Without `with_class` it is an unknown key, unless the table declares it.
            if (with_class && item.key() == "class") continue;
            if (find_key(item.key()) == nullptr) reader.key(item.key()).error(unknown_key_text(item.key()));
        }
        // Keys are read in the order of the table, not of the file, and one failing does not stop
        // the next, so a single run reports the faults of several keys.
        for (const auto& k : _keys) {
            if (reader.value().contains(k.name)) {
                ContentReader value = reader.key(k.name);
                // Tested here because the readers of nested records take null as nothing to read
                // and would let it pass without an error.
                if (k.required && value.value().is_null()) {
                    value.error("must not be null");
                } else {
                    k.read(value, out);
                }
            } else if (k.required) {
                // There is no value to point at, so the error is placed on the record itself.
                reader.error(fmt::format("missing required key \"{}\"", k.name));
            }
        }
        // Checks see only a record whose keys were read without error, so they need not guard
        // against fields left at their default by a bad value.
        if (reader.context().issues.size() != errors_before) return false;
        for (const auto& c : _checks) c(out, reader);
        // Checks have no result either; an issue they report through the reader makes the count
        // differ.
        return reader.context().issues.size() == errors_before;
    }

    // The key table with the defaults of a default record.
    std::vector<KeyDescription> describe() const {
        // T has to be default-constructible, and the defaults listed are those its constructor
        // really sets.
        T defaults{};
        std::vector<KeyDescription> out;
        for (const auto& k : _keys)
            out.push_back(KeyDescription{k.name, k.type, k.default_text(defaults), k.range, k.required});
        return out;
    }

    // The pointer points into the key list and is good only until another key is added.
    const Key* find_key(std::string_view name) const {
        for (const auto& k : _keys) {
            if (k.name == name) return &k;
        }
        return nullptr;
    }

private:
    RecordSchema& add(std::string name, std::string type, std::string range, KeyNeed need,
                      std::function<std::string(const T&)> default_text,
                      std::function<void(const ContentReader&, T&)> read) {
        // The test has to come before the next statement, which moves the name away.
        ENGINE_ASSERT(find_key(name) == nullptr, "key declared twice");
        _keys.push_back(Key{std::move(name), std::move(type), std::move(range), need == KeyNeed::REQUIRED,
                            std::move(default_text), std::move(read)});
        return *this;
    }

    std::string unknown_key_text(const std::string& key) const {
        return fmt::format("unknown key \"{}\" in {}", key, _record_name);
    }

    // Dumping as JSON adds the quotes and escapes a file would need, so a text holding a quote
    // mark is listed with a backslash before it.
    static std::string quoted(const std::string& s) { return nlohmann::json(s).dump(); }
    static std::string range_text(const IntRange& r) { return r.text(); }
    static std::string range_text(const RealRange& r) { return r.text(); }
    static std::string count_text(const IntRange& r) {
        // A length cannot be below 0, so the default bounds say nothing and give an empty text
        // instead of "at least 0". Bounds of 1 and 3 give "length 1..3".
        if (r.min <= 0 && r.max == std::numeric_limits<int64_t>::max()) return {};
        std::string t = r.text();
        return t.empty() ? t : "length " + t;
    }
    static std::string list_default(const std::vector<std::string>& v) { return nlohmann::json(v).dump(); }

    static std::optional<int64_t> read_integer(const ContentReader& r, const IntRange& range) {
        const auto& v = r.value();
        // This goes by how the number is written: 2.0 is a real number in JSON and is refused,
        // though its value is whole.
        if (!v.is_number_integer()) {
            r.expected("an integer");
            return std::nullopt;
        }
        const auto x = engine::json_fields::integer(v);
        if (!x || !range.contains(*x)) {
            // The JSON number is quoted instead of x, which may hold no value at this point.
            r.error(fmt::format("value {} out of range {}", v.dump(), range.text()));
            return std::nullopt;
        }
        return x;
    }

    static bool read_list_shape(const ContentReader& r, const IntRange& count) {
        if (!r.value().is_array()) {
            r.expected("a list");
            return false;
        }
        // The length is tested before any element is looked at, so a list of the wrong length
        // gives this one error and none for its elements.
        if (!count.contains(static_cast<int64_t>(r.value().size()))) {
            r.error(fmt::format("list of {} entries, expected length {}", r.value().size(), count.text()));
            return false;
        }
        return true;
    }

    template <typename E>
    static std::optional<E> read_member(const ContentReader& r) {
        if (!r.value().is_string()) {
            r.expected("a member name");
            return std::nullopt;
        }
        auto name = r.value().template get<std::string>();
        // An unknown name is reported below and gives no value, which callers take as the sign to
        // leave the field alone or stop.
        auto v = enum_from_name(EnumTraits<E>::members(), std::string_view(name));
        if (!v) r.error(fmt::format("unknown member \"{}\"", name));
        return v;
    }

    // Sets *target to the record of kind R named `key`, or says why not.
    template <typename R>
    static auto resolver(std::shared_ptr<const R>* target, std::string key, std::string what) {
        // The closure outlives the reading of the file, so it owns the key and the kind, but holds
        // the target as a bare pointer that must still be valid when it is called. It returns
        // nothing on success and the error text otherwise, having set the target to null.
        return [target, key = std::move(key),
                what = std::move(what)](const ContentIndex& index) -> std::optional<std::string> {
            *target = index.find<R>(key);
            if (*target) return std::nullopt;
            return fmt::format("unresolved reference \"{}\": no {} of that name", key, what);
        };
    }

    template <typename B>
    static std::shared_ptr<B> read_object(const ContentReader& r) {
        if (!r.value().is_object()) {
            r.expected("an object");
            return nullptr;
        }
        auto it = r.value().find("class");
        if (it == r.value().end()) {
            r.error("missing required key \"class\"");
            return nullptr;
        }
        if (!it->is_string()) {
            r.key("class").expected("a class name");
            return nullptr;
        }
        auto name = it->template get<std::string>();
        // A reader without class registries, or a registry without this family, ends in the same
        // "unknown class" error as a misspelt name.
        const ClassRegistry<B>* family = r.classes() ? r.classes()->template find_family<B>() : nullptr;
        const auto* entry = family ? family->find(name) : nullptr;
        if (entry == nullptr) {
            r.key("class").error(fmt::format("unknown class \"{}\"", name));
            return nullptr;
        }
        // The reader passed on still stands on the whole object, its "class" key included; read()
        // accepts that key when `with_class` is set.
        return entry->make(r);
    }

    // Used in the unknown-key error to say which kind of record refused the key.
    std::string _record_name;
    // In order of declaration, which is also the order of reading and of the listing.
    std::vector<Key> _keys;
    std::vector<Check> _checks;
};

}  // namespace game
