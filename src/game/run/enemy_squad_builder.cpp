/*
 * Plays a shop by itself to put together an opponent's squad. A Build starts with a budget, one
 * free slot and a first set of offers, then repeats a cycle: available_actions lists what the
 * current state allows, one entry is picked at random, and the matching step changes gold, offers,
 * slots and heroes. The steps don't check again, so each relies on having been listed just before.
 * All chance comes from the one generator passed in, so adding or reordering a draw changes the
 * squad a seed yields. EnemySquadJob runs such a build on its own thread and hands the result over
 * once.
 */
#include "game/run/enemy_squad_builder.h"

#include <algorithm>
#include <memory>

#include "game/data/buff_stack.h"
#include "game/data/character.h"
#include "game/data/grid_pos.h"
#include "game/run/game_manager.h"

namespace game {

namespace {

using CharacterPtr = std::shared_ptr<Character>;

// The working state of one build.
struct Build {
    // Held by reference, like the generator below, so both must outlive the build.
    const EnemySquadBuilder::Inputs& in;
    engine::Random& random;
    int gold = 0;
    // The first hero needs no slot purchase. bought.size() + free_slots stays within
    // MAX_CHARACTERS_PER_GRID, as a slot is sold only when none is free and fewer heroes than that
    // are bought; so a free slot always has an open cell.
    int free_slots = 1;
    std::vector<CharacterPtr> bought;
    std::vector<int> open_cells;  // n stands for the cell (n mod 3, n div 3)
    std::vector<CharacterPtr> offers;
    std::vector<std::shared_ptr<ShopItem>> items;

    void draw_offers() {
        offers.clear();
        const int count = EnemySquadBuilder::hero_offer_count(in.rounds);
        for (int i = 0; i < count; ++i) {
            // The hero draw goes by round, the offer count by rounds. A null draw is skipped, so
            // there can be fewer offers than count, or none.
            auto data = GameManager::draw_character_for_round(in.round, in.deck, in.relics, random);
            if (data) offers.push_back(Character::create(std::move(data)));
        }
    }

    // Set-up offers: plain items that only have a rarity and the default price.
    void plain_items() {
        // buy_item reads only the price and the rarity, so these work without drawing a real item;
        // the first reroll replaces them with drawn ones.
        items.clear();
        for (int i = 0; i < EnemySquadBuilder::item_offer_count(in.rounds); ++i) {
            auto item = std::make_shared<ShopItem>();
            item->rarity = GameManager::get_random_rarity_for_round(in.rounds, random);
            items.push_back(std::move(item));
        }
    }

    void drawn_items() {
        items.clear();
        for (int i = 0; i < EnemySquadBuilder::item_offer_count(in.rounds); ++i) {
            if (auto item = in.item_draw.get_random_shop_item(in.rounds, random)) items.push_back(std::move(item));
        }
    }

    // Needs a hero in bought. Levelling up works on one, and BUY_ITEM is listed only when bought
    // isn't empty.
    Character& random_bought() { return *bought[random.pick_index(bought.size())]; }

    // Each point to health when a draw is above one half, else to attack; then to a random hero.
    void deal_stat_points(int points) {
        int health = 0;
        int attack = 0;
        for (int i = 0; i < points; ++i) {
            if (random.randf() > 0.5) {
                ++health;
            } else {
                ++attack;
            }
        }
        // The whole sum goes to one hero: 3 points drawn as health, attack, health give it 2
        // health and 1 attack.
        random_bought().change_stats(health, attack, Character::FORCE_PERMA);
    }

    void give_random_stack(int amount) {
        Character& hero = random_bought();
        hero.change_stack(BuffStack::get_random_stack(random), amount, Character::FORCE_PERMA);
    }

    bool any_offer_affordable() const {
        return std::any_of(offers.begin(), offers.end(), [&](const CharacterPtr& c) { return c->get_cost() <= gold; });
    }

