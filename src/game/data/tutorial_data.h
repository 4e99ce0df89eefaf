#pragma once
// One tutorial of the list (or the deck menu's one about choosing a deck): its
// caption, clip and text. The record's file name is the key its state is saved under.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/data/enum_member.h"

namespace game {

class TutorialData {
public:
    // Saved as these numbers.
    enum State : int { NEW = 0, DONE = 1 };
    static constexpr std::array<EnumMember<State>, 2> STATE_MEMBERS{{{"NEW", NEW}, {"DONE", DONE}}};
    friend constexpr std::span<const EnumMember<State>> enum_members(State) { return STATE_MEMBERS; }

    State starting_state = NEW;
    std::string title;
    // Asset path of the preview's clip.
    std::string video;
    // Closing the preview completes the tutorial (kinds without an action of their own);
    // it also makes the close button read "Complete".
    bool auto_complete = false;
    // "[c]" and "[/c]" mark the highlighted words.
    std::string description;
    // The file's base name, without extension.
    std::string name;
};

}  // namespace game
