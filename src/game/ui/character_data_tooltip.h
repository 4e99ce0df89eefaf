#pragma once
// A hero definition at a glance: name, price, rarity, tags, base health and
// attack, its initial stack and its effects with the numbers of all three
// levels (none highlighted). Opened by hero icons in texts, the deck and
// rarity tooltips, the deck editor and the squad tooltips.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/character_data.h"
#include "game/ui/tooltip_content.h"

namespace game {

class TooltipManager;

class CharacterDataTooltip : public TooltipContent {
public:
    std::shared_ptr<const CharacterData> character_data;
    bool show_enable_cursor_label_flag = false;

    std::string name;
    Rarity::Value rarity = Rarity::COMMON;
    int health = 0;
    int attack = 0;
    std::string price;
    std::vector<CharacterData::Tag> tags;
    bool stack_visible = false;
    int stack_amount = 0;
    std::string stack_icon;
    std::vector<TooltipText> effect_lines;
    std::string cost_caption = "Buy price";

    // Builds the texts from the definition.
    void init_from_character_data(const TooltipManager& manager, std::shared_ptr<const CharacterData> data);

    bool show_enable_cursor_label() const override { return show_enable_cursor_label_flag; }
    // Gives the controller's cursor back to the focus.
    void closed() override {
        if (on_closed) on_closed();
    }
    std::function<void()> on_closed;
};

}  // namespace game