    // A hero is listed once per matching affordable offer, so two such offers give it two entries
    // in the random pick. The raw pointers hold because bought shares ownership of the heroes.
    std::vector<Character*> upgradable() const {
        std::vector<Character*> list;
        for (const CharacterPtr& offer : offers) {
            for (const CharacterPtr& hero : bought) {
                if (hero->data->type == offer->data->type && hero->get_level() < 3 && offer->get_cost() <= gold) {
                    list.push_back(hero.get());
                }
            }
        }
        return list;
    }

    bool any_item_affordable() const {
        return std::any_of(items.begin(), items.end(),
                           [&](const std::shared_ptr<ShopItem>& i) { return i->get_prize() <= gold; });
    }

    std::vector<EnemySquadBuilder::CreationAction> available_actions() const {
        using Action = EnemySquadBuilder::CreationAction;
        std::vector<Action> actions;
        if (free_slots > 0 && any_offer_affordable()) actions.push_back(Action::BUY_RANDOM_CHAR);
        if (!upgradable().empty()) actions.push_back(Action::LEVEL_UP_CHAR);
        // Slots can't be stockpiled: the next one is on sale only after the last was filled.
        if (gold >= EnemySquadBuilder::SLOT_COST && free_slots == 0 &&
            bought.size() < static_cast<size_t>(GameManager::MAX_CHARACTERS_PER_GRID)) {
            actions.push_back(Action::BUY_SLOT);
        }
        // This check must stay between the others. An affordable hero, level-up or slot rules out
        // a reroll while offers remain, but an affordable item, checked below, doesn't.
        if (gold >= EnemySquadBuilder::REROLL_COST && (offers.empty() || actions.empty())) {
            actions.push_back(Action::REROLL);
        }
        if (!in.demo && !bought.empty() && !items.empty() && any_item_affordable()) {
            actions.push_back(Action::BUY_ITEM);
        }
        return actions;
    }

    void buy_random_char() {
        std::vector<size_t> affordable;
        for (size_t i = 0; i < offers.size(); ++i) {
            if (offers[i]->get_cost() <= gold) affordable.push_back(i);
        }
        const size_t index = affordable[random.pick_index(affordable.size())];
        // Copies the pointer first, so the hero survives the removal of its offer.
        CharacterPtr hero = offers[index];
        offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(index));
        const size_t cell_index = random.pick_index(open_cells.size());
        const int cell = open_cells[cell_index];
        open_cells.erase(open_cells.begin() + static_cast<std::ptrdiff_t>(cell_index));
        hero->is_left_side = false;
        // Cell 5 becomes column 5 mod 3 = 2 and row 5 div 3 = 1. The permanent and the battle
        // position get the same cell.
        hero->set_grid_pos(GridPos{cell % GridPos::GRID_SIZE, cell / GridPos::GRID_SIZE}, Character::FORCE_PERMA);
        hero->set_grid_pos(GridPos{cell % GridPos::GRID_SIZE, cell / GridPos::GRID_SIZE}, Character::FORCE_BATTLE);
        gold -= hero->get_cost();
        free_slots -= 1;
        // Comes last because the move empties hero, whose cost is still read above.
        bought.push_back(std::move(hero));
    }

    void level_up_char() {
        const std::vector<Character*> list = upgradable();
        Character& hero = *list[random.pick_index(list.size())];
        // Remembered before the experience is added, to tell below whether this step reached a new
        // level.
        const int level = hero.get_level();
        std::vector<size_t> same_type;
        for (size_t i = 0; i < offers.size(); ++i) {
            if (offers[i]->data->type == hero.data->type) same_type.push_back(i);
        }
        // Uses up one offer of the hero's type. The hero itself lives in bought, so the reference
        // stays valid.
        offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(same_type[random.pick_index(same_type.size())]));
        const Character::ExperienceGain gain = hero.add_experience(1, Character::FORCE_PERMA);
        hero.change_stats(gain.health, gain.attack, Character::FORCE_PERMA);
        gold -= hero.get_cost();
        // Experience that doesn't complete a level still brings its stat gain, but no reward.
        if (hero.get_level() == level) return;

        // The rarity's number raises the reward: with q = 1 it is 3 stat points, 2 gold or a stack
        // of 2.
        const int q = static_cast<int>(GameManager::get_random_rarity_for_round(in.rounds, random));
        switch (random.randi_range(0, 2)) {
            case 0: deal_stat_points(2 + q); break;
            case 1: gold += 1 + q; break;
            default: give_random_stack(1 + q); break;
        }
    }

