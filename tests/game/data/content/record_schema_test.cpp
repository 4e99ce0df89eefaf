// The key table reader: every kind of key, its errors and their paths.
#include "game/data/content/record_schema.h"

#include <gtest/gtest.h>

#include "game/data/avatar_data.h"
#include "game/data/frame_data.h"
#include "game/data/tooltip_link_target.h"

namespace game {
namespace {

// Feeds small JSON texts through a record schema and compares the filled struct, the exact error
// texts and the described defaults. Probe and its schema are the centre: the fixture parses a
// text, reads it into a Probe and collects the pending references, which a test then resolves
// against an index as a second phase. Shape, Circle and Square form a family picked by the "class"
// key, and Bit supplies names that are combined into one integer. Messages are matched word for
// word, so rewording one in the reader means changing the expectations here.
enum Bit { ONE = 1, TWO = 2, FOUR = 4 };
constexpr std::array<EnumMember<Bit>, 3> BIT_MEMBERS{{{"ONE", ONE}, {"TWO", TWO}, {"FOUR", FOUR}}};
// The unnamed parameter carries no value and serves to pick this overload for Bit. The returned
// span points into the constant table, which lives as long as the program.
std::span<const EnumMember<Bit>> enum_members(Bit) {
    return BIT_MEMBERS;
}

struct Inner {
    int amount = 1;
    // Stays null after reading, even when the key is given, and is filled when the pending
    // references are resolved.
    std::shared_ptr<const TooltipLinkTarget> link;
};

struct Shape {
    // Makes the family polymorphic, which the cast from Shape to Circle in the reading test
    // depends on.
    virtual ~Shape() = default;
    int size = 1;
};
struct Circle : Shape {
    int radius = 2;
};
// Adds no field of its own, so "radius", valid for a circle, is an unknown key here.
struct Square : Shape {};

// Defaults such as 3, 1.5 and "x" differ from what zeroing would leave, so a reader that clears
// omitted keys is caught. The tests also expect some of these values from describe(), so a change
// here has to be repeated there.
struct Probe {
    bool flag = false;
    int count = 3;
    double factor = 1.5;
    std::string label = "x";
    std::vector<std::string> lines;
    AvatarData::Type avatar = AvatarData::DEFAULT;
    std::vector<FrameData::Type> frames;
    // Holds the named bits combined, so it is a plain integer and not a Bit: ONE with FOUR gives
    // 5, which is no member of the enum.
    int bits = 0;
    std::string icon;
    std::optional<Inner> inner;
    std::vector<std::shared_ptr<const Inner>> inners;
    std::shared_ptr<const Shape> shape;
    std::vector<std::shared_ptr<const TooltipLinkTarget>> links;
};

// The table is built on the first call and then kept, so the returned reference stays valid. The
// probe's table takes this function itself, not its result.
const RecordSchema<Inner>& inner_schema() {
    static const RecordSchema<Inner> s = RecordSchema<Inner>("Inner")
                                             .integer("amount", &Inner::amount, {1, 10}, KeyNeed::REQUIRED)
                                             .reference<TooltipLinkTarget>("link", &Inner::link, "tooltip link");
    return s;
}
const RecordSchema<Shape>& shape_schema() {
    static const RecordSchema<Shape> s = RecordSchema<Shape>("Shape").integer("size", &Shape::size, {0, 5});
    return s;
}
// Including the shape's table puts its keys before the circle's own, an order the describe test
// relies on.
const RecordSchema<Circle>& circle_schema() {
    static const RecordSchema<Circle> s =
        RecordSchema<Circle>("Circle").include(shape_schema()).integer("radius", &Circle::radius);
    return s;
}
// Its keys all come from the shape's table, but errors name the record "Square", not "Shape".
const RecordSchema<Square>& square_schema() {
    static const RecordSchema<Square> s = RecordSchema<Square>("Square").include(shape_schema());
    return s;
}
const RecordSchema<Probe>& probe_schema() {
    // The order of the keys matters to the tests: errors are expected in this order, and the
    // describe test picks keys by index, such as 1 for "count" and 5 for "avatar". A key inserted
    // in the middle shifts those.
    static const RecordSchema<Probe> s = RecordSchema<Probe>("Probe")
                                             .boolean("flag", &Probe::flag)
                                             .integer("count", &Probe::count, {0, 9}, KeyNeed::REQUIRED)
                                             .real("factor", &Probe::factor, {0.0, 10.0})
                                             .text("label", &Probe::label)
                                             .texts("lines", &Probe::lines, {0, 2})
                                             .member("avatar", &Probe::avatar)
                                             .members("frames", &Probe::frames)
                                             .flags<Bit>("bits", &Probe::bits)
                                             .asset("icon", &Probe::icon)
                                             .record("inner", &Probe::inner, inner_schema)
                                             .records("inners", &Probe::inners, inner_schema)
                                             .object("shape", &Probe::shape)
                                             .references<TooltipLinkTarget>("links", &Probe::links, "tooltip link")
                                             .check([](const Probe& p, const ContentReader& r) {
                                                 // A rule across two keys, so its error carries the
                                                 // file but no key path. It stays quiet when "count"
                                                 // is missing, because the default of 3 is still in
                                                 // place.
                                                 if (p.flag && p.count == 0) r.error("a flagged probe needs a count");
                                             });
    return s;
}

class RecordSchemaTest : public ::testing::Test {
protected:
    // The registered names are the values that the "class" key accepts, which is why "Triangle" is
    // reported as unknown. GoogleTest makes a new fixture per test, so the registration is
    // repeated with a new registry each time.
    RecordSchemaTest() {
        classes.family<Shape>().add<Circle>("Circle", circle_schema);
        classes.family<Shape>().add<Square>("Square", square_schema);
    }

