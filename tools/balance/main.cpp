// balance: how often each hero wins when fielded, per band of rounds.
//   balance CONTENT_DIR [--battles N] [--seed S] [--deck TITLE]
//   balance CONTENT_DIR --relic-runs N [--seed S] [--deck TITLE]
// With --relic-runs, N simulated runs through the shop per relic (see
// relic_runs.h) print each relic's battle win rate beside the baseline's.
// Each battle of a band draws a round of the band, builds two opponents as the
// game builds them when the server has none (the same deck, generators seeded
// from S) and fights them. A hero counts once per side it stands on; a draw
// counts as half a win. Prints JSON: per band, every hero with its battles, win
// rate and the rate's sampling error (half the 95 % interval, in points),
// sorted by win rate. Bad input: a message and exit status 2.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/command_line.h"
#include "engine/core/random.h"
#include "game/battle/battle.h"
#include "game/build_settings.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_loader.h"
#include "game/resolver/event_resolver.h"
#include "game/run/game_manager.h"
#include "relic_runs.h"
#include "sim_environment.h"

namespace {

struct Band {
    const char* name;
    int first;
    int last;
};
constexpr Band BANDS[] = {{"1-4", 1, 4}, {"5-9", 5, 9}, {"10+", 10, 15}};

struct Tally {
    int battles = 0;
    double wins = 0;  // a draw is half a win
};

// The builder's squad stands on the right; the other side is read back on the left.
// Each relic's win rate over simulated runs, against the baseline that takes none.
int print_relic_table(game::GameManager& game, const game::Deck& deck, int runs, uint64_t seed) {
    const balance::RelicRuns baseline = balance::play_relic_runs(game, deck, nullptr, runs, seed);
    struct Row {
        std::string name;
        std::string type;
        balance::RelicRuns tally;
    };
    std::vector<Row> rows;
    for (const auto& relic : game.content().group_relics()) {
        rows.push_back({relic->name, std::string(game::Relics::get_type_name(relic->type)),
                        balance::play_relic_runs(game, deck, relic, runs, seed)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.tally.win_rate() > b.tally.win_rate(); });
    const auto percent = [](double rate) { return std::round(1000.0 * rate) / 10.0; };
    nlohmann::ordered_json relics = nlohmann::ordered_json::array();
    for (const Row& row : rows) {
        relics.push_back({{"relic", row.name},
                          {"type", row.type},
                          {"battles", row.tally.battles},
                          {"win_rate", percent(row.tally.win_rate())},
                          {"change", percent(row.tally.win_rate() - baseline.win_rate())},
                          {"wins_per_run", std::round(100.0 * row.tally.wins_per_run()) / 100.0}});
    }
    nlohmann::ordered_json out = {{"runs", runs},
                                  {"baseline",
                                   {{"battles", baseline.battles},
                                    {"win_rate", percent(baseline.win_rate())},
                                    {"wins_per_run", std::round(100.0 * baseline.wins_per_run()) / 100.0}}},
                                  {"relics", relics}};
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}

std::optional<game::Squad> on_side(const game::Squad& squad, bool left, const game::GameManager& game) {
    return game::Squad::from_dict(squad.to_dict(), left,
                                  [&](int type) { return game.content().get_character_data(type); });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> folder;
    uint64_t battles = 2000;
    uint64_t relic_runs = 0;
    uint64_t seed = 1;
    std::string deck_title = "Default";
    engine::CommandLine cl("balance",
                           {"balance CONTENT_DIR [--battles N] [--seed S] [--deck TITLE]",
                            "balance CONTENT_DIR --relic-runs N [--seed S] [--deck TITLE]"},
                           game::build_settings::version_line("balance"));
    cl.describe(
        "Fights seeded battles between opponents built as the game builds them when the server has\n"
        "none, per band of rounds (1-4, 5-9, 10+), and prints each hero's win rate when fielded as\n"
        "JSON; a draw counts as half a win. With --relic-runs, N simulated runs through the shop per\n"
        "relic print each relic's battle win rate beside the baseline's.");
    cl.number("--battles", "N", "battles per band (default 2000)", battles, 1);
    cl.number("--relic-runs", "N", "simulated runs per relic instead of the hero table", relic_runs, 1, 100000);
    cl.number("--seed", "S", "the seed of the generators (default 1)", seed);
    cl.text("--deck", "TITLE", "the deck the opponents are built from (default Default)", deck_title);
    cl.positional({"CONTENT_DIR"}, folder, 1);
    if (auto status = cl.parse(argc, argv)) return *status;
    const std::string& content_dir = folder[0];
    if (auto status = cl.require_folder(content_dir, "content folder")) return *status;
    const auto usage = [&cl](const std::string& problem) { return cl.fail(problem); };

    game::ContentIssues issues;
    game::ContentSet content = game::ContentLoader(game::ContentClasses::standard()).load(content_dir, issues);
    if (!issues.empty() || content.characters.empty()) {
        return usage(issues.empty() ? "no heroes in " + content_dir : issues.all().front().text());
    }
    game::GameManager game({}, content_dir);
    game.load_data(std::move(content));
    const auto deck = std::find_if(game.content().group_decks().begin(), game.content().group_decks().end(),
                                   [&](const auto& d) { return d->title == deck_title; });
    if (deck == game.content().group_decks().end()) return usage("no deck titled " + deck_title);
    if (relic_runs > 0) return print_relic_table(game, **deck, static_cast<int>(relic_runs), seed);
    battle_sim::SimEnvironment environment(game.content().all_characters());

    engine::Random seeds(seed);
    // One resolver for every battle, its generator reseeded per battle.
    engine::Random battle_random(0);
    game::EventResolver resolver(battle_random);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Band& band : BANDS) {
        std::map<int, Tally> per_hero;
        int aborted = 0;
        for (uint64_t b = 0; b < battles; ++b) {
            const int round = static_cast<int>(seeds.randi_range(band.first, band.last));
            game::EnemySquadBuilder::Inputs inputs = game.enemy_squad_inputs(round, **deck);
            inputs.rounds = round;
            engine::Random left_random(seeds.next()), right_random(seeds.next());
            battle_random = engine::Random(seeds.next());
            const game::Squad built_left = game::EnemySquadBuilder::create_squad_for_round(inputs, left_random);
            game::Squad right = game::EnemySquadBuilder::create_squad_for_round(inputs, right_random);
            std::optional<game::Squad> left = on_side(built_left, true, game);
            if (!left) return usage("a built squad did not read back");
            const game::Battle::Data data = game::Battle::resolve_battle(*left, right, resolver, round, &environment);
            if (data.was_aborted) ++aborted;
            const double left_score = data.get_result() > 0 ? 1.0 : data.get_result() == 0 ? 0.5 : 0.0;
            const auto count_side = [&](const game::Squad& squad, double score) {
                std::set<int> types;
                for (const auto& hero : squad.chars) types.insert(static_cast<int>(hero->data->type));
                for (int type : types) {
                    per_hero[type].battles += 1;
                    per_hero[type].wins += score;
                }
            };
            count_side(data.initial_left_squad, left_score);
            count_side(data.initial_right_squad, 1.0 - left_score);
        }
        std::vector<std::pair<int, Tally>> rows(per_hero.begin(), per_hero.end());
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.second.wins / a.second.battles > b.second.wins / b.second.battles;
        });
        nlohmann::ordered_json heroes = nlohmann::ordered_json::array();
        for (const auto& [type, tally] : rows) {
            const auto data = game.content().get_character_data(type);
            const double rate = tally.wins / tally.battles;
            const double error = 1.96 * std::sqrt(rate * (1.0 - rate) / tally.battles);
            heroes.push_back({{"hero", data ? data->name : std::to_string(type)},
                              {"rarity", data ? game::Rarity::GetName(data->rarity) : ""},
                              {"battles", tally.battles},
                              {"win_rate", std::round(1000.0 * rate) / 10.0},
                              {"error", std::round(1000.0 * error) / 10.0}});
        }
        out.push_back({{"band", band.name}, {"battles", battles}, {"aborted", aborted}, {"heroes", heroes}});
    }
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
