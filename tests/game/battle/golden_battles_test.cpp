// A corpus of seeded battles over the game's own content, drawn from a fixed
// seed (squads of one to nine heroes, every level, given stacks, rounds 1 to
// 15). Each battle's result and a digest of its whole action list are kept in
// tests/fixtures/battles/golden_battles.txt: a change to the rules that alters
// any action of any battle shows here. A change that alters results on purpose
// re-records the file with NINEFOLD_WRITE_GOLDENS=1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "game/battle/battle.h"
#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/grid_pos.h"
#include "game/data/squad.h"
#include "game/resolver/action.h"
#include "game/resolver/event_resolver.h"
#include "support/build_paths.h"
#include "support/content_environment.h"
#include "support/content_suite.h"

namespace game {
namespace {

constexpr int BATTLE_COUNT = 300;
const std::filesystem::path GOLDEN_PATH =
    std::filesystem::path(test_support::FIXTURES_DIR) / "battles/golden_battles.txt";

// Draws the squads; its own generator, so a change to the game's never moves the corpus.
class Draw {
public:
    explicit Draw(uint64_t seed) : _state(seed) {}
    uint64_t next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In lo..hi, both included.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }

private:
    uint64_t _state;
};

// FNV-1a over every field of every action, in order.
uint64_t digest(const std::vector<Action>& actions) {
    uint64_t hash = 0xcbf29ce484222325ull;
    auto mix = [&](int64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    };
    for (const Action& action : actions) {
        for (int64_t value : action.to_ints()) mix(value);
    }
    return hash;
}

struct Outcome {
    int64_t result = 0;
    bool aborted = false;
    size_t action_count = 0;
    uint64_t hash = 0;
    bool operator==(const Outcome&) const = default;
};

std::string to_line(int index, const Outcome& o) {
    std::ostringstream out;
    out << index << ' ' << o.result << ' ' << (o.aborted ? 1 : 0) << ' ' << o.action_count << ' ' << std::hex << o.hash;
    return out.str();
}

class GoldenBattles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _set = &test_support::game_content_set(); }

    // One squad in its dictionary form: distinct cells, any level, up to three given stacks.
    static nlohmann::json squad_dict(Draw& draw) {
        const int size = draw.range(1, Squad::MAX_CHARACTERS);
        std::vector<GridPos> cells;
        for (int x = 0; x < GridPos::GRID_SIZE; ++x)
            for (int y = 0; y < GridPos::GRID_SIZE; ++y) cells.push_back({x, y});
        nlohmann::json chars = nlohmann::json::array();
        for (int i = 0; i < size; ++i) {
            const int cell = draw.range(0, static_cast<int>(cells.size()) - 1);
            const GridPos pos = cells[static_cast<size_t>(cell)];
            cells.erase(cells.begin() + cell);
            const auto& data =
                _set->characters[static_cast<size_t>(draw.range(0, static_cast<int>(_set->characters.size()) - 1))];
            const int max_experience = data->max_level >= 3 ? 5 : data->max_level == 2 ? 2 : 0;
            const int exp = draw.range(0, max_experience);
            int charges = -1;
            if (!data->effects.empty()) {
                if (const auto* level = data->effects.front().get_effect_for_level(CharacterData::get_level(exp)))
                    charges = level->charges;
            }
            nlohmann::json stacks = nlohmann::json::array();
            const int stack_count = draw.range(0, 3);
            std::vector<int> kinds;
            for (int k = 1; k < BuffStack::TYPE_COUNT; ++k) kinds.push_back(k);
            for (int s = 0; s < stack_count; ++s) {
                const int pick = draw.range(0, static_cast<int>(kinds.size()) - 1);
                stacks.push_back({{"type", kinds[static_cast<size_t>(pick)]}, {"amount", draw.range(1, 4)}});
                kinds.erase(kinds.begin() + pick);
            }
            chars.push_back({{"type", static_cast<int>(data->type)},
                             {"grid_x", pos.x},
                             {"grid_y", pos.y},
                             {"exp", exp},
                             {"health", data->health + exp + draw.range(0, 3)},
                             {"attack", data->attack + exp + draw.range(0, 2)},
                             {"stacks", stacks},
                             {"charges", charges}});
        }
        return {{"chars", chars}};
    }

    // On the kept resolver when one is given (its generator reseeded per battle), else on a fresh one.
    static Outcome fight(int index, EventResolver* kept = nullptr, engine::Random* kept_random = nullptr) {
        Draw draw(0x5eed0000u + static_cast<uint64_t>(index));
        const Squad::DefinitionLookup lookup = [](int type) -> std::shared_ptr<const CharacterData> {
            for (const auto& c : _set->characters) {
                if (c->type == type) return c;
            }
            return nullptr;
        };
        auto left = Squad::from_dict(squad_dict(draw), true, lookup);
        auto right = Squad::from_dict(squad_dict(draw), false, lookup);
        EXPECT_TRUE(left && right) << "battle " << index << ": a drawn squad was refused";
        if (!left || !right) return {};
        const int round = draw.range(1, 15);
        test_support::ContentEnvironment environment(*_set);
        const uint64_t seed = static_cast<uint64_t>(index) * 7919u + 17u;
        engine::Random random(seed);
        Battle::Data data;
        if (kept) {
            *kept_random = engine::Random(seed);
            data = Battle::resolve_battle(*left, *right, *kept, round, &environment);
        } else {
            data = Battle::resolve_battle(*left, *right, random, round, &environment);
        }
        return {data.get_result(), data.was_aborted, data.actions.size(), digest(data.actions)};
    }

    static std::vector<std::string> recorded_lines() {
        std::ifstream in(GOLDEN_PATH);
        EXPECT_TRUE(in) << "no " << GOLDEN_PATH << " (NINEFOLD_WRITE_GOLDENS=1 writes it)";
        std::vector<std::string> recorded;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#') recorded.push_back(line);
        }
        return recorded;
    }

    static void expect_recorded(const std::vector<std::string>& lines) {
        const std::vector<std::string> recorded = recorded_lines();
        ASSERT_EQ(recorded.size(), lines.size()) << "the corpus changed size; re-record it";
        int differing = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (recorded[i] != lines[i] && differing++ < 10) {
                ADD_FAILURE() << "recorded  " << recorded[i] << "\nnow gives " << lines[i];
            }
        }
        EXPECT_EQ(differing, 0) << "battles differ from the recorded corpus";
    }

    static inline const ContentSet* _set = nullptr;
};