    // Reads the text as a probe from "probes/p.json"; the issues as texts.
    std::vector<std::string> read(const std::string& text, Probe& out) {
        // Both lists are emptied first because one test calls this in a loop; otherwise the errors
        // of earlier cases would show up in later ones.
        issues = ContentIssues();
        references.clear();
        // Malformed JSON throws here and fails the test outright, so the texts must parse and be
        // wrong just in their content. The value is kept in the fixture and remains until the next
        // call.
        json = nlohmann::json::parse(text);
        ContentReader::Context context{issues, &classes, &references};
        ok = probe_schema().read(ContentReader(json, "probes/p.json", context), out);
        std::vector<std::string> texts;
        for (const auto& i : issues.all()) texts.push_back(i.text());
        return texts;
    }

    ContentClasses classes;
    ContentIssues issues;
    // Resolving these writes into the Probe that was read, so that Probe must still be alive and
    // in the same place at that time.
    std::vector<PendingReference> references;
    nlohmann::json json;
    bool ok = false;
};

TEST_F(RecordSchemaTest, ReadsEveryKindOfKeyAndKeepsDefaultsForOmittedOnes) {
    Probe p;
    // The text leaves out "flag", "label" and "links" on purpose of the check for defaults, and
    // gives "factor" as the integer 2, which a real key accepts.
    auto errors = read(R"({"count": 4, "factor": 2, "lines": ["a", "b"], "avatar": "LIZARD", "frames": ["GOLD", "NONE"],
                           "bits": ["ONE", "FOUR"], "icon": "sprites/x.png", "inner": {"amount": 2},
                           "inners": [{"amount": 3}, {"amount": 4}], "shape": {"class": "Circle", "size": 5, "radius": 7}})",
                       p);
    ASSERT_TRUE(ok) << ::testing::PrintToString(errors);
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.count, 4);
    EXPECT_DOUBLE_EQ(p.factor, 2.0);
    EXPECT_EQ(p.label, "x");
    EXPECT_EQ(p.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(p.avatar, AvatarData::LIZARD);
    EXPECT_EQ(p.frames, (std::vector<FrameData::Type>{FrameData::GOLD, FrameData::NONE}));
    // ONE is 1 and FOUR is 4, so the two names combine to 5.
    EXPECT_EQ(p.bits, 5);
    EXPECT_EQ(p.icon, "sprites/x.png");
    ASSERT_TRUE(p.inner.has_value());
    EXPECT_EQ(p.inner->amount, 2);
    ASSERT_EQ(p.inners.size(), 2u);
    EXPECT_EQ(p.inners[1]->amount, 4);
    // The cast succeeds just when the "class" key really produced a Circle; the size then shows
    // that keys of the included table are read into the same object.
    auto circle = std::dynamic_pointer_cast<const Circle>(p.shape);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->size, 5);
    EXPECT_EQ(circle->radius, 7);
}

