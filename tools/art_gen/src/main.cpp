// art_gen: draws the game's pictures from the text sources in tools/art_gen/data.
//   art_gen [--data DIR] [--assets DIR]       write everything below assets/
//   art_gen --check                            regenerate twice in memory and compare with assets/
//   art_gen --contact-sheet FILE [--scale N] [--columns N] [--only A,B]   the review sheet of heroes
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <algorithm>
#include "asset_set.h"
#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "font_sheet.h"
#include "game/build_settings.h"
#include "hero_assets.h"
#include "hero_descriptor.h"
#include "hero_painter.h"
#include "icon_painter.h"
#include "interface_painter.h"
#include "palette.h"
#include "part_library.h"
#include "pixel_font.h"

namespace {

// The folders the generator owns: files there that it does not make are removed.
const std::vector<std::string> MANAGED = {"sprites/characters",
                                          "sprites/icons",
                                          "sprites/frames",
                                          "sprites/avatars",
                                          "sprites/flairs",
                                          "sprites/backgrounds",
                                          "scenes/backgrounds",
                                          "ui",
                                          "fonts"};

// Everything read from the data folder. The painters built in generate and main work from these
// members, and PixelFont keeps a reference to glyphs, so a Sources must outlive the painters made
// from it.
struct Sources {
    art::Palette palette;
    art::PartLibrary parts;
    art::PartLibrary glyphs;
    art::PartLibrary pixel_font;
    art::PartLibrary icons;
    std::string data;
    std::vector<art::HeroDescriptor> heroes;
};

// Loads in a fixed order and stops at the first source that fails, leaving s partly filled; main
// ends the run in that case and never draws from it.
bool load_sources(const std::string& data, Sources& s) {
    if (!s.palette.load(data + "/palette.txt")) return false;
    if (!s.parts.load_folder(data + "/parts")) return false;
    if (!s.glyphs.load_file(data + "/font.txt")) return false;
    if (!s.pixel_font.load_file(data + "/pixel_font.txt")) return false;
    if (!s.icons.load_folder(data + "/icons")) return false;
    // The folder is kept because IconPainter gets the path of icons.txt at drawing time, not here.
    s.data = data;
    auto heroes = art::HeroDescriptor::load(data + "/heroes.txt");
    if (!heroes) return false;
    s.heroes = std::move(*heroes);
    return true;
}

// Runs each painter over the same sources into one set. Problems are gathered instead of stopping
// at the first, so one run reports them all; the result is false if there was even one.
bool generate(const Sources& s, art::AssetSet& out) {
    std::vector<std::string> errors;
    art::HeroPainter painter(s.parts, s.palette);
    art::PixelFont font(s.glyphs);
    art::HeroAssets heroes(painter, font);
    heroes.build(s.heroes, out, errors);
    heroes.build_avatars(s.heroes, out, errors);
    art::IconPainter(s.icons, s.palette, font, s.data + "/icons.txt").build(out, errors);
    art::InterfacePainter().build(out);
    art::FontSheet(s.pixel_font).build(out, errors);
    // The set drops repeated messages and sorts them, so a fault met in several pictures is logged
    // once.
    std::set<std::string> unique(errors.begin(), errors.end());
    for (const auto& e : unique) engine::log::error("art", "{}", e);
    return unique.empty();
}

}  // namespace