TEST_F(GoldenBattles, SeededBattlesGiveTheRecordedActions) {
    ASSERT_FALSE(_set->characters.empty()) << "the game's content did not load";
    std::vector<std::string> lines;
    int left_wins = 0, right_wins = 0, draws = 0;
    for (int i = 0; i < BATTLE_COUNT; ++i) {
        const Outcome o = fight(i);
        EXPECT_GT(o.action_count, 1u) << "battle " << i;
        (o.result > 0 ? left_wins : o.result < 0 ? right_wins : draws)++;
        lines.push_back(to_line(i, o));
    }
    // The corpus is worth keeping only while it covers the ways a battle ends.
    EXPECT_GT(left_wins, 0);
    EXPECT_GT(right_wins, 0);
    EXPECT_GT(draws, 0);

    const char* write = std::getenv("NINEFOLD_WRITE_GOLDENS");
    if (write && std::string(write) == "1") {
        std::ofstream out(GOLDEN_PATH);
        out << "# battle result aborted action_count action_digest\n";
        for (const auto& line : lines) out << line << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << GOLDEN_PATH;
        return;
    }
    expect_recorded(lines);
}

// A resolver kept from battle to battle, its summons and lists reused, leaves every battle as a
// fresh one does.
TEST_F(GoldenBattles, OneResolverKeptOverEveryBattleGivesTheRecordedActions) {
    ASSERT_FALSE(_set->characters.empty()) << "the game's content did not load";
    engine::Random random(0);
    EventResolver resolver(random);
    std::vector<std::string> lines;
    for (int i = 0; i < BATTLE_COUNT; ++i) lines.push_back(to_line(i, fight(i, &resolver, &random)));
    expect_recorded(lines);
}

}  // namespace
}  // namespace game
