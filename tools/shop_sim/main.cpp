// shop_sim: plays a scripted list of shop actions on a seeded run.
//   shop_sim CONTENT_DIR SCRIPT_JSON [--seed N] [--data DIR]
// The run starts at the script's round with the content's first deck; each
// step (buy, sell, move, merge, roll, freeze, buy_slot, end_turn, item,
// freeze_item, reward, reward_target, reward_reroll, relic, skip_relic) prints
// the replay actions of every resolution it set off and the shop it left
// (with its items, an open level-up reward panel or relic choice, and the
// relics owned), as JSON. An end of turn fights an empty enemy squad and opens the next round's
// shop as the battle scene would. Saves go to --data DIR, else to a fresh
// temporary folder that is removed at the end. A bad script: a message naming
// the step on standard error and exit status 2.
//   shop_sim CONTENT_DIR --enemy-squad ROUND [--deck TITLE] [--wins W] [--lives L] [--seed N]
// prints, in the squad dictionary form, the opponent the game builds for ROUND
// when the server has none, with its generator seeded N (default 1). Wins and
// lives are the run's, as the server request would send them; the local build
// does not read them.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "action_printer.h"
#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/battle/stats_per_round.h"
#include "game/build_settings.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/run/file_helper.h"
#include "game/run/game_action_environment.h"
#include "game/run/game_manager.h"
#include "game/run/run_replay_bookings.h"
#include "game/run/run_scenes.h"
#include "game/shop/headless_shop_presenter.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop.h"
#include "game/shop/shop_items.h"
#include "game/shop/shop_online.h"
#include "game/shop/shop_replay.h"
#include "game/shop/shop_script.h"

