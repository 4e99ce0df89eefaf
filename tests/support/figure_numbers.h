#pragma once
// Where a hero figure's attack and health numbers are drawn, each with its
// stat's icon, and whether those of a board stand clear of each other and
// below the figures' feet (a figure's sheet ends at its feet); and whether its
// stacks' icons and amounts stand apart from each other and from the numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/media/sprite.h"
#include "engine/media/ui/label.h"
#include "game/battle/views/character_visuals.h"
#include "game/ui/views/stack_display.h"

namespace test_support {

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// The icon and the drawn text of one number of a figure ("attack" or "health"), in the board's coordinates.
inline Box figure_number(const game::CharacterVisuals& figure, const std::string& stat) {
    const auto* interface = figure.find_child("interface");
    const auto* icon = interface ? dynamic_cast<const engine::Sprite*>(interface->find_child(stat + "_icon")) : nullptr;
    const auto* label = interface ? dynamic_cast<const engine::Label*>(interface->find_child(stat)) : nullptr;
    Box box;
    if (!icon || !label) return box;
    const engine::Vector2 at = icon->global_position();
    const engine::Vector2 half = icon->size() * icon->scale().x / 2;
    box = {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
    const engine::Vector2 text = label->measure(0);
    // The attack's text starts at its label's left, the health's ends at its label's right.
    const engine::Vector2 origin = label->text_origin();
    const float x = stat == "health" ? label->size().x - text.x : origin.x;
    const engine::Vector2 text_at = figure.to_global(label->position() + engine::Vector2{x, origin.y});
    box.left = std::min(box.left, text_at.x);
    box.top = std::min(box.top, text_at.y);
    box.right = std::max(box.right, text_at.x + text.x);
    box.bottom = std::max(box.bottom, text_at.y + text.y);
    return box;
}

// Every shown figure's two numbers: apart from each other and from every other figure's, and
// under its feet.
template <typename Figures>
::testing::AssertionResult numbers_stand_clear(const Figures& figures) {
    struct Number {
        Box box;
        const game::CharacterVisuals* figure;
        std::string what;
    };
    std::vector<Number> numbers;
    std::string faults;
    for (const game::CharacterVisuals* figure : figures) {
        if (!figure || !figure->is_visible_in_tree() || figure->health_text().empty()) continue;
        const float feet = figure->to_global({0, game::CharacterVisuals::FEET_Y}).y;
        for (const char* stat : {"attack", "health"}) {
            const Box box = figure_number(*figure, stat);
            if (box.top < feet - 2)
                faults += "\n  " + figure->character_data()->name + "'s " + stat + " reaches above its feet";
            numbers.push_back({box, figure, stat});
        }
    }
    for (size_t i = 0; i < numbers.size(); ++i)
        for (size_t j = i + 1; j < numbers.size(); ++j)
            if (numbers[i].box.overlaps(numbers[j].box))
                faults += "\n  " + numbers[i].figure->character_data()->name + "'s " + numbers[i].what + " meets " +
                          numbers[j].figure->character_data()->name + "'s " + numbers[j].what;
    if (numbers.size() < 4) return ::testing::AssertionFailure() << "fewer than two figures show their numbers";
    if (!faults.empty()) return ::testing::AssertionFailure() << faults;
    return ::testing::AssertionSuccess();
}

// Every shown stack of the figures: its icon, and its amount beside it with a clear gap, both
// apart from every other stack's, from every figure's numbers and from its charges and their icon.
template <typename Figures>
::testing::AssertionResult stacks_stand_clear(const Figures& figures) {
    struct Part {
        Box box;
        std::string what;
    };
    std::vector<Part> parts;
    std::string faults;
    int amounts = 0;
    for (const game::CharacterVisuals* figure : figures) {
        if (!figure || !figure->is_visible_in_tree() || figure->health_text().empty()) continue;
        const std::string name = figure->character_data()->name;
        for (const char* stat : {"attack", "health"})
            parts.push_back({figure_number(*figure, stat), name + "'s " + stat});
        const auto* interface = figure->find_child("interface");
        const auto* charges_icon =
            interface ? dynamic_cast<const engine::Sprite*>(interface->find_child("charges")) : nullptr;
        const auto* charges =
            interface ? dynamic_cast<const engine::Label*>(interface->find_child("charges_label")) : nullptr;
        if (charges_icon && charges && charges->is_visible_in_tree() && !charges->text().empty()) {
            const engine::Vector2 at = charges_icon->global_position();
            const engine::Vector2 half = charges_icon->size() * charges_icon->scale().x / 2;
            parts.push_back({{at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y}, name + "'s charges icon"});
            const engine::Vector2 text = charges->measure(0);
            const engine::Vector2 from = figure->to_global(charges->position() + charges->text_origin() +
                                                           engine::Vector2{charges->size().x - text.x, 0});
            parts.push_back({{from.x, from.y, from.x + text.x, from.y + text.y}, name + "'s charges"});
        }
        const auto* column =
            interface ? dynamic_cast<const engine::Node2D*>(interface->find_child("stack_container")) : nullptr;
        for (size_t i = 0; column && i < column->child_count(); ++i) {
            const auto* stack = dynamic_cast<const game::StackDisplay*>(column->child(i));
            if (!stack || !stack->is_visible_in_tree()) continue;
            const std::string what = name + "'s " + std::string(stack->name());
            const engine::Vector2 at = figure->to_global(column->position() + stack->position());
            const Box icon{at.x, at.y, at.x + stack->size().x, at.y + stack->size().y};
            parts.push_back({icon, what + " icon"});
            const auto* label = dynamic_cast<const engine::Label*>(stack->find_child("amount"));
            if (!label || !label->is_visible_in_tree()) continue;
            ++amounts;
            const engine::Vector2 text = label->measure(0);
            const engine::Vector2 from = at + label->position() + label->text_origin();
            const Box amount{from.x, from.y, from.x + text.x, from.y + text.y};
            if (amount.left < icon.right + game::StackDisplay::ICON_SCALE)
                faults += "\n  " + what + "'s amount stands close to its icon";
            if (amount.top < icon.top || amount.bottom > icon.bottom)
                faults += "\n  " + what + "'s amount is not level with its icon";
            parts.push_back({amount, what + " amount"});
        }
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            if (parts[i].box.overlaps(parts[j].box)) faults += "\n  " + parts[i].what + " meets " + parts[j].what;
    if (amounts == 0) return ::testing::AssertionFailure() << "no stack shows its amount";
    if (!faults.empty()) return ::testing::AssertionFailure() << faults;
    return ::testing::AssertionSuccess();
}

}  // namespace test_support