// Picks one mode in this order: contact sheet, preview, check, and otherwise writing the assets.
// Each branch returns, so --contact-sheet wins over --preview, and neither of them reaches the
// code that writes the asset folder. The exit status is 0 on success and 1 when loading, drawing,
// saving or comparing fails.
int main(int argc, char** argv) {
    std::string data = ART_GEN_DEFAULT_DATA, assets = ART_GEN_DEFAULT_ASSETS, contact, only, preview;
    bool check = false;
    uint64_t scale = 2;
    uint64_t columns = 5;
    engine::CommandLine cl("art_gen",
                           {"art_gen [--data DIR] [--assets DIR]", "art_gen --check [--data DIR] [--assets DIR]",
                            "art_gen --contact-sheet FILE [--scale N] [--columns N] [--only A,B]",
                            "art_gen --preview FILE --only PREFIX[,PREFIX] [--scale N] [--columns N]"},
                           game::build_settings::version_line("art_gen"));
    cl.describe(
        "Draws every picture of the game from the text sources (palette, parts, fonts, icons, heroes)\n"
        "and writes them below the asset folder, removing files it no longer makes in the folders it owns.");
    cl.text("--data", "DIR", "the folder of the sources (default this tool's data)", data);
    cl.text("--assets", "DIR", "the asset folder (default the source tree's)", assets);
    cl.flag("--check", "draw everything twice in memory and compare with the asset folder", check);
    cl.text("--contact-sheet", "FILE", "write the review sheet of the heroes at every level", contact);
    cl.text("--preview", "FILE", "write every generated picture whose path starts with --only side by side", preview);
    cl.text("--only", "LIST", "the heroes (A,B) or the path prefixes (A,B) to show", only);
    // The lower limit of 1 matters here and for --columns: the preview divides by both numbers.
    // The upper limits keep the later casts to int in range.
    cl.number("--scale", "N", "the scale of the sheets (default 2)", scale, 1, 64);
    cl.number("--columns", "N", "pictures per row of the sheets (default 5)", columns, 1, 1000);
    if (auto status = cl.parse(argc, argv)) return *status;
    if (auto status = cl.require_folder(data, "source folder")) return *status;
    auto start = std::chrono::steady_clock::now();
    Sources sources;
    if (!load_sources(data, sources)) return 1;

    // Handled before generate, so the sheet needs only the hero painters and not the whole asset
    // set.
    if (!contact.empty()) {
        std::vector<art::HeroDescriptor> chosen;
        std::set<std::string> wanted;
        std::istringstream in(only);
        // Names are split at commas without trimming, so "A, B" looks for "A" and " B". An empty
        // --only gives no names, and an empty set selects every hero.
        for (std::string w; std::getline(in, w, ',');) wanted.insert(w);
        for (const auto& h : sources.heroes)
            if (wanted.empty() || wanted.count(h.type_name)) chosen.push_back(h);
        std::vector<std::string> errors;
        art::HeroPainter painter(sources.parts, sources.palette);
        art::PixelFont font(sources.glyphs);
        engine::Image sheet = art::HeroAssets(painter, font)
                                  .contact_sheet(chosen, static_cast<int>(scale), static_cast<int>(columns), errors);
        for (const auto& e : std::set<std::string>(errors.begin(), errors.end())) engine::log::error("art", "{}", e);
        // The sheet is saved even when some heroes had errors, so the rest can still be looked at;
        // the errors then turn the exit status to 1.
        if (!sheet.save_png(contact)) return 1;
        std::printf("contact sheet of %zu heroes: %s\n", chosen.size(), contact.c_str());
        return errors.empty() ? 0 : 1;
    }

    // Preview, check and writing all start from this complete set. An error ends the run here,
    // before the asset folder is touched, so a partial set is never written.
    art::AssetSet first;
    if (!generate(sources, first)) return 1;
    if (!preview.empty()) {
        // Every generated picture whose path starts with one of the prefixes (A,B), side by side
        // for review; each prefix starts a new row.
        std::vector<std::optional<engine::Image>> shown;  // none: the rest of the row stays empty
        // The padding is in unscaled pixels and is multiplied by the scale together with the
        // picture size.
        const int per_row = static_cast<int>(columns), pad = 2;
        int w = 0, h = 0;
        std::istringstream prefixes(only);
        // Before each prefix the list is filled with empty entries up to a full row. With 5
        // columns and 7 pictures so far, 3 empty entries follow and the next prefix starts at
        // index 10. Without --only there are no prefixes and the sheet stays blank.
        for (std::string prefix; std::getline(prefixes, prefix, ',');) {
            while (shown.size() % static_cast<size_t>(per_row) != 0) shown.emplace_back();
            for (const auto& [path, bytes] : first.files())
                if (path.rfind(prefix, 0) == 0 && path.size() > 4 && path.substr(path.size() - 4) == ".png")
                    if (auto img = engine::Image::decode_png(bytes)) {
                        // All cells share the size of the widest and the tallest picture, so the
                        // sheet can only be created after every prefix has been gone through.
                        w = std::max(w, img->width());
                        h = std::max(h, img->height());
                        shown.push_back(std::move(*img));
                    }
        }
        const int by = static_cast<int>(scale);
        // Division rounded up: 11 entries at 5 per row give (11 + 4) / 5 = 3 rows.
        const int rows = (static_cast<int>(shown.size()) + per_row - 1) / per_row;
        // At least one row is kept so that the sheet has a height even when nothing matched.
        engine::Image sheet(per_row * (w + pad) * by, std::max(1, rows) * (h + pad) * by, {70, 78, 96, 255});
        for (size_t i = 0; i < shown.size(); ++i)
            for (int y = 0; shown[i] && y < shown[i]->height() * by; ++y)
                for (int x = 0; x < shown[i]->width() * by; ++x) {
                    // Integer division repeats each source pixel in a block of by × by: at scale
                    // 2, x = 0 and x = 1 both read column 0.
                    engine::Color8 c = shown[i]->get_pixel(x / by, y / by);
                    if (c.a == 0) continue;
                    // The cell's left edge plus the offset inside it. Entry 7 with 5 per row, 16
                    // pixel cells and scale 2 sits in column 2, at 2 * (16 + 2) * 2 = 72.
                    int px = static_cast<int>(i % per_row) * (w + pad) * by + x;
                    int py = static_cast<int>(i / per_row) * (h + pad) * by + y;
                    engine::Color8 under = sheet.get_pixel(px, py);
                    // Alpha serves as the mixing weight and the colour itself goes in as opaque,
                    // so the sheet keeps an alpha of 255 under half-transparent pixels.
                    sheet.set_pixel(px, py, art::Palette::mix(under, {c.r, c.g, c.b, 255}, c.a / 255.0));
                }
        return sheet.save_png(preview) ? 0 : 1;
    }
    if (check) {
        art::AssetSet second;
        // Drawing again from the same sources exposes output that depends on something else, such
        // as addresses or unseeded random numbers. Without this, a comparison with the folder
        // could differ from run to run.
        generate(sources, second);
        if (first.files() != second.files()) {
            std::fprintf(stderr, "two runs gave different bytes\n");
            return 1;
        }
        // Uses the same folder list as write below, so both modes agree on which folders the
        // generator owns.
        auto diffs = first.compare(assets, MANAGED);
        for (const auto& d : diffs) std::fprintf(stderr, "%s\n", d.c_str());
        if (!diffs.empty()) {
            std::fprintf(stderr, "%zu files differ from the sources; run art_gen and commit assets/\n", diffs.size());
            return 1;
        }
        std::printf("%zu files match the sources\n", first.files().size());
        return 0;
    }
    if (!first.write(assets, MANAGED)) return 1;
    // The clock started before the sources were loaded, so the time covers reading, drawing and
    // writing.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu files, %zu bytes, %.2f s\n", first.files().size(), first.total_bytes(), seconds);
    return 0;
}
