/*
 * Paints one animation frame of a hero on a cell canvas, turning descriptor values into colours,
 * part names and positions. The paint entry point resolves the colour slots, picks the humanoid or
 * the shape route by body, then adds the glow and finishes the canvas into an image. Both routes
 * draw back to front, so the order of the drawing steps decides what covers what. Unknown names
 * are added to a shared error list and painting goes on, which lets one run report many problems.
 */
#include "hero_painter.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/core/random.h"

namespace art {

namespace {

// Body proportions in cells. Leg and torso heights stack up from the ground row, so changing
// either one moves the head, hat and hands as well.
struct Rig {
    int leg_h, torso_h, torso_w, leg_w, arm_w;
};

Rig rig_for(const std::string& body) {
    if (body == "small") return {3, 5, 8, 3, 2};
    if (body == "big") return {6, 9, 12, 4, 3};
    return {5, 7, 8, 3, 2};
}

bool is_humanoid(const std::string& body) {
    return body == "humanoid" || body == "small" || body == "big";
}

// Upper-case slot letters stand for the shaded tone of a slot. Other characters pass through
// unchanged, which keeps the '_' gap marker of the bones torso intact when its edge or bottom row
// is shaded.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Nearest-neighbour resize about the bottom centre, for squash and stretch.
PixelMap resized(const PixelMap& m, int w, int h) {
    PixelMap out(m.name(), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at cell centres keeps the source index inside the map: shrinking 10 columns
            // to 9, the last column reads (8 + 0.5) * 10 / 9 = 9.4, so column 9.
            int sx = static_cast<int>((x + 0.5) * m.width() / w);
            int sy = static_cast<int>((y + 0.5) * m.height() / h);
            out.put(x, y, m.at(sx, sy));
        }
    // The anchor keeps its distance from the bottom edge, so a squashed creature stays on the
    // ground: height 10 to 9 moves an anchor at row 9 to row 8.
    out.set_anchor(static_cast<int>(std::lround(m.anchor_x() * static_cast<double>(w) / m.width())),
                   m.anchor_y() - (m.height() - h));
    return out;
}

// Folds the name into a seed that is the same in every run, which std::hash does not promise. The
// unsigned cast makes bytes above 127 hash alike whether char is signed or not.
uint64_t name_seed(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

}  // namespace

// Offsets in cells for one humanoid frame. Positive x is towards the front, on the right, and a
// negative bob lifts the body. The defaults give the first standing frame.
struct HeroPainter::Pose {
    int bob = 0;        // upper body moves down by this
    int front_leg = 0;  // foot offset of the front leg
    int back_leg = 0;
    int front_hand = 0;  // hand swing
    int back_hand = 0;
};

const std::vector<AnimationInfo>& HeroPainter::animations() {
    // The frame counts must fit the motion tables in paint and paint_shape, which are indexed by
    // frame without a check: two entries for idle and four for run.
    static const std::vector<AnimationInfo> list = {{"idle", 2, 3, true}, {"run", 4, 10, true}};
    return list;
}

// Returns null after recording the error, so callers test the pointer and leave the part out.
const PixelMap* HeroPainter::part(const std::string& name, const HeroDescriptor& hero,
                                  std::vector<std::string>& errors) const {
    const PixelMap* p = _parts.find(name);
    if (!p) errors.push_back(hero.type_name + ": unknown part \"" + name + "\"");
    return p;
}

// Each slot letter is itself a descriptor key, so p=red recolours slot p at that level. Without
// the key, slot p takes the palette name default_p.
SlotColors HeroPainter::colors_for(const HeroDescriptor& hero, int level, std::vector<std::string>& errors) const {
    SlotColors colors;
    const std::string slots = "abcdfghjklmnopqsuvw";
    for (char s : slots) {
        std::string key(1, s);
        std::string fallback = "default_" + key;
        // Trim follows the level by default, trim_1 to trim_3, so a hero's trim can change with
        // its level without any descriptor entry.
        if (s == 'g') fallback = "trim_" + std::to_string(level);
        std::string name = hero.get_or(key, level, fallback);
        auto c = _palette.resolve(name);
        if (!c) {
            errors.push_back(hero.type_name + ": unknown colour \"" + name + "\" for slot " + key);
            // Magenta fills the slot so that painting can continue and the bad colour stands out.
            c = engine::Color8{255, 0, 255, 255};
        }
        colors.set(s, *c);
    }
    return colors;
}

// Items read "name" or "name:dx/dy", with the offset in cells from the given origin: cape:-1/2
// draws one cell left and two down. The slash is needed because commas already separate the items.
// A number that cannot be read leaves its offset at 0.
void HeroPainter::draw_attached(Canvas& c, const HeroDescriptor& hero, int level, const std::string& key, int ox,
                                int oy, const SlotColors& colors, std::vector<std::string>& errors, bool behind) const {
    for (const auto& item : hero.get_list(key, level)) {
        std::string name = item;
        int dx = 0, dy = 0;
        if (auto colon = item.find(':'); colon != std::string::npos) {
            name = item.substr(0, colon);
            std::sscanf(item.c_str() + colon + 1, "%d/%d", &dx, &dy);
        }
        if (const PixelMap* p = part(name, hero, errors)) {
            if (behind)
                c.draw_behind(*p, ox + dx, oy + dy, colors);
            else
                c.draw(*p, ox + dx, oy + dy, colors);
        }
    }
}

// Builds the figure up from the ground row. The normal body at rest has legs from row 27, torso
// from row 20, the head anchor at row 21 and torso columns 12 to 19. Parts drawn later cover
// earlier ones, so moving a block changes the overlaps.
void HeroPainter::paint_humanoid(Canvas& c, const HeroDescriptor& hero, int level, const Pose& pose,
                                 const SlotColors& colors, std::vector<std::string>& errors) const {
    const std::string body = hero.get_or("body", level, "humanoid");
    Rig rig = rig_for(body);
    rig.torso_w = hero.get_int("width", level, rig.torso_w);
    const int ground = CELL - 1;
    const int legs_top = ground - rig.leg_h + 1;
    // Bob moves the torso top while the legs stay put, so the feet remain planted. The torso still
    // ends at the legs and becomes a row taller or shorter instead of leaving a gap.
    const int torso_top = legs_top - rig.torso_h + pose.bob;
    const int x0 = CELL / 2 - rig.torso_w / 2;
    const int x1 = x0 + rig.torso_w - 1;
    const std::string legs = hero.get_or("legs", level, "pants");
    const std::string torso = hero.get_or("torso", level, "tunic");
    static const std::set<std::string> TORSOS = {"tunic", "armor", "robe", "dress", "vest",
                                                 "coat",  "bare",  "fur",  "apron", "bones"};
    // An unknown torso is still painted, in the plain 'p' colour without trim. Unknown legs are
    // drawn as pants.
    if (!TORSOS.count(torso)) errors.push_back(hero.type_name + ": unknown torso \"" + torso + "\"");
    if (legs != "pants" && legs != "bare" && legs != "goat")
        errors.push_back(hero.type_name + ": unknown legs \"" + legs + "\"");
    // Bare and furry bodies have bare arms; clothes have sleeves.
    const char* default_sleeve = torso == "bare"    ? "k"
                                 : torso == "fur"   ? "h"
                                 : torso == "bones" ? "b"
                                 : torso == "armor" ? "m"
                                                    : "p";
    // Sleeve and boot values are colour slot letters, and just the first character counts.
    const char sleeve = hero.get_or("arms", level, default_sleeve)[0];
    const char boot = hero.get_or("boots", level, "w")[0];
    const char pants = legs == "bare" ? 'k' : legs == "goat" ? 'h' : hero.get_or("pants", level, "s")[0];
    const bool long_robe = torso == "robe" || torso == "dress";
    const int head_x = CELL / 2, head_y = torso_top + 1;
    const int head_top = head_y - 8;
    const int shoulder_x = x1 - 1, shoulder_y = torso_top + 1;
    // A held weapon is carried out in front, clear of the face; an empty hand hangs.
    const bool holds = hero.get_or("weapon", level, "none") != "none";
    // For the normal body at rest, the hand sits at column 22, row 24 with a weapon, and at column
    // 20, row 25 without one.
    const int hand_x = x1 + (holds ? 3 : 1) + pose.front_hand, hand_y = torso_top + rig.torso_h - (holds ? 3 : 2);

    // Behind everything: capes, wings, tails, quivers, hung from the back of the shoulders.
    draw_attached(c, hero, level, "back", x0 + 1, torso_top + 1, colors, errors, false);

    // Back arm, in shadow.
    for (int i = 0; i < rig.torso_h - 2; ++i)
        for (int w = 0; w < rig.arm_w; ++w)
            c.set_slot(x0 - 1 + w + (i * pose.back_hand) / 4, torso_top + 1 + i, upper(sleeve), colors);
    // The hand goes one row below the last sleeve row: with the torso at row 20, the sleeve fills
    // rows 21 to 25 and the hand row 26.
    c.set_slot(x0 - 1 + pose.back_hand, torso_top + rig.torso_h - 1, 'K', colors);

    // Legs: back leg in shadow first; each leans towards its foot.
    auto draw_leg = [&](int left, int foot_dx, bool back) {
        for (int i = 0; i < rig.leg_h; ++i) {
            // The offset grows from nothing at the hip to the full step at the foot: a step of 2
            // over five rows gives 0, 1, 1, 2, 2. A one-row leg would divide by zero, hence the
            // test.
            int off =
                rig.leg_h > 1 ? static_cast<int>(std::lround(static_cast<double>(foot_dx) * i / (rig.leg_h - 1))) : 0;
            // Legs of five rows or more get a two-row boot, shorter ones a single row.
            bool is_boot = i >= rig.leg_h - (rig.leg_h >= 5 ? 2 : 1);
            char ch = is_boot ? (legs == "goat" ? 'z' : boot) : pants;
            if (back) ch = upper(ch);
            for (int w = 0; w < rig.leg_w; ++w) c.set_slot(left + off + w, legs_top + i, ch, colors);
            // One more cell in front of the ground row forms the toe. Goat legs go without it.
            if (i == rig.leg_h - 1 && legs != "goat")
                c.set_slot(left + off + rig.leg_w, legs_top + i, back ? upper(boot) : boot, colors);
        }
    };
    // Centres the pair of legs under the torso: width 8 with legs of 3 leaves 2 spare cells, so
    // the back leg starts at column 13 and the front leg at 16.
    int leg_gap = rig.torso_w - 2 * rig.leg_w;
    int back_left = x0 + leg_gap / 2;
    int front_left = back_left + rig.leg_w;
    // Half steps keep the feet close under the hem of a long garment.
    if (long_robe) {
        draw_leg(back_left, pose.back_leg / 2, true);
        draw_leg(front_left, pose.front_leg / 2, false);
    } else {
        draw_leg(back_left, pose.back_leg, true);
        draw_leg(front_left, pose.front_leg, false);
    }

    // Torso.
    const char top = torso == "armor"   ? 'm'
                     : torso == "bare"  ? 'k'
                     : torso == "fur"   ? 'h'
                     : torso == "bones" ? 'b'
                                        : 'p';
    // The torso is painted after the legs, so a lower bottom row hides them. For the normal body
    // it is row 26, 29 for a coat, and 30 for a robe or dress, which leaves the ground row for the
    // feet.
    int bottom = legs_top - 1;
    if (long_robe) bottom = ground - 1;
    if (torso == "coat") bottom = legs_top + rig.leg_h / 2;
    for (int y = torso_top; y <= bottom; ++y) {
        int row = y - torso_top;
        int l = x0, r = x1;
        // A narrower first row rounds the shoulders.
        if (row == 0) {
            ++l;
            --r;
        }
        if (y >= legs_top && long_robe) {
            // The skirt widens by one cell on both sides every two rows: 1, 1, 2, 2 over rows 27
            // to 30 of the normal body.
            int flare = (y - legs_top + 2) / 2;
            l -= flare;
            r += flare;
        }
        for (int x = l; x <= r; ++x) {
            // Later tests override earlier ones, so the shading of the left edge and bottom row
            // must come last to apply to whichever colour was chosen.
            char ch = top;
            if (torso == "vest" && x > l + 1 && x < r - 1) ch = 's';
            if (torso == "apron" && x >= l + 2 && row >= 1) ch = 'a';
            // Odd rows keep just their two edge cells and the rest become gaps between the ribs.
            if (torso == "bones") ch = (row % 2 == 1 && x > l && x < r) ? '_' : 'b';
            if (torso == "bare" && y >= legs_top - 2) ch = pants;
            if (x == l) ch = upper(ch);
            if (y == bottom && !long_robe && torso != "coat") ch = upper(ch);
            if (ch == '_') {
                // Clearing, rather than skipping, stops a cape or back arm painted earlier from
                // showing between the ribs.
                c.clear(x, y);
                continue;
            }
            c.set_slot(x, y, ch, colors);
        }
        // Trim: collar on armour, hem on robes, belt on tunics.
        if (torso == "armor" && (row == 1 || y == legs_top - 1))
            for (int x = l + 1; x <= r; ++x) c.set_slot(x, y, 'g', colors);
        // The belt row is counted from the legs, not from the torso top, so it stays still while
        // the body bobs. The 'g' cell near the front is the buckle.
        if ((torso == "tunic" || torso == "coat" || torso == "robe" || torso == "fur" || torso == "apron") &&
            y == legs_top - 2) {
            for (int x = l; x <= r; ++x) c.set_slot(x, y, torso == "robe" ? 's' : 'w', colors);
            c.set_slot(r - 2, y, 'g', colors);
        }
        if (long_robe && y == bottom)
            for (int x = l; x <= r; ++x) c.set_slot(x, y, 'g', colors);
        if (torso == "robe" && y > torso_top + 1 && y < bottom) c.set_slot(r - 1, y, 'g', colors);
    }

    // Head, then what sits on it.
    if (const PixelMap* head = part(hero.get_or("head", level, "head_human"), hero, errors))
        c.draw(*head, head_x, head_y, colors);
    // The order matters: the face comes last and covers hair and beard where they overlap.
    for (const char* key : {"hair", "beard", "face"}) {
        auto name = hero.get(key, level);
        if (!name || *name == "none") continue;
        if (const PixelMap* p = part(*name, hero, errors)) c.draw(*p, head_x, head_y, colors);
    }
    // Hats hang from a point eight rows above the head anchor, unlike the hair and face parts, so
    // their maps need an anchor that suits the top of the head.
    if (auto hat = hero.get("hat", level); hat && *hat != "none")
        if (const PixelMap* p = part(*hat, hero, errors)) c.draw(*p, head_x, head_top, colors);

    // The shield rides on the chest, under the front arm and the weapon.
    if (auto sh = hero.get("shield", level); sh && *sh != "none")
        if (const PixelMap* p = part(*sh, hero, errors))
            c.draw(*p, x0 + rig.torso_w / 2 - 1, torso_top + rig.torso_h / 2 + 1, colors);

    // Front arm and hand.
    int arm_len = rig.torso_h - 2;
    for (int i = 0; i < arm_len; ++i) {
        // Slides the sleeve from shoulder to hand row by row. With a weapon, shoulder 18 and hand
        // 22 give left edges 17, 18, 19, 20, 21 for the normal body. The max avoids dividing by
        // zero when the arm is one row long.
        int ax = shoulder_x + ((hand_x - shoulder_x) * i) / std::max(1, arm_len - 1) - 1;
        for (int w = 0; w < rig.arm_w; ++w) c.set_slot(ax + w, shoulder_y + i, sleeve, colors);
    }
    c.set_slot(hand_x - 1, hand_y, 'k', colors);
    if (rig.arm_w > 2) c.set_slot(hand_x, hand_y, 'k', colors);

    // Turns a point name into canvas cells using this frame's pose, so attached parts follow the
    // bob and the hand swing. A name that matches no branch, including the default "face", lands
    // on the head anchor.
    auto attach_point = [&](const std::string& point, int& px, int& py) {
        if (point == "shoulder") {
            px = shoulder_x;
            py = shoulder_y;
        } else if (point == "chest") {
            px = (x0 + x1 + 1) / 2;
            py = torso_top + 2;
        } else if (point == "waist") {
            px = (x0 + x1 + 1) / 2;
            py = legs_top - 2;
        } else if (point == "back") {
            px = x0 + 1;
            py = torso_top + 1;
        } else if (point == "hand") {
            px = hand_x;
            py = hand_y;
        } else if (point == "ground") {
            px = CELL / 2;
            py = ground;
        } else if (point == "headtop") {
            px = head_x;
            py = head_top;
        } else {
            px = head_x;
            py = head_y;
        }
    };
    // Drawn after the hand and anchored on its cell, so the grip covers the fingers.
    if (auto w = hero.get("weapon", level); w && *w != "none")
        if (const PixelMap* p = part(*w, hero, errors)) c.draw(*p, hand_x - 1, hand_y, colors);
    // For humanoids the text after the colon names an attach point, as in beads:chest. Shape
    // bodies read the same key through draw_attached, where it is a dx/dy offset.
    for (const auto& item : hero.get_list("extra", level)) {
        std::string name = item, point = "face";
        if (auto colon = item.find(':'); colon != std::string::npos) {
            name = item.substr(0, colon);
            point = item.substr(colon + 1);
        }
        int px = 0, py = 0;
        attach_point(point, px, py);
        if (const PixelMap* p = part(name, hero, errors)) c.draw(*p, px, py, colors);
    }
}

// Composes the creature on a canvas of its own, so that the wave can bend the finished picture and
// the legs can go onto the target first, beneath it.
void HeroPainter::paint_shape(Canvas& c, const HeroDescriptor& hero, int level, const std::string& animation, int frame,
                              const SlotColors& colors, std::vector<std::string>& errors) const {
    const std::string anim = hero.get_or("anim", level, "blob");
    const PixelMap* shape = part(hero.get_or("shape", level, "shape_slime"), hero, errors);
    if (!shape) return;
    const bool run = animation == "run";
    const int leglen = hero.get_int("leglen", level, 0);
    const int ground = CELL - 1;
    int lift = hero.get_int("lift", level, 0);  // fliers hover above the ground
    int dy = 0, dx = 0, dw = 0, dh = 0;
    double wave_phase = 0, wave_amp = 0;
    bool wings_up = false;
    int leg_swing = 0;
    if (anim == "blob" || anim == "sway") {
        static const int idle_h[2] = {0, -1};
        static const int run_y[4] = {0, -2, -3, -1};
        static const int run_h[4] = {-1, 1, 0, 1};
        if (run) {
            dy = run_y[frame];
            dh = anim == "sway" ? 0 : run_h[frame];
            // Width changes against height, so the blob seems to keep its volume: one row shorter
            // means one column wider.
            dw = -dh;
        } else {
            dh = idle_h[frame];
            dw = anim == "sway" ? 0 : -dh;
        }
        if (anim == "sway" && !run) dx = frame;
    } else if (anim == "quad" || anim == "bird") {
        static const int run_bob[4] = {0, -1, 0, -1};
        static const int run_swing[4] = {2, 0, -2, 0};
        dy = run ? run_bob[frame] : frame;
        leg_swing = run ? run_swing[frame] : 0;
    } else if (anim == "fly") {
        static const int run_y[4] = {0, -1, 0, 1};
        dy = run ? run_y[frame] : frame;
    } else if (anim == "float") {
        static const int run_y[4] = {0, -1, -1, 0};
        dy = run ? run_y[frame] : frame;
        dx = run ? (frame < 2 ? 0 : 1) : 0;
    } else if (anim == "wave") {
        wave_amp = run ? 1.0 : 0.6;
        // The phases are in radians: a quarter turn per run frame, so four frames close the loop,
        // and half a turn between the two standing frames, which turns the wave upside down.
        wave_phase = run ? frame * 1.5708 : frame * 3.14159;
    } else {
        // The offsets stay at zero here, so the shape is still drawn, without body motion.
        errors.push_back(hero.type_name + ": unknown anim \"" + anim + "\"");
    }
    // Wings beat on every other frame; the first standing frame (the hero's icon) keeps
    // them down, so the head stays the top of the figure.
    wings_up = run ? (frame % 2 == 1) : frame == 1;

    Canvas body(CELL, CELL);
    // The anchor row is the ground less leg length and lift, plus the frame's motion: leglen 4 and
    // a bob of -1 give row 26.
    const int ax = CELL / 2 + dx, ay = ground - leglen - lift + dy;
    const bool wave = anim == "wave";
    // Wings sit behind the body and flap.
    if (auto wings = hero.get("wings", level); wings && *wings != "none") {
        // A wing name needs two parts in the library: wings=bat looks up bat_up and bat_down.
        std::string name = *wings + (wings_up ? "_up" : "_down");
        if (const PixelMap* p = part(name, hero, errors)) body.draw(*p, ax, ay, colors);
    }
    draw_attached(body, hero, level, "back", ax, ay, colors, errors, false);
    PixelMap drawn = (dw != 0 || dh != 0) ? resized(*shape, shape->width() + dw, shape->height() + dh) : *shape;
    body.draw(drawn, ax, ay, colors);
    // Extras, hat and weapon follow the moving top edge: a shape squashed from 10 rows to 9 shifts
    // them down by 1, a stretched one shifts them up.
    int top_shift = shape->height() - drawn.height();
    draw_attached(body, hero, level, "extra", ax, ay + top_shift, colors, errors, false);
    if (auto hat = hero.get("hat", level); hat && *hat != "none")
        if (const PixelMap* p = part(*hat, hero, errors)) {
            int hx = 0, hy = 0;
            std::sscanf(hero.get_or("hatpos", level, "0/0").c_str(), "%d/%d", &hx, &hy);
            body.draw(*p, ax + hx, ay + hy + top_shift, colors);
        }
    if (auto w = hero.get("weapon", level); w && *w != "none")
        if (const PixelMap* p = part(*w, hero, errors)) {
            int hx = 0, hy = 0;
            std::sscanf(hero.get_or("handpos", level, "0/0").c_str(), "%d/%d", &hx, &hy);
            body.draw(*p, ax + hx, ay + hy + top_shift, colors);
        }
    if (wave) {
        Canvas waved(CELL, CELL);
        for (int x = 0; x < CELL; ++x) {
            // Whole columns move up or down by at most one cell. The standing amplitude of 0.6
            // still rounds to a full cell, but only where the sine is beyond about 0.83, so fewer
            // columns move than in the run.
            int off = static_cast<int>(std::lround(wave_amp * std::sin(x * 0.7 + wave_phase)));
            for (int y = 0; y < CELL; ++y) {
                // Skipping empty cells matters at the ground, where the clamp can send two rows to
                // the same place and an empty one would wipe out a painted one.
                if (body.kind(x, y) == Canvas::Kind::EMPTY) continue;
                int ny = std::min(ground, y + off);
                waved.set(x, ny, body.color(x, y), body.kind(x, y));
            }
        }
        body = waved;
    }
    // Legs under the body: "legs=x1,x2,..." in cells right of the anchor; they alternate in the run.
    const auto legs = hero.get_list("legs", level);
    const char leg_slot = hero.get_or("legslot", level, "a")[0];
    for (size_t i = 0; i < legs.size(); ++i) {
        // Leg positions are columns of the shape map; legs start inside the body so they never float.
        int lx = ax - shape->anchor_x() + std::atoi(legs[i].c_str());
        // Odd legs swing against the even ones and take the shaded slot, which reads as the far
        // side of the body.
        int swing = (i % 2 == 0) ? leg_swing : -leg_swing;
        int top_y = ay - 3;
        for (int y = top_y; y <= ground; ++y) {
            // The swing starts below the anchor row and reaches its full size at the ground:
            // leglen 4 and swing 2 give 0, 1, 1, 2.
            int off = (leglen > 0 && y > ay) ? (swing * (y - ay)) / std::max(1, ground - ay) : 0;
            char ch = (i % 2 == 1) ? upper(leg_slot) : leg_slot;
            c.set_slot(lx + off, y, ch, colors);
            if (anim == "quad") c.set_slot(lx + off + 1, y, ch, colors);
        }
    }
    // Laying the body over the legs hides their upper ends. Empty cells are not copied, or they
    // would erase the legs.
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x)
            if (body.kind(x, y) != Canvas::Kind::EMPTY) c.set(x, y, body.color(x, y), body.kind(x, y));
}

// Needs the finished figure on the canvas, since the ring is measured from its filled cells. An
// empty canvas gets no glow.
void HeroPainter::add_glow(Canvas& c, const SlotColors& colors, int frame, uint64_t seed) const {
    int top = -1;
    for (int y = 0; y < CELL && top < 0; ++y)
        for (int x = 0; x < CELL; ++x)
            if (c.filled(x, y)) {
                top = y;
                break;
            }
    if (top < 0) return;
    engine::Color8 glow = colors.get('f').value_or(engine::Color8{255, 230, 120, 255});
    // The ring sits two pixels out, past the outline, and never above the head, so the
    // head crop still finds the top of the head.
    std::vector<std::pair<int, int>> inner, outer;
    for (int y = top + 2; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            if (c.kind(x, y) != Canvas::Kind::EMPTY) continue;
            // Distance is counted in steps along rows and columns: a cell diagonal to the figure
            // is 2 away and joins the inner ring. 99 means nothing was found nearby. Cells at
            // distance 1 are left free.
            int best = 99;
            for (int yy = -3; yy <= 3; ++yy)
                for (int xx = -3; xx <= 3; ++xx)
                    if (c.filled(x + xx, y + yy)) best = std::min(best, std::abs(xx) + std::abs(yy));
            if (best == 2)
                inner.emplace_back(x, y);
            else if (best == 3)
                outer.emplace_back(x, y);
        }
    bool bright = frame % 2 == 0;
    // Painting waits until the scan is complete, so glow cells cannot affect the distances
    // measured for their neighbours.
    for (auto [x, y] : inner) c.set(x, y, Palette::with_alpha(glow, bright ? 190 : 140), Canvas::Kind::GLOW);
    for (auto [x, y] : outer) c.set(x, y, Palette::with_alpha(glow, bright ? 80 : 50), Canvas::Kind::GLOW);
    // Sparkles on the outer ring: a fixed-seed draw per hero and frame, the same on every build.
    if (outer.empty()) return;
    engine::Random random(seed * 31 + static_cast<uint64_t>(frame));
    for (int i = 0; i < 3; ++i) {
        // The range includes both ends, hence the size less one, and the empty check above keeps
        // it valid. The three draws may hit the same cell, so a frame can show fewer sparkles.
        auto [x, y] = outer[static_cast<size_t>(random.randi_range(0, static_cast<int64_t>(outer.size()) - 1))];
        c.set(x, y, Palette::with_alpha(Palette::highlight(glow), 255), Canvas::Kind::GLOW);
    }
}

// The frame number must be below the animation's frame count. Any animation name other than "run"
// is posed as standing.
engine::Image HeroPainter::paint(const HeroDescriptor& hero, int level, const std::string& animation, int frame,
                                 std::vector<std::string>& errors) const {
    Canvas canvas(CELL, CELL);
    SlotColors colors = colors_for(hero, level, errors);
    const std::string body = hero.get_or("body", level, "humanoid");
    if (is_humanoid(body)) {
        Pose pose;
        if (animation == "run") {
            static const int front[4] = {2, 0, -2, 0};
            static const int bob[4] = {0, -1, 0, -1};
            pose.front_leg = front[frame];
            // The legs mirror each other and each hand swings against the leg on its side, at half
            // the distance: front leg 2 gives back leg -2, front hand -1 and back hand 1.
            pose.back_leg = -front[frame];
            pose.bob = bob[frame];
            pose.front_hand = -front[frame] / 2;
            pose.back_hand = front[frame] / 2;
        } else {
            // The second standing frame sinks the upper body by one cell, which reads as
            // breathing.
            pose.bob = frame;
        }
        paint_humanoid(canvas, hero, level, pose, colors, errors);
    } else if (body == "shape") {
        paint_shape(canvas, hero, level, animation, frame, colors, errors);
    } else {
        errors.push_back(hero.type_name + ": unknown body \"" + body + "\"");
    }
    // Glow starts at level 3 unless the descriptor says otherwise: glow=1 lights every level, and
    // glow=4 turns it off for levels 1 to 3.
    int glow_level = hero.get_int("glow", level, 3);
    // Run frames count on from the two standing ones, 2 to 5, so they get sparkle seeds of their
    // own. Adding an even number keeps the bright and dim alternation in step.
    if (level >= glow_level) add_glow(canvas, colors, frame + (animation == "run" ? 2 : 0), name_seed(hero.type_name));
    // Creatures carry no gear, so from level 2 on their top edges take the trim's sheen.
    std::optional<engine::Color8> rim;
    if (body == "shape" && level >= 2) rim = colors.get('g');
    return canvas.finish(true, rim);
}

}  // namespace art