    void buy_item() {
        std::vector<size_t> affordable;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]->get_prize() <= gold) affordable.push_back(i);
        }
        const size_t index = affordable[random.pick_index(affordable.size())];
        const std::shared_ptr<ShopItem> item = items[index];
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        gold -= item->get_prize();
        const int rarity = static_cast<int>(item->rarity);
        // Draws of 0, 1 and 2 deal stat points, a 3 gives a stack. A rarity of 1 means 3 points or
        // a stack of 2.
        if (random.randi_range(0, 3) < 3) {
            deal_stat_points(2 + rarity);
        } else {
            give_random_stack(1 + rarity);
        }
    }
};

}  // namespace

// With 10 coins per round, round 5 has base 50 and half 25, and 25 * 0.4 adds 10, so the budget is
// 60. Round 1 gets no extra, since round - 1 is 0.
int EnemySquadBuilder::budget_for_round(int round) {
    const int base = GameManager::COINS_PER_ROUND * round;
    const int half = base / 2;
    return base + static_cast<int>(half * (static_cast<double>(round - 1) / 10.0));
}

Squad EnemySquadBuilder::create_squad_for_round(const Inputs& inputs, engine::Random& random,
                                                std::vector<CreationAction>* taken) {
    Build build{inputs, random};
    build.gold = budget_for_round(inputs.round);
    for (int n = 0; n < GameManager::MAX_CHARACTERS_PER_GRID; ++n) build.open_cells.push_back(n);
    build.draw_offers();
    build.plain_items();

    // Every purchase removes an offer, a reroll costs gold and levels end at 3: the loop ends.
    while (true) {
        // Listed anew on each pass, because the last action may have changed gold, offers or
        // slots.
        const std::vector<CreationAction> actions = build.available_actions();
        if (actions.empty()) break;
        const CreationAction action = random.pick(actions);
        if (taken != nullptr) taken->push_back(action);
        switch (action) {
            case CreationAction::BUY_RANDOM_CHAR: build.buy_random_char(); break;
            case CreationAction::LEVEL_UP_CHAR: build.level_up_char(); break;
            case CreationAction::BUY_SLOT:
                build.free_slots += 1;
                build.gold -= SLOT_COST;
                break;
            case CreationAction::REROLL:
                // Replaces heroes and items together; unbought offers are lost.
                build.draw_offers();
                build.drawn_items();
                build.gold -= REROLL_COST;
                break;
            case CreationAction::BUY_ITEM: build.buy_item(); break;
        }
    }

    Squad squad;
    squad.player_name = "Quorvel";
    squad.game_round = inputs.round;
    squad.elo = -1;
    squad.player_id = -1;
    squad.external_provider = "zepl";
    squad.external_id = "0";
    squad.chars = std::move(build.bought);
    return squad;
}

EnemySquadJob::EnemySquadJob(EnemySquadBuilder::Inputs inputs, uint64_t seed) : _inputs(std::move(inputs)) {
    // Started in the body, when the members the worker uses are already initialised. The lambda
    // holds this, so the job must keep its address while the worker runs.
    _thread = std::thread([this, seed] {
        engine::Random random(seed);
        _result = EnemySquadBuilder::create_squad_for_round(_inputs, random);
        // Must follow the write to _result: the release store pairs with the acquire load in
        // done(), so a thread that sees true also sees the finished squad.
        _done.store(true, std::memory_order_release);
    });
}

EnemySquadJob::~EnemySquadJob() {
    // Destroying a std::thread that is still joinable ends the program. After take() has joined,
    // there is nothing left to wait for.
    if (_thread.joinable()) _thread.join();
}

std::optional<Squad> EnemySquadJob::take() {
    if (!done()) return std::nullopt;
    if (_thread.joinable()) _thread.join();
    // Leaves _result empty, so a second take() gives none although done() stays true.
    return std::exchange(_result, std::nullopt);
}

}  // namespace game
