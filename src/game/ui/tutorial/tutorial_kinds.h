#pragma once
// The thirteen kinds of the tutorial list, each waiting for its own event.
// Those without an action of their own keep the base rule: an auto-complete
// preview of their record completes them when it closes.

#include "game/ui/tutorial/tutorial.h"

namespace game {

// A tooltip turns solid while two or more are open (a tooltip inside a tooltip).
class HoverAndTooltipsTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "hover_and_tooltips";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

// A tooltip of a hero on a grid turns solid.
class CharacterEffectsTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "character_effects";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

class HowToBuyTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "how_to_buy_and_merge";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

// The slots in total change while a shop is open (not the reset of a new run).
class HowToBuySlotsTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "how_to_buy_characterslots";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

class RollAndBenchTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "how_to_roll_and_bench";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

class BattleTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "battle_tutorial";
};

class EndTurnTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "end_turn";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

class HowToMergeTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "how_to_merge";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

class HowToSellTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "how_to_sell";

protected:
    engine::Connection subscribe(TutorialEvents& events) override;
};

class ChangeSpeedTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "change_speed_tutorial";
};

class PermanentBuffsTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "permanent_buff";
};

class EffectOrderTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "effect_order";
};

class PoisonCloudTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;
    static constexpr const char* NAME = "poison_cloud";
};

}  // namespace game