namespace {

using game::Shop;
using game::ShopScript;
using nlohmann::ordered_json;

// Plays in order and keeps every resolution's actions.
class RecordingReplay : public game::InOrderReplay {
public:
    // The run's resolutions arrive here one list at a time. Each list is added to the record first
    // and then played by the base class, so playing is unchanged by the recording.
    void init_with(std::vector<game::Action> actions, Play play) override {
        // The copies have to be taken before the base call below, which receives the vector by
        // move; after it the list can no longer be relied on here.
        for (const auto& action : actions) recorded.push_back(action);
        game::InOrderReplay::init_with(std::move(actions), std::move(play));
    }
    // Grows over as many resolutions as a step sets off. The record lambda in main prints it and
    // clears it, so at any moment it holds what happened since the last printed entry.
    std::vector<game::Action> recorded;
};

// Takes the scene changes the run and the shop ask for without switching anything. After an end of
// turn main opens the next shop itself, so a request to go to the shop needs no answer here.
class SceneLog : public game::RunScenes {
public:
    void go_to_shop() override {}
    void go_to_battle() override { ++battles; }
    void go_to_main_menu() override {}
    int battles = 0;
};

// The part of a hero's entry that squad and offers share; shop_json adds the cell for the first
// and cost and frozen for the second. The ordered JSON type keeps keys in the order they are
// assigned, so moving a line here changes the printed order.
ordered_json hero_json(const game::Character& hero) {
    ordered_json entry;
    entry["type"] = hero.data->get_type_name();
    entry["level"] = hero.get_level();
    entry["experience"] = hero.get_experience();
    entry["health"] = hero.get_health();
    entry["attack"] = hero.get_attack();
    // Made an object at once, so that a hero without stacks prints {} and not null. Stacks are
    // keyed by title: of two with the same title the later amount would replace the earlier.
    ordered_json stacks = ordered_json::object();
    for (const auto& stack : hero.get_stacks())
        stacks[std::string(game::BuffStack::get_title(stack.type))] = stack.amount;
    entry["stacks"] = std::move(stacks);
    return entry;
}

// Builds the "shop" part of a printed entry from two sources: the counters and owned relics come
// from the run, the slots, items and open panels from the shop. The keys "rewards" and
// "relic_choice" are present only while their panel is open, so a reader must test for them.
ordered_json shop_json(Shop& shop, const game::GameManager& game) {
    const auto& c = game.run().counters();
    ordered_json state;
    state["round"] = c.rounds.get();
    state["coins"] = c.coins.get();
    state["free_rerolls"] = c.free_rerolls.get();
    state["slots_used"] = c.slots_used.get();
    state["slots_total"] = c.slots_total.get();
    ordered_json squad = ordered_json::array();
    for (const auto& slot : shop.squad_slots()) {
        // Empty squad slots are left out. The position in the array therefore says nothing about
        // the place on the grid, which is why each hero carries its cell.
        if (!slot.character) continue;
        ordered_json entry = hero_json(*slot.character);
        entry["cell"] = {slot.grid_pos.x, slot.grid_pos.y};
        squad.push_back(std::move(entry));
    }
    state["squad"] = std::move(squad);
    ordered_json offers = ordered_json::array();
    for (const auto& slot : shop.offer_slots()) {
        if (!slot.character) {
            // An empty offer stays in the list as null, so the later offers keep their index. With
            // the middle one of three gone the list is [hero, null, hero], and the last is still
            // offer 2.
            offers.push_back(nullptr);
            continue;
        }
        ordered_json entry = hero_json(*slot.character);
        entry["cost"] = slot.character->get_cost();
        entry["frozen"] = slot.is_frozen;
        offers.push_back(std::move(entry));
    }
    state["offers"] = std::move(offers);
    ordered_json items = ordered_json::array();
    for (int i = 0; i < shop.items().place_count(); ++i) {
        const auto item = shop.items().item(i);
        if (!item) {
            // As with the offers, null holds the place: the index printed here is the one that
            // item() takes, and a script's item steps pass their place to that same function.
            items.push_back(nullptr);
            continue;
        }
        // Every inner pair begins with a string, so the JSON library makes an object of the list
        // and not an array of arrays.
        items.push_back({{"name", item->name},
                         {"rarity", game::Rarity::GetName(item->rarity)},
                         {"price", item->get_prize()},
                         {"description", item->description},
                         {"frozen", item->is_frozen}});
    }
    state["items"] = std::move(items);
    auto& rewards = shop.level_up_rewards();
    if (rewards.is_open()) {
        ordered_json cards = ordered_json::array();
        for (const auto& reward : rewards.current_rewards())
            cards.push_back({{"name", reward->name},
                             {"rarity", game::Rarity::GetName(reward->rarity)},
                             {"description", reward->description}});
        state["rewards"] = {{"cards", std::move(cards)},
                            {"rerolls", rewards.rerolls()},
                            {"waiting_for_target", rewards.chosen_reward()}};
    }
    // The text on a relic card is asked of the relic choice, not taken from the relic's own data
    // as the name is.
    if (shop.relics().is_open()) {
        ordered_json cards = ordered_json::array();
        for (const auto& relic : shop.relics().current_relics())
            cards.push_back({{"name", relic->name}, {"description", shop.relics().card_description(*relic)}});
        state["relic_choice"] = std::move(cards);
    }
    ordered_json owned = ordered_json::array();
    // An entry without data has no name to print and is skipped.
    for (const auto& relic : game.run().relics())
        if (relic.data) owned.push_back({{"name", relic.data->name}, {"count", relic.amount}});
    state["relics"] = std::move(owned);
    return state;
}

// A drop as the pointer would make it; false with the reason when the shop refused it.
bool drop(Shop& shop, Shop::SlotRef source, Shop::SlotRef target, bool must_merge, std::string& why) {
    // This call carries the drop out as well as judging it. The reason for a refusal is read from
    // the shop right afterwards, before another action can replace it.
    const Shop::DropResult result = shop.drop_data(source, target);
    if (result == Shop::DropResult::NOT_ALLOWED) {
        why = "the drop is not allowed there";
        return false;
    }
    if (result == Shop::DropResult::REFUSED) {
        why = std::string(Shop::refusal_text(shop.refusal()));
        return false;
    }
    // Only judges the outcome: a drop that ended in something other than a merge is reported as
    // failed, but nothing here takes it back. The shop printed with the step shows where the
    // heroes are.
    if (must_merge && result != Shop::DropResult::MERGED) {
        why = "the heroes did not merge";
        return false;
    }
    return true;
}

// Callers also pass the refusal of an action that is allowed, which goes to the default branch
// like every value without its own text here. The result therefore means something only once the
// action has failed.
std::string refusal_name(Shop::Refusal refusal) {
    switch (refusal) {
        case Shop::Refusal::NEED_MORE_COINS: return "Need more coins";
        case Shop::Refusal::ALL_SLOTS_BOUGHT: return "all hero slots are bought";
        case Shop::Refusal::WALKING_IN: return "offers are walking in";
        case Shop::Refusal::INTERACTION_BLOCKED: return "the shop is busy";
        case Shop::Refusal::TURN_ENDED: return "the turn has ended";
        case Shop::Refusal::NOTHING_THERE: return "nothing there";
        case Shop::Refusal::TUTORIAL: return "the tutorial is not finished";
        default: return std::string(Shop::refusal_text(refusal));
    }
}

}  // namespace

