// battle_sim: fights two squads with the heroes of a content folder.
//   battle_sim CONTENT_DIR SQUADS_JSON [--seed N] [--count N]
// One battle prints the result, the heroes as the battle left them (with the
// battle screen's statistics) and every replay action as JSON. --count N fights N battles (seeds N, N+1, ...) and
// prints the left side's wins, losses, draws and aborted battles. --help
// prints the usage and the squads file's format on standard output. Bad
// input: a message on standard error and exit status 2.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "action_printer.h"
#include "game/battle/battle.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "replay_statistics.h"
#include "sim_environment.h"
#include "squad_reader.h"

namespace {

using battle_sim::SquadReader;
using nlohmann::ordered_json;

constexpr int BAD_INPUT = 2;

constexpr const char* USAGE = "usage: battle_sim CONTENT_DIR SQUADS_JSON [--seed N] [--count N]\n";

int usage(const std::string& problem = {}) {
    if (!problem.empty()) std::fprintf(stderr, "battle_sim: %s\n", problem.c_str());
    std::fprintf(stderr, "%s(battle_sim --help describes the squads file)\n", USAGE);
    return BAD_INPUT;
}

int help() {
    std::printf("%s\n", USAGE);
    std::printf(
        "Fights the two squads of SQUADS_JSON with the heroes of the content folder CONTENT_DIR.\n"
        "One battle prints the seed, the result, the heroes as the battle left them and every replay\n"
        "action in full (its packed data both unpacked and as the raw number) as JSON. Each hero\n"
        "carries the battle screen's statistics (damage dealt to others, hurt, heal and attack given,\n"
        "as the blows land, after armour) and damage_dealt_total, the resolver's own count of attack,\n"
        "ranged and thorns damage before armour that the shop's summary of the last battle shows.\n"
        "  --seed N   the seed of the battle (of the first one with --count)\n"
        "  --count N  fights N battles on seeds N, N+1, ... and prints how many the left side won,\n"
        "             lost and drew; a battle stopped by a safety limit counts as aborted only\n\n");
    std::printf("%s\n", SquadReader::FORMAT);
    return 0;
}

bool parse_number(std::string_view text, uint64_t& value) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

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
    std::string content_dir;
    std::string squads_path;
    std::optional<uint64_t> seed;
    uint64_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") return help();
        if (arg == "--seed" || arg == "--count") {
            uint64_t value = 0;
            if (i + 1 >= argc || !parse_number(argv[i + 1], value))
                return usage(std::string(arg) + " needs a whole number");
            if (arg == "--seed") {
                seed = value;
            } else {
                if (value == 0 || value > 10'000'000) return usage("--count is 1 to 10000000");
                count = value;
            }
            ++i;
        } else if (!arg.starts_with("-") && content_dir.empty()) {
            content_dir = arg;
        } else if (!arg.starts_with("-") && squads_path.empty()) {
            squads_path = arg;
        } else {
            return usage("unexpected argument " + std::string(arg));
        }
    }
    if (content_dir.empty() || squads_path.empty()) return usage("a content folder and a squads file are needed");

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
