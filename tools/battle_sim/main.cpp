// battle_sim: fights two squads with the heroes of a content folder.
//   battle_sim CONTENT_DIR SQUADS_JSON [--seed N] [--count N]
// One battle prints the result, the heroes as the battle left them (with the
// battle screen's statistics) and every replay action as JSON. --count N fights N battles (seeds N, N+1, ...) and
// prints the left side's wins, losses, draws and aborted battles. --help
// prints the usage and the squads file's format on standard output. Bad
// input or usage: a message on standard error and exit status 2.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "action_printer.h"
#include "engine/core/command_line.h"
#include "game/battle/battle.h"
#include "game/build_settings.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "replay_statistics.h"
#include "sim_environment.h"
#include "squad_reader.h"

namespace {

using battle_sim::SquadReader;
using nlohmann::ordered_json;

constexpr const char* DESCRIPTION =
    "Fights the two squads of SQUADS_JSON with the heroes of the content folder CONTENT_DIR.\n"
    "One battle prints the seed, the result, the heroes as the battle left them and every replay\n"
    "action in full (its packed data both unpacked and as the raw number) as JSON. Each hero\n"
    "carries the battle screen's statistics (damage dealt to others, hurt, heal and attack given,\n"
    "as the blows land, after armour) and damage_dealt_total, the resolver's own count of attack,\n"
    "ranged and thorns damage before armour that the shop's summary of the last battle shows.\n"
    "A battle stopped by a safety limit counts as aborted only.\n";

struct Fought {
    game::Battle::Data data;
    int64_t result = 0;
};

Fought fight(const SquadReader::Input& input, battle_sim::SimEnvironment& environment, uint64_t seed) {
    Fought fought{SquadReader::fight(input, environment, seed), 0};
    fought.result = fought.data.get_result();
    return fought;
}

ordered_json heroes_json(const game::Battle::Data& data, battle_sim::SimEnvironment& environment) {
    const auto statistics = battle_sim::ReplayStatistics::of(data, [&environment](int type) {
        return environment.get_character_data(static_cast<game::CharacterData::Type>(type));
    });
    ordered_json heroes = ordered_json::array();
    for (size_t i = 0; i < data.all_chars.size(); ++i) {
        const game::Character& hero = *data.all_chars[i];
        ordered_json entry;
        entry["index"] = i;
        entry["type"] = hero.data->get_type_name();
        entry["side"] = hero.is_left_side ? "left" : "right";
        entry["level"] = hero.get_level();
        entry["health"] = hero.get_health(game::Character::FORCE_BATTLE);
        entry["attack"] = hero.get_attack(game::Character::FORCE_BATTLE);
        entry["on_grid"] = hero.is_on_grid();
        // As the battle screen's statistics count them.
        const battle_sim::ReplayStatistics::Totals& totals = statistics[i];
        entry["damage"] = totals.damage;
        entry["hurt"] = totals.hurt;
        entry["heal"] = totals.heal;
        entry["attack_buff"] = totals.attack_buff;
        // The resolver's own count, before armour, which the shop's summary of the last battle shows.
        entry["damage_dealt_total"] = data.damage_dealt_total[i];
        heroes.push_back(std::move(entry));
    }
    return heroes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::optional<uint64_t> seed;
    uint64_t count = 0;
    engine::CommandLine cl("battle_sim", {"battle_sim CONTENT_DIR SQUADS_JSON [--seed N] [--count N]"},
                           game::build_settings::version_line("battle_sim"));
    cl.describe(std::string(DESCRIPTION) + "\n" + SquadReader::FORMAT);
    cl.number("--seed", "N", "the seed of the battle (of the first one with --count)", seed);
    cl.number("--count", "N",
              "fights N battles on seeds N, N+1, ... and prints how many the left side won,\nlost and drew", count, 1,
              10'000'000);
    cl.positional({"CONTENT_DIR", "SQUADS_JSON"}, files, 2);
    if (auto status = cl.parse(argc, argv)) return *status;
    const std::string& content_dir = files[0];
    const std::string& squads_path = files[1];
    if (auto status = cl.require_folder(content_dir, "content folder")) return *status;
    if (auto status = cl.require_file(squads_path, "squads file")) return *status;
    const auto usage = [&cl](const std::string& problem) { return cl.fail(problem); };

    const game::ContentClasses classes = game::ContentClasses::standard();
    game::ContentIssues issues;
    const game::ContentSet content = game::ContentLoader(classes).load(content_dir, issues);
    for (const auto& issue : issues.all()) std::fprintf(stderr, "battle_sim: content: %s\n", issue.text().c_str());
    if (content.characters.empty()) return usage("no hero definitions in " + content_dir);
    battle_sim::SimEnvironment environment(content.characters);

    std::string error;
    const auto input = SquadReader::load(squads_path, environment, error);
    if (!input) return usage(error);
    const uint64_t first_seed = seed.value_or(input->seed.value_or(1));

    if (count > 0) {
        uint64_t wins = 0, losses = 0, draws = 0, aborted = 0;
        for (uint64_t n = 0; n < count; ++n) {
            const Fought fought = fight(*input, environment, first_seed + n);
            // An aborted battle also ends as a draw; it is counted once, as aborted.
            uint64_t& tally = fought.data.was_aborted ? aborted
                              : fought.result > 0     ? wins
                              : fought.result < 0     ? losses
                                                      : draws;
            ++tally;
        }
        ordered_json summary;
        summary["battles"] = count;
        summary["first_seed"] = first_seed;
        summary["wins"] = wins;
        summary["losses"] = losses;
        summary["draws"] = draws;
        summary["aborted"] = aborted;
        std::cout << summary.dump(2) << "\n";
        return 0;
    }

    const Fought fought = fight(*input, environment, first_seed);
    ordered_json out;
    out["seed"] = first_seed;
    out["result"] = fought.result;
    out["winner"] = fought.result > 0 ? "left" : (fought.result < 0 ? "right" : "draw");
    out["aborted"] = fought.data.was_aborted;
    out["heroes"] = heroes_json(fought.data, environment);
    ordered_json actions = ordered_json::array();
    for (const game::Action& action : fought.data.actions)
        actions.push_back(battle_sim::ActionPrinter::to_json(action));
    out["actions"] = std::move(actions);
    std::cout << out.dump(2) << "\n";
    return 0;
}