// What the --enemy-squad options fill in. Round 0 means the option was not given, and an empty
// deck title means the content's first deck. The seed is set by main from --seed just before use.
struct EnemyRequest {
    std::string deck_title;
    uint64_t round = 0;
    uint64_t seed = 1;
    uint64_t wins = 0;
    uint64_t lives = 5;
};

// The opponent the game builds for a round when the server has none.
int print_enemy_squad(const std::string& content_dir, const EnemyRequest& request, const engine::CommandLine& cl) {
    const auto usage = [&cl](const std::string& problem) { return cl.fail(problem); };
    const std::string& deck_title = request.deck_title;
    game::ContentIssues issues;
    game::ContentSet content = game::ContentLoader(game::ContentClasses::standard()).load(content_dir, issues);
    // Content issues go to standard error, which leaves standard output to the JSON alone. They do
    // not stop the tool; only content without a single hero does.
    for (const auto& issue : issues.all()) std::fprintf(stderr, "shop_sim: content: %s\n", issue.text().c_str());
    // Has to be tested before load_data below, because the content is moved into the game there.
    if (content.characters.empty()) return usage("no hero definitions in " + content_dir);
    engine::log::set_default_level(engine::log::Level::WARNING);
    game::GameManager game({}, content_dir, game::ContentClasses::standard(), [](std::string_view) {});
    game.load_data(std::move(content));
    std::shared_ptr<const game::Deck> deck;
    // An empty title matches at once, so the first deck is taken. With a title the first match
    // wins, and a later deck of the same title is not reached.
    for (const auto& d : game.content().group_decks()) {
        if (deck_title.empty() || d->title == deck_title) {
            deck = d;
            break;
        }
    }
    if (!deck) return usage(deck_title.empty() ? "the content has no deck" : "no deck titled " + deck_title);
    // The round is handed over twice: here as the run's counter and below as the argument of the
    // build. Both must name the same round.
    game.run().counters().rounds.set(static_cast<int>(request.round));
    game.run().counters().wins.set(static_cast<int>(request.wins));
    game.run().counters().lives.set(static_cast<int>(request.lives));
    // Made fresh from the seed and used for nothing before the build, so loading the content or
    // choosing the deck does not shift its numbers.
    engine::Random random(request.seed);
    const game::Squad squad = game.create_squad_for_round(static_cast<int>(request.round), *deck, random);
    std::printf("%s\n", squad.to_dict().dump(2).c_str());
    return 0;
}

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string data_dir;
    // Left empty when --seed is absent, because the two modes fall back differently: the
    // opponent's generator goes straight to 1, while a scripted run first looks for a seed in the
    // script.
    std::optional<uint64_t> seed;
    EnemyRequest enemy;
    engine::CommandLine cl(
        "shop_sim",
        {"shop_sim CONTENT_DIR SCRIPT_JSON [--seed N] [--data DIR]",
         "shop_sim CONTENT_DIR --enemy-squad ROUND [--deck TITLE] [--wins W] [--lives L] [--seed N]"},
        game::build_settings::version_line("shop_sim"));
    cl.describe(
        "Plays the shop actions of SCRIPT_JSON (buy, sell, move, merge, roll, freeze, buy_slot, end_turn,\n"
        "item, freeze_item, reward, reward_target, reward_reroll, relic, skip_relic) on a seeded run and\n"
        "prints each step's replay actions and the shop it left as JSON. With --enemy-squad it prints the\n"
        "opponent the game builds for ROUND when the server has none, in the squad dictionary form.");
    cl.number("--seed", "N", "the seed of the run (of the opponent's generator: default 1)", seed);
    cl.text("--data", "DIR", "keep the saves in DIR (default: a temporary folder, removed at the end)", data_dir);
    // The lower bound of 1 is what lets a round of 0 mean that the option is absent.
    cl.number("--enemy-squad", "ROUND", "print the opponent built for ROUND (1 to 1000)", enemy.round, 1, 1000);
    cl.text("--deck", "TITLE", "the opponent's deck (default the content's first)", enemy.deck_title);
    cl.number("--wins", "W", "the run's wins, as the server request would send them", enemy.wins);
    cl.number("--lives", "L", "the run's lives (default 5)", enemy.lives);
    // Only one positional argument is demanded, since --enemy-squad takes no script. The scripted
    // mode checks for the second one itself further down.
    cl.positional({"CONTENT_DIR", "SCRIPT_JSON"}, files, 1);
    // A returned status ends the program. Past this line at least one positional argument is
    // present, so files[0] can be read.
    if (auto status = cl.parse(argc, argv)) return *status;
    const std::string& content_dir = files[0];
    if (auto status = cl.require_folder(content_dir, "content folder")) return *status;
    if (enemy.round > 0) {
        if (files.size() > 1) return cl.fail("--enemy-squad takes no script");
        enemy.seed = seed.value_or(1);
        return print_enemy_squad(content_dir, enemy, cl);
    }
    if (files.size() < 2) return cl.fail("missing SCRIPT_JSON");
    const std::string& script_path = files[1];
    if (auto status = cl.require_file(script_path, "script")) return *status;
    const auto usage = [&cl](const std::string& problem) { return cl.fail(problem); };

    std::ifstream file(script_path);
    if (!file) return usage("cannot read " + script_path);
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next line turns into a message with the path.
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) return usage(script_path + " is not valid JSON");
    std::string error;
    const auto script = ShopScript::read(document, error);
    if (!script) return usage(script_path + ": " + error);

    const game::ContentClasses classes = game::ContentClasses::standard();
    game::ContentIssues issues;
    game::ContentSet content = game::ContentLoader(classes).load(content_dir, issues);
    for (const auto& issue : issues.all()) std::fprintf(stderr, "shop_sim: content: %s\n", issue.text().c_str());
    if (content.characters.empty()) return usage("no hero definitions in " + content_dir);

    // The saves go somewhere of the tool's own.
    bool remove_data = false;
    if (data_dir.empty()) {
        // mkdtemp needs the six X at the end and writes the real name over them. The path is
        // therefore built as a string of our own that can be changed in place, and afterwards
        // holds the folder that was made.
        std::string pattern = (std::filesystem::temp_directory_path() / "shop_sim-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return usage("cannot make a temporary folder");
        data_dir = pattern;
        // Set only for a folder made here, so a folder named with --data is never deleted.
        remove_data = true;
    }
    engine::log::set_default_level(engine::log::Level::WARNING);

    int status = 0;
    {
        // The game, the shops and the file helper live inside this block. They are gone when it
        // closes, before the folder holding their saves is removed below.
        game::GameManager game({}, content_dir, classes, [](std::string_view) {});
        std::shared_ptr<game::Deck> deck;
        if (!content.decks.empty()) {
            // A copy, so that update_per_rarity works on the tool's own deck and not on the one in
            // the content. It must be made before load_data, which moves the content away.
            deck = std::make_shared<game::Deck>(*content.decks.front());
        } else {
            // Content without decks still gives a playable run: the deck then consists of all its
            // heroes.
            deck = std::make_shared<game::Deck>();
            deck->characters = content.characters;
        }
        deck->update_per_rarity();
        game.load_data(std::move(content));
        game::FileHelper::Options options;
        options.base = data_dir;
        options.debug_build = true;
        game::FileHelper files(options);
        SceneLog scenes;
        // The services come before start_new_game, so the run has its file helper and scenes from
        // its first action on. The others stay null.
        game.run().set_services({&files, nullptr, &scenes, nullptr, nullptr});
        game.run().start_new_game(script->round);
        game.run().use_deck(*deck);
        game.run().set_should_upload(false);

        // The command line wins over the script, and the script over the default. With --seed 7
        // and a script seed of 3 the run uses 7; without the option it uses 3; with neither, 1.
        // The same expression gives the seed printed in the output.
        engine::Random random(seed.value_or(script->seed.value_or(1)));
        game::StatsPerRound stats;
        game::GameActionEnvironment environment(game, nullptr, stats);
        game::RunReplayBookings bookings(game, nullptr);
        game::HeadlessShopPresenter presenter;
        RecordingReplay replay;
        game::OfflineShopOnline online;
        // Used for the first shop and again after every end of turn. Each shop gets the same
        // presenter, replay, statistics and bookings, and has been entered before it is returned.
        auto open_shop = [&] {
            Shop::Services services{game, random, presenter, replay};
            services.environment = &environment;
            services.stats_per_round = &stats;
            services.files = &files;
            services.scenes = &scenes;
            services.online = &online;
            services.bookings = &bookings;
            services.unspent_resources_warning = false;
            auto shop = std::make_unique<Shop>(services);
            shop->enter();
            return shop;
        };

        ordered_json out;
        out["seed"] = seed.value_or(script->seed.value_or(1));
        ordered_json steps = ordered_json::array();
        // Closes one entry: whatever was replayed and shown since the previous entry belongs to
        // this step. Both logs are cleared at the end; without that every entry would repeat the
        // ones before it. The popups are not touched here but at the start of each step.
        auto record = [&](ordered_json step, Shop& shop) {
            ordered_json actions = ordered_json::array();
            for (const auto& action : replay.recorded) actions.push_back(battle_sim::ActionPrinter::to_json(action));
            step["actions"] = std::move(actions);
            step["shown"] = presenter.log;
            step["shop"] = shop_json(shop, game);
            steps.push_back(std::move(step));
            replay.recorded.clear();
            presenter.log.clear();
        };

        // Declared after everything its services point to, so it is destroyed before them.
        auto shop = open_shop();
        // Step 0 is the opening of the first shop; the script's own steps are numbered from 1.
        record(ordered_json{{"step", 0}, {"do", "enter"}, {"ok", true}}, *shop);
        for (size_t i = 0; i < script->steps.size(); ++i) {
            const ShopScript::Step& s = script->steps[i];
            // A refused item or reward takes its reason from the last popup, which must not be one
            // left over from an earlier step.
            presenter.popups.clear();
            std::string why;
            bool ok = false;
            auto squad_ref = [](game::GridPos pos) {
                return Shop::SlotRef{game::ShopCharacterSlot::GAME_CHARACTER, Shop::squad_slot_index(pos)};
            };
            // An offer index of 0 or more makes the shop's offer the source; a negative one means
            // the hero stands in the squad, at the step's from cell.
            const Shop::SlotRef from =
                s.offer >= 0 ? Shop::SlotRef{game::ShopCharacterSlot::SHOP_CHARACTER, s.offer} : squad_ref(s.from);
            switch (s.kind) {
                // Buying and moving make the same call and differ only in the source chosen above.
                // Either may end in a merge; only the merge step insists on one.
                case ShopScript::Kind::BUY: ok = drop(*shop, from, squad_ref(s.to), false, why); break;
                case ShopScript::Kind::MERGE: ok = drop(*shop, from, squad_ref(s.to), true, why); break;
                case ShopScript::Kind::MOVE: ok = drop(*shop, from, squad_ref(s.to), false, why); break;
                case ShopScript::Kind::SELL:
                    // The reason is asked for before the action, while the shop is still in the
                    // state that decides it. It is filled in even when the sale succeeds, and is
                    // printed only when ok is false. Roll, freeze, slot and end of turn follow the
                    // same order.
                    why = refusal_name(shop->why_not_sell(Shop::squad_slot_index(s.from)));
                    ok = shop->sell_character(Shop::squad_slot_index(s.from));
                    break;
                case ShopScript::Kind::ROLL:
                    why = refusal_name(shop->why_not_roll());
                    ok = shop->on_roll_shop();
                    break;
                case ShopScript::Kind::FREEZE:
                    why = refusal_name(shop->why_not_freeze(s.offer));
                    ok = shop->freeze(s.offer);
                    break;
                case ShopScript::Kind::BUY_SLOT:
                    why = refusal_name(shop->why_not_buy_slot());
                    ok = shop->on_buy_slot();
                    break;
                case ShopScript::Kind::ITEM:
                    // An item is used in two stages: it is pressed, then a hero is chosen for it.
                    // If the press fails, the reason depends on whether there is an item at that
                    // place at all.
                    if (!shop->items().shop_item_pressed(s.place)) {
                        why = shop->items().item(s.place) ? "the shop is busy" : "no item there";
                        break;
                    }
                    ok = shop->items().character_chosen(Shop::squad_slot_index(s.to));
                    if (!ok) why = presenter.popups.empty() ? "not used" : presenter.popups.back();
                    break;
                case ShopScript::Kind::FREEZE_ITEM:
                    ok = shop->items().freeze_item(s.place);
                    if (!ok) why = "no item there, or the shop is busy";
                    break;
                case ShopScript::Kind::REWARD:
                    ok = shop->level_up_rewards().reward_button_pressed(s.card);
                    if (!ok) why = "no such reward card";
                    break;
                case ShopScript::Kind::REWARD_TARGET:
                    // The second half of a reward that needs a hero; the card itself was pressed
                    // in an earlier step of its own.
                    ok = shop->level_up_rewards().character_chosen(Shop::squad_slot_index(s.to));
                    if (!ok)
                        why = presenter.popups.empty() ? "no reward waits for a hero there" : presenter.popups.back();
                    break;
                case ShopScript::Kind::REWARD_REROLL:
                    ok = shop->level_up_rewards().reroll();
                    if (!ok) why = "no reroll left";
                    break;
                case ShopScript::Kind::RELIC:
                    ok = shop->relics().relic_button_pressed(s.card);
                    if (!ok) why = "no such relic card";
                    break;
                case ShopScript::Kind::SKIP_RELIC:
                    ok = shop->relics().skip();
                    if (!ok) why = "no relic choice is open";
                    break;
                case ShopScript::Kind::END_TURN: {
                    why = refusal_name(shop->why_not_end_turn());
                    // Decided by the question alone, before anything is pressed. A refused end of
                    // turn leaves the switch here and is recorded like any other refused step.
                    ok = shop->why_not_end_turn() == Shop::Refusal::NONE;
                    if (!ok) break;
                    // No server here: the opponent is the one built on the worker thread.
                    while (!shop->enemy_squad()) {
                        // Lets the shop pick up the finished opponent without moving its time
                        // forward. The thread sleeps only if there is still none, so an opponent
                        // that is ready costs no wait.
                        shop->process(0.0);
                        if (!shop->enemy_squad()) std::this_thread::sleep_for(std::chrono::microseconds(100));
                    }
                    shop->end_turn_pressed();
                    // Recorded before the round is raised and paid below, so this entry shows the
                    // shop as the end of turn left it. The result is 0 when the run holds no
                    // battle data.
                    ordered_json step{{"step", i + 1}, {"do", "end_turn"}, {"ok", true}};
                    step["battle_result"] = game.run().battle_data() ? game.run().battle_data()->get_result() : 0;
                    record(std::move(step), *shop);
                    // The battle scene's part: the next round is paid and its shop opens.
                    game.run().counters().rounds.change_by(1);
                    // Added to the coins left over, not set in their place. With an additional
                    // income of 2 the run gains COINS_PER_ROUND + 2; without a state it gains
                    // COINS_PER_ROUND.
                    game.run().counters().coins.change_by(
                        game::GameManager::COINS_PER_ROUND +
                        (game.run().state() ? game.run().state()->additional_income : 0));
                    // The old shop is destroyed first. Assigning directly would build and enter
                    // the new one while the old one still existed, both using the same services.
                    shop.reset();
                    shop = open_shop();
                    record(ordered_json{{"step", i + 1}, {"do", "enter"}, {"ok", true}}, *shop);
                    // Goes on with the next script step, past the common record below, because
                    // this step has already written two entries under one number: "end_turn" and
                    // "enter".
                    continue;
                }
            }
            ordered_json step{{"step", i + 1}, {"do", ShopScript::kind_name(s.kind)}, {"ok", ok}};
            // A refusal is part of the output, not an error: the script goes on with its next step
            // and the exit status stays 0.
            if (!ok) step["refused"] = why;
            record(std::move(step), *shop);
        }
        // The entries are gathered and printed as one document at the end, so nothing reaches
        // standard output while the script is still running.
        out["steps"] = std::move(steps);
        std::cout << out.dump(2) << "\n";
    }
    if (remove_data) {
        // With an error code the removal does not throw, and a folder that cannot be removed
        // leaves the exit status as it is.
        std::error_code ignored;
        std::filesystem::remove_all(data_dir, ignored);
    }
    return status;
}