TEST_F(RecordSchemaTest, EveryErrorNamesTheFileAndThePathInside) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds one mistake. A missing key is reported at the record that lacks it, a bad
    // value at the key's own path, and list positions count from 0, as in "inners[1].amount". The
    // count 18446744073709551615 is the largest unsigned 64-bit number: it must be reported
    // unchanged, not wrapped to -1 or cut down to an int. Likewise 1.5 is refused rather than
    // rounded.
    const Case cases[] = {
        {R"({"count": 1, "avatar": "ROBOT"})", R"(probes/p.json: avatar: unknown member "ROBOT")"},
        {R"({"count": 1, "frames": ["GOLD", 3]})", "probes/p.json: frames[1]: expected a member name, got an integer"},
        {R"({"count": "1"})", "probes/p.json: count: expected an integer, got a text"},
        {R"({"count": 1.5})", "probes/p.json: count: expected an integer, got a real number"},
        {R"({"count": 12})", "probes/p.json: count: value 12 out of range 0..9"},
        {R"({"count": 18446744073709551615})", "probes/p.json: count: value 18446744073709551615 out of range 0..9"},
        {R"({"flag": true})", R"(probes/p.json: missing required key "count")"},
        {R"({"count": null})", "probes/p.json: count: must not be null"},
        {R"({"count": 1, "colour": 2})", R"(probes/p.json: colour: unknown key "colour" in Probe)"},
        {R"({"count": 1, "flag": 1})", "probes/p.json: flag: expected a boolean, got an integer"},
        {R"({"count": 1, "factor": 11})", "probes/p.json: factor: value 11 out of range 0..10"},
        {R"({"count": 1, "lines": ["a", "b", "c"]})", "probes/p.json: lines: list of 3 entries, expected length 0..2"},
        {R"({"count": 1, "lines": "a"})", "probes/p.json: lines: expected a list, got a text"},
        {R"({"count": 1, "icon": "../secret.png"})",
         R"(probes/p.json: icon: asset path "../secret.png" must not hold empty, "." or ".." parts)"},
        {R"({"count": 1, "icon": "/etc/passwd"})",
         R"(probes/p.json: icon: asset path "/etc/passwd" must be relative to assets/)"},
        {R"({"count": 1, "inner": {}})", R"(probes/p.json: inner: missing required key "amount")"},
        {R"({"count": 1, "inners": [{"amount": 1}, {"amount": 0}]})",
         "probes/p.json: inners[1].amount: value 0 out of range 1..10"},
        {R"({"count": 1, "shape": {"size": 1}})", R"(probes/p.json: shape: missing required key "class")"},
        {R"({"count": 1, "shape": {"class": "Triangle"}})", R"(probes/p.json: shape.class: unknown class "Triangle")"},
        {R"({"count": 1, "shape": {"class": "Square", "radius": 1}})",
         R"(probes/p.json: shape.radius: unknown key "radius" in Square)"},
        {R"({"count": 1, "bits": ["ONE", "EIGHT"]})", R"(probes/p.json: bits[1]: unknown member "EIGHT")"},
        {R"({"count": 0, "flag": true})", "probes/p.json: a flagged probe needs a count"},
        {R"([1, 2])", "probes/p.json: expected an object, got a list"},
    };
    for (const auto& c : cases) {
        // A new Probe per case keeps values of an earlier text from influencing the next, for
        // instance a flag left on.
        Probe p;
        auto errors = read(c.text, p);
        EXPECT_FALSE(ok) << c.text;
        // Compares the whole list, so a second message that merely follows from the first also
        // fails. A count of 12 must give the range error alone.
        EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.text;
    }
}

