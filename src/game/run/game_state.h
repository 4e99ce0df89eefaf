#pragma once
// The state of one run: everything needed to rebuild the shop, or replay the
// pending battle, after the program was closed. Its dictionary form is the
// file "last_run.save". A saved run is outside input: every value is checked
// where it is read, and a run that fails a check is refused as a whole.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/character.h"
#include "game/data/deck.h"
#include "game/data/grid_pos.h"
#include "game/data/level_up_rewards/level_up_reward.h"
#include "game/data/relics/relic.h"
#include "game/data/shop_items/shop_item.h"

namespace game {

class GameManager;
struct GameStateReading;

class GameState {
public:
    static constexpr int GAME_STATE_VERSION = 8;
    // The key whose number must be GAME_STATE_VERSION before any other key is read.
    static constexpr std::string_view VERSION_KEY = "version";
    // Coins gained from effects in one run that earn the achievement.
    static constexpr int GENERATE_COIN_AMOUNT = 75;

    enum class GameMode : int { Casual = 0, Ranked = 1, CustomLobby = 2 };
    enum class ParseResult : int { SUCCESS = 0, UNDEFINED_ERROR = 1, VERSION_MISMATCH = 2 };

    using Dictionary = nlohmann::ordered_json;
    using CharacterList = std::vector<std::shared_ptr<Character>>;

    // Told when additional_coins reaches GENERATE_COIN_AMOUNT.
    std::function<void()> on_generate_coin;

    int version = 1;
    std::shared_ptr<Deck> active_deck;
    int game_round = 1;
    int lives = 5;
    int wins = 0;
    int coins = 10;
    int slots_total = 3;
    int max_level_up_rewards = 3;
    // The most rewards a level-up offers; a saved run holds 3 or 4.
    static constexpr int MAX_LEVEL_UP_REWARDS = 4;
    // Rerolls of one level-up offer.
    static constexpr int MAX_REWARD_REROLLS = 2;
    // Relics offered in one choice.
    static constexpr int RELIC_CHOICES = 3;
    bool should_upload = true;
    CharacterList chars;
    CharacterList shop_chars;   // null where the slot is empty or its offer frozen
    CharacterList bench_chars;  // null where the slot holds no frozen offer
    std::vector<std::shared_ptr<ShopItem>> shop_items;
    std::vector<Relic> relics;
    std::vector<std::shared_ptr<const LevelUpReward>> rewards;
    GridPos rewards_character_pos;
    int chosen_reward = -1;
    std::string active_battle;
    int rerolls = 0;
    int64_t opponent_squad_id = -1;
    bool is_survival = false;
    GameMode game_mode = GameMode::Casual;
    int survival_elo = 0;
    int survival_round = 0;
    bool exp_earned = false;
    int left_side_deaths = 0;
    std::vector<std::string> relic_choice;
    int losing_streak = 0;
    bool received_health_kit = false;
    bool bought_any_items = false;
    bool bought_legendary_heroes = false;
    bool bought_epic_or_legendary_heroes = false;
    std::vector<bool> bunny_rounds;
    std::map<int, bool> bought_characters;
    int enemies_frozen = 0;
    CharacterList quorvel_squad;
    int last_round_with_purchase = 0;
    int free_rerolls = 0;
    std::vector<nlohmann::json> last_battle_stats;
    int additional_income = 0;

    int additional_coins() const { return _additional_coins; }
    // Also tells on_generate_coin from 75 on.
    void set_additional_coins(int value);

    bool is_casual() const { return game_mode == GameMode::Casual; }
    bool is_ranked() const { return game_mode == GameMode::Ranked; }
    bool is_custom_lobby() const { return game_mode == GameMode::CustomLobby; }

    Dictionary to_dict() const;
    // A copy sharing nothing the game changes later, for a write on another thread: heroes and
    // shop items of its own; definitions, the deck and rewards are never changed in place.
    GameState detached_copy() const;
    // On SUCCESS this object holds the run; otherwise it is left as it was,
    // and one line says why. Heroes, items, relics and rewards come from the
    // content of `game`, whose build also fixes the item places.
    ParseResult from_dict(const nlohmann::json& dict, const GameManager& game);
    std::string to_json_string() const;
    ParseResult from_json_string(std::string_view text, const GameManager& game);

    // Hero offers of a round: 3, 4 from round 5, 5 from round 9.
    static int offer_count(int round);
    // Item places of a round: 1, 2 from round 5; none without items.
    static int item_places(int round, bool has_items);

    // The save's hero entry; {} for an empty slot.
    static Dictionary char_to_dict(const Character* character);

private:
    // Holds the table of the saved keys, each named once, read and written through it.
    friend struct GameStateReading;
    int _additional_coins = 0;
};

}  // namespace game
