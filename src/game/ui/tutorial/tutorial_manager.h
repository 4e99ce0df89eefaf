#pragma once
// The tutorials: the thirteen of the list, each completing once on its own
// event and giving a point of experience (a sound, an orb flying onto the
// player's portrait); the flag of the interactive first run and the one of
// the deck menu's preview; all kept in "tutorial.save". The panel listing
// them lives on the shop's or the battle's overlay and reopens there when it
// was open last.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/data/tutorial_data.h"
#include "game/run/file_helper.h"
#include "game/ui/tutorial/tutorial.h"

namespace game {

class EventBus;
class GameManager;
class Settings;
class TooltipManager;
class TutorialScreen;
class TutorialUI;

class TutorialManager {
public:
    using Dictionary = FileHelper::Dictionary;
    static constexpr std::string_view SAVE_PATH = "tutorial.save";
    // The deck menu's record: not in the list, no state.
    static constexpr std::string_view DECK_SELECTION = "deck_selection";
    static constexpr int EXP_PER_TUTORIAL = 1;

    struct Services {
        FileHelper& files;
        Settings& settings;
        EventBus& events;
        GameManager& game;
        TooltipManager* tooltips = nullptr;
        // The completion sound.
        std::function<void()> play_complete_sound;
        // The profile's level, its experience (the player's panel is raised by the orb), and
        // whether custom decks are unlocked.
        std::function<int()> player_level;
        std::function<void(int)> add_exp;
        std::function<bool()> custom_decks_unlocked;
        // Sets the achievement for completing every tutorial (through the platform layer).
        std::function<void()> set_tutorials_achievement;
        // The preview over the shop or battle holds a pause of its own while it is open.
        std::function<void()> hold_pause;
        std::function<void()> release_pause;
        // Shows a preview above every screen (the deck menu's), without pausing.
        std::function<void(std::shared_ptr<const TutorialData>)> show_top_preview;
    };

    // "tutorial.save" as read: only the known keys with their types, states within range.
    struct SaveData {
        bool has_finished_tutorial = false;
        bool has_seen_deck_menu_tutorial = false;
        // Record name to state; names no tutorial has are kept out later.
        std::vector<std::pair<std::string, TutorialData::State>> states;
    };
    static SaveData read_save(const Dictionary& data);

    explicit TutorialManager(Services services);
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Reads the file and builds the thirteen tutorials from the content's records (a record
    // that is missing leaves its tutorial out, with a logged line). Once; without a display
    // the game never calls it and the list stays empty.
    void load(const std::vector<std::shared_ptr<const TutorialData>>& records);
    bool is_loaded() const { return _loaded; }
    // Announces on_save, then writes the file; false when it was not written.
    bool save_to_file();
    Dictionary make_save_dict() const;
    // The developers' reset: the interactive tutorial starts again in the next run; saved.
    void clear_finished();
    // The kiosk's reset for the next visitor: the file deleted, both flags cleared, every
    // tutorial back to its starting state, saved.
    void reset_all();

    // The screen shown now (the shop or the battle); null when it goes.
    void set_screen(TutorialScreen* screen);
    TutorialScreen* screen() const { return _screen; }
    // The shop's start: the panel when it was open in the last shop, and the interactive
    // tutorial until it is finished.
    void show_in_shop();
    void show_in_battle();
    // Opens the panel when none is open, else closes it.
    void toggle_ui();
    void show_deck_menu_tutorial_if_first_time();
    void show_deck_menu_tutorial();
    // A preview was closed.
    void tutorial_preview_is_closed(const TutorialData& record);
    // The panel's check marks, then the file.
    void save_and_update();
    int num_tutorials_new() const;
    bool all_tutorials_finished() const;
    // The orb of one completion; `on_finished` runs once it has landed (or could not fly).
    void spawn_exp(std::function<void()> on_finished);

    // Where the deck menu's preview is shown (the game's window).
    void set_top_preview(std::function<void(std::shared_ptr<const TutorialData>)> show) {
        _services.show_top_preview = std::move(show);
    }
    // The open panel registers here; removing it unregisters it.
    void set_tutorial_ui(TutorialUI* ui) { tutorial_ui = ui; }
    const TutorialData* find_record(std::string_view name) const;
    Settings& settings() { return _services.settings; }
    void hold_pause();
    void release_pause();

    bool has_finished_tutorial = false;
    bool has_seen_deck_menu_tutorial = false;
    // Steps 1 to 9 of the interactive tutorial are done; never saved.
    bool first_part_done = false;
    std::vector<std::unique_ptr<Tutorial>> tutorials;
    TutorialUI* tutorial_ui = nullptr;

    engine::Signal<const TutorialData&> tutorial_preview_closed;
    engine::Signal<> finished_all_tutorials;
    engine::Signal<> on_save;

private:
    // The thirteen from the records, each at its saved state when beyond its starting one.
    void _build_list(const std::vector<std::pair<std::string, TutorialData::State>>& saved_states);
    void _completed(Tutorial& tutorial);
    void _all_finished_step();

    Services _services;
    TutorialEvents _events;
    std::vector<std::shared_ptr<const TutorialData>> _records;
    TutorialScreen* _screen = nullptr;
    bool _loaded = false;
    bool _all_finished_done = false;
    // Orbs still flying when the service goes find it gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