TEST_F(RecordSchemaTest, ReportsEveryProblemOfAFileNotOnlyTheFirst) {
    Probe p;
    // Three wrong keys plus the absent "count" make four messages, which shows that reading goes
    // on after an error.
    auto errors = read(R"({"avatar": "ROBOT", "label": 3, "extra": true})", p);
    EXPECT_FALSE(ok);
    // Unknown keys first, then the keys in the order of the table.
    EXPECT_EQ(errors, (std::vector<std::string>{R"(probes/p.json: extra: unknown key "extra" in Probe)",
                                                R"(probes/p.json: missing required key "count")",
                                                "probes/p.json: label: expected a text, got an integer",
                                                R"(probes/p.json: avatar: unknown member "ROBOT")"}));
}

TEST_F(RecordSchemaTest, ReferencesWaitForTheSecondPhaseAndNameTheirPath) {
    Probe p;
    auto errors = read(R"({"count": 1, "inner": {"amount": 1, "link": "Armor"}, "links": ["Armor", "Poison"]})", p);
    // Reading succeeds although "Poison" is never defined, because names are not looked up in this
    // phase.
    ASSERT_TRUE(ok) << ::testing::PrintToString(errors);
    // One reference comes from the nested record and two from the list.
    ASSERT_EQ(references.size(), 3u);
    EXPECT_EQ(p.inner->link, nullptr);

    ContentIndex index;
    auto armor = std::make_shared<TooltipLinkTarget>();
    armor->title = "Armor";
    // The entry is filed under its type and name, the same pair a reference asks for.
    index.add<TooltipLinkTarget>("Armor", armor);
    std::vector<std::string> problems;
    for (const auto& ref : references) {
        // An empty result means the target was found and stored; otherwise it holds the message,
        // and the file and path kept in the reference say where the name was written.
        if (auto problem = ref.resolve(index)) problems.push_back(ref.file + ": " + ref.path + ": " + *problem);
    }
    // Compares pointers, so the record must share the indexed object and not hold a copy of it.
    EXPECT_EQ(p.inner->link, armor);
    // The first entry keeps its place in the list even though the second one fails to resolve.
    EXPECT_EQ(p.links[0], armor);
    EXPECT_EQ(problems, std::vector<std::string>{
                            R"(probes/p.json: links[1]: unresolved reference "Poison": no tooltip link of that name)"});
}

TEST_F(RecordSchemaTest, DescribesEveryKeyWithTheRecordsOwnDefault) {
    auto keys = probe_schema().describe();
    ASSERT_EQ(keys.size(), probe_schema().keys().size());
    // Index 1, since "flag" comes first in the table.
    EXPECT_EQ(keys[1].name, "count");
    EXPECT_EQ(keys[1].default_value, "3");
    EXPECT_EQ(keys[1].range, "0..9");
    EXPECT_TRUE(keys[1].required);
    // Text defaults are described with their quotation marks, so the expected value is three
    // characters long.
    EXPECT_EQ(keys[3].default_value, "\"x\"");
    // An enum default is shown by its member name, not its number.
    EXPECT_EQ(keys[5].default_value, "DEFAULT");
    // The text lists the members in order, so adding or moving an avatar type means updating it.
    EXPECT_EQ(keys[5].type, "one of PLATFORM, DEFAULT, DOC, LIZARD, WIZARD, PIRATE, CAT_WITCH");
    auto circle = circle_schema().describe();
    // One key of its own and one included; the included one comes first.
    ASSERT_EQ(circle.size(), 2u);
    EXPECT_EQ(circle[0].name, "size");
    EXPECT_EQ(circle[1].name, "radius");
}

}  // namespace
}  // namespace game
