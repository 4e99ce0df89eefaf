/*
 * Keeps the player's tutorial progress: load turns the records and the save file into a list of
 * listening tutorials, and a tutorial's event comes back through _completed, which gives the
 * experience, sends an orb and saves. Once no tutorial is new, the closing step runs when the orb
 * is done and closes the panel through finished_all_tutorials. The panel and the current screen
 * are borrowed pointers that others set and clear. The flags and states reach the disk only
 * through save_to_file, so code that changes them must save afterwards.
 */
#include "game/ui/tutorial/tutorial_manager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/log.h"
#include "game/run/event_bus.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"
#include "game/ui/tutorial/tutorial_kinds.h"
#include "game/ui/tutorial/tutorial_screen.h"
#include "game/ui/tutorial/tutorial_ui.h"

namespace game {

namespace {

constexpr std::string_view LOG = "tutorial";
// Where one completion's orb stands: SPAWNING while spawn_exp is still running, FINISHED_AT_ONCE
// when the callback ran during that call, FLYING from then on.
enum Phase { SPAWNING, FINISHED_AT_ONCE, FLYING };

// Gives every kind the same signature, so KINDS can pair a name with a plain function pointer and
// _build_list needs no branch for each kind.
template <typename Kind>
std::unique_ptr<Tutorial> make_kind(const std::shared_ptr<const TutorialData>& data) {
    return std::make_unique<Kind>(data);
}

using Maker = std::unique_ptr<Tutorial> (*)(const std::shared_ptr<const TutorialData>&);

// The list in the panel's order.
constexpr std::pair<const char*, Maker> KINDS[] = {
    {HoverAndTooltipsTutorial::NAME, make_kind<HoverAndTooltipsTutorial>},
    {CharacterEffectsTutorial::NAME, make_kind<CharacterEffectsTutorial>},
    {HowToBuyTutorial::NAME, make_kind<HowToBuyTutorial>},
    {HowToBuySlotsTutorial::NAME, make_kind<HowToBuySlotsTutorial>},
    {RollAndBenchTutorial::NAME, make_kind<RollAndBenchTutorial>},
    {BattleTutorial::NAME, make_kind<BattleTutorial>},
    {EndTurnTutorial::NAME, make_kind<EndTurnTutorial>},
    {HowToMergeTutorial::NAME, make_kind<HowToMergeTutorial>},
    {HowToSellTutorial::NAME, make_kind<HowToSellTutorial>},
    {ChangeSpeedTutorial::NAME, make_kind<ChangeSpeedTutorial>},
    {PermanentBuffsTutorial::NAME, make_kind<PermanentBuffsTutorial>},
    {EffectOrderTutorial::NAME, make_kind<EffectOrderTutorial>},
    {PoisonCloudTutorial::NAME, make_kind<PoisonCloudTutorial>},
};

// A missing key gives the fallback silently, while a value of another type, such as 1, gives it
// with a warning.
bool read_flag(const FileHelper::Dictionary& data, const char* key, bool fallback) {
    auto it = data.find(key);
    if (it == data.end()) return fallback;
    if (!it->is_boolean()) {
        engine::log::warning(LOG, "\"{}\" of {} is not true or false; it is taken as {}", key,
                             TutorialManager::SAVE_PATH, fallback);
        return fallback;
    }
    return it->get<bool>();
}

}  // namespace

TutorialManager::SaveData TutorialManager::read_save(const Dictionary& data) {
    SaveData out;
    // A save that is not an object reads as a fresh one: both flags false and no states.
    if (!data.is_object()) return out;
    out.has_finished_tutorial = read_flag(data, "has_finished_tutorial", false);
    out.has_seen_deck_menu_tutorial = read_flag(data, "has_seen_deck_menu_tutorial", false);
    auto states = data.find("tutorial_states");
    if (states == data.end() || !states->is_object()) return out;
    for (auto it = states->begin(); it != states->end(); ++it) {
        const auto& value = it.value();
        // Integers only, and only the two states: anything else leaves that tutorial new.
        if (!value.is_number_integer()) continue;
        // Positive numbers read as unsigned; beyond the signed range is out of range anyway.
        const int64_t number = value.is_number_unsigned()
                                   ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                                   : value.get<int64_t>();
        // Relies on NEW being the lowest state and DONE the highest. An unsigned
        // 18446744073709551615 arrives here as INT64_MAX and is refused; cast directly it would
        // have become -1.
        if (number < TutorialData::NEW || number > TutorialData::DONE) {
            engine::log::warning(LOG, "Tutorial \"{}\" has no state {}; it starts new", it.key(), value.dump());
            continue;
        }
        out.states.emplace_back(it.key(), static_cast<TutorialData::State>(number));
    }
    return out;
}

// _events is built from the member _services, because the parameter has been moved from by then.
// This depends on _services and tutorial_preview_closed being declared before _events in the
// class, so that they are constructed first.
TutorialManager::TutorialManager(Services services)
    : _services(std::move(services)),
      _events{_services.events, _services.game, _services.tooltips, tutorial_preview_closed} {}

// _alive is declared last and so destroyed first, which makes the weak pointers held by orb
// callbacks expire before the other members go.
TutorialManager::~TutorialManager() = default;

void TutorialManager::load(const std::vector<std::shared_ptr<const TutorialData>>& records) {
    if (_loaded) return;
    _loaded = true;
    _records = records;
    // 1. The flags; the file service has already moved a damaged file aside and told the player.
    const Dictionary file = _services.files.load(SAVE_PATH).data;
    const SaveData saved = read_save(file);
    // A player whose file already tells of the first run is no player from before it.
    const bool first_run_on_record = file.is_object() && file.contains("has_finished_tutorial");
    has_finished_tutorial = saved.has_finished_tutorial;
    has_seen_deck_menu_tutorial = saved.has_seen_deck_menu_tutorial;
    // 2. The thirteen, in order, and only the new ones wait.
    _build_list(saved.states);
    // A finished list whose step was lost before (the orb never landed) still earns the achievement.
    if (!tutorials.empty() && all_tutorials_finished() && _services.set_tutorials_achievement) {
        // Marks the closing step as done, so that a later completion does not ask for the
        // achievement again.
        _all_finished_done = true;
        _services.set_tutorials_achievement();
    }
    // 3. Experienced players never see the interactive tutorial; a new player whose tutorials
    // of the unfinished first run gave a level keeps it.
    if (!has_finished_tutorial && !first_run_on_record && _services.player_level && _services.player_level() > 1) {
        // Saving puts the key on record, so later loads skip this test. A new player who reached
        // level 2 through tutorials is not caught either, because the save after the first
        // completion already holds has_finished_tutorial as false.
        has_finished_tutorial = true;
        save_to_file();
    }
}

// Replaces the whole list: clearing it destroys the old tutorials, so pointers to them must not be
// kept across a reset.
void TutorialManager::_build_list(const std::vector<std::pair<std::string, TutorialData::State>>& saved_states) {
    tutorials.clear();
    // The order comes from KINDS and not from the records, and a saved name that no kind carries
    // is never matched.
    for (const auto& [name, make] : KINDS) {
        const TutorialData* found = find_record(name);
        if (!found) {
            engine::log::error(LOG, "No tutorial record \"{}\"; it is left out of the list", name);
            continue;
        }
        // find_record returns a bare pointer, so the owning shared_ptr is looked up for the
        // tutorial to share. The search cannot miss, as the pointer came from the same _records.
        auto record =
            *std::find_if(_records.begin(), _records.end(), [found](const auto& r) { return r.get() == found; });
        auto tutorial = make(record);
        // A saved state can only raise the one the tutorial was built with; an equal or lower one
        // changes nothing.
        for (const auto& [saved_name, state] : saved_states) {
            if (saved_name == name && state > tutorial->state) tutorial->state = state;
        }
        tutorials.push_back(std::move(tutorial));
    }
    // Listening waits for a second pass because _completed counts and saves over the whole list,
    // which would still be half built during the first.
    for (auto& tutorial : tutorials) {
        tutorial->listen(_events, [this](Tutorial& done) { _completed(done); });
    }
}

// The tutorial states stay as they are. Writing the flag as false also keeps load from skipping
// the first run for a player above level 1.
void TutorialManager::clear_finished() {
    has_finished_tutorial = false;
    first_part_done = false;
    save_to_file();
}

void TutorialManager::reset_all() {
    _services.files.delete_file(SAVE_PATH);
    has_finished_tutorial = false;
    has_seen_deck_menu_tutorial = false;
    first_part_done = false;
    // Without this the closing step would not run again after the reset.
    _all_finished_done = false;
    // Without a display nothing was built, and nothing is.
    if (_loaded) _build_list({});
    save_to_file();
}

// The result belongs to _records; it is null for an unknown name and before load.
const TutorialData* TutorialManager::find_record(std::string_view name) const {
    for (const auto& record : _records) {
        if (record->name == name) return record.get();
    }
    return nullptr;
}

// States are keyed by record name rather than by position, so reordering KINDS leaves older saves
// readable.
FileHelper::Dictionary TutorialManager::make_save_dict() const {
    Dictionary data = Dictionary::object();
    data["has_finished_tutorial"] = has_finished_tutorial;
    data["has_seen_deck_menu_tutorial"] = has_seen_deck_menu_tutorial;
    Dictionary states = Dictionary::object();
    for (const auto& tutorial : tutorials) states[tutorial->data->name] = static_cast<int>(tutorial->state);
    data["tutorial_states"] = std::move(states);
    return data;
}

// The dictionary is built after the emit, so it holds the state as it stands once on_save has been
// announced.
bool TutorialManager::save_to_file() {
    on_save.emit();
    return _services.files.save(SAVE_PATH, make_save_dict());
}

void TutorialManager::set_screen(TutorialScreen* screen) {
    _screen = screen;
}

void TutorialManager::show_in_shop() {
    // toggle_ui would close an open panel, so it is called only when there is none.
    if (_services.settings.values().tutorials_visible && !tutorial_ui) toggle_ui();
    if (!has_finished_tutorial && _screen && _screen->is_shop()) _screen->open_first_run_tutorial();
}

void TutorialManager::show_in_battle() {
    if (_services.settings.values().tutorials_visible_in_battle && !tutorial_ui) toggle_ui();
}

// Closing leaves the settings to the panel's hide, while opening records them here under the
// shop's or the battle's own flag. tutorial_ui is not set here, because the new panel does that in
// its constructor.
void TutorialManager::toggle_ui() {
    if (tutorial_ui) {
        tutorial_ui->hide();
        return;
    }
    if (!_screen) return;
    _screen->open_tutorial_panel();
    if (_screen->is_shop()) {
        _services.settings.set_tutorials_visible(true);
        _services.settings.save_to_file();
    } else {
        // Written with the next save of the settings.
        _services.settings.set_tutorials_visible_in_battle(true);
    }
}

void TutorialManager::show_deck_menu_tutorial_if_first_time() {
    if (has_seen_deck_menu_tutorial) return;
    // Without the callback the decks count as locked. Returning before the flag is set lets the
    // preview appear on a later visit, once they are unlocked.
    if (!_services.custom_decks_unlocked || !_services.custom_decks_unlocked()) return;
    show_deck_menu_tutorial();
    has_seen_deck_menu_tutorial = true;
    save_to_file();
}

// Searches _records itself rather than through find_record, because the preview takes the
// shared_ptr.
void TutorialManager::show_deck_menu_tutorial() {
    for (const auto& record : _records) {
        if (record->name == DECK_SELECTION) {
            if (_services.show_top_preview) _services.show_top_preview(record);
            return;
        }
    }
    engine::log::error(LOG, "No tutorial record \"{}\" for the deck menu", DECK_SELECTION);
}

void TutorialManager::tutorial_preview_is_closed(const TutorialData& record) {
    tutorial_preview_closed.emit(record);
}

void TutorialManager::save_and_update() {
    if (tutorial_ui) tutorial_ui->update();
    save_to_file();
}

int TutorialManager::num_tutorials_new() const {
    return static_cast<int>(
        std::count_if(tutorials.begin(), tutorials.end(), [](const auto& t) { return t->state == TutorialData::NEW; }));
}

// Also true for an empty list, which is why load checks for entries first.
bool TutorialManager::all_tutorials_finished() const {
    return num_tutorials_new() == 0;
}

void TutorialManager::hold_pause() {
    if (_services.hold_pause) _services.hold_pause();
}

void TutorialManager::release_pause() {
    if (_services.release_pause) _services.release_pause();
}

// The screen gets a copy of on_finished, so the original can still be called when no orb flies.
// Callers must be ready for it to run before this returns.
void TutorialManager::spawn_exp(std::function<void()> on_finished) {
    if (_screen && _screen->fly_exp_orb(EXP_PER_TUTORIAL, on_finished)) return;
    // No orb can fly: the step must not wait for one.
    if (on_finished) on_finished();
}

void TutorialManager::_completed(Tutorial& tutorial) {
    engine::log::info(LOG, "Tutorial \"{}\" completed", tutorial.data->name);
    if (_services.play_complete_sound) _services.play_complete_sound();
    // Given before the orb starts, so the experience does not depend on a landing.
    if (_services.add_exp) _services.add_exp(EXP_PER_TUTORIAL);
    // An orb that cannot fly finishes at once; the step then waits for the save, as it would for a landing.
    auto phase = std::make_shared<int>(SPAWNING);
    std::weak_ptr<bool> alive = _alive;
    // The callback may run inside spawn_exp or long after this method has returned, hence the
    // shared phase and the check of alive before any member is touched.
    spawn_exp([this, phase, alive] {
        if (alive.expired()) return;
        if (*phase == SPAWNING) {
            *phase = FINISHED_AT_ONCE;
            return;
        }
        _all_finished_step();
    });
    // Without an orb the order is callback, save, closing step; with one it is save, then the
    // closing step on landing.
    const bool at_once = *phase == FINISHED_AT_ONCE;
    *phase = FLYING;
    save_and_update();
    if (at_once) _all_finished_step();
}

// Reached after every completion but acts once. If the last two tutorials complete with both orbs
// in the air, the first landing finds none new and does the work, and the second stops at
// _all_finished_done.
void TutorialManager::_all_finished_step() {
    if (_all_finished_done || !all_tutorials_finished()) return;
    _all_finished_done = true;
    // Both flags are cleared, so the panel reopens by itself in neither the shop nor the battle.
    _services.settings.set_tutorials_visible(false);
    _services.settings.set_tutorials_visible_in_battle(false);
    _services.settings.save_to_file();
    if (_screen) _screen->show_tutorial_toggle(false);
    finished_all_tutorials.emit();
    if (_services.set_tutorials_achievement) _services.set_tutorials_achievement();
}

}  // namespace game
