#pragma once
// The deck editor over the deck menu: ten heroes of each rarity, a title and
// an icon hero. Locked heroes are unlocked for good with the profile's keys;
// a save writes the deck's file before anything of the old deck is removed,
// and a save that fails leaves the editor open with a message.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "game/data/character_data.h"
#include "game/data/deck.h"
#include "game/data/rarity.h"
#include "game/menu_logic/menu_context.h"
#include "game/run/deck_manager.h"

namespace game {

class DeckCreation {
public:
    enum class State { NONE, EDIT, DUPLICATE, CREATE };
    using Hero = std::shared_ptr<const CharacterData>;

    static constexpr int get_characters_per_rarity() { return Deck::CHARACTERS_PER_RARITY; }

    class Presenter {
    public:
        virtual ~Presenter() = default;
        // The selection, the locks, the counts or the validity changed.
        virtual void refresh() = 0;
        // A key was spent on the hero: the rising "-1" over its button.
        virtual void show_key_spent(const CharacterData& hero) = 0;
        // The deck could not be written; the editor stays open.
        virtual void show_save_failed(const std::string& message) = 0;
    };

    DeckCreation(const MenuContext& context, Presenter& presenter);
    DeckCreation(const DeckCreation&) = delete;
    DeckCreation& operator=(const DeckCreation&) = delete;

    // Takes the deck being edited from the deck manager (none for CREATE).
    void open(State state);

    State state() const { return _state; }
    const DeckManager::DeckPtr& deck() const { return _deck; }
    const std::string& title() const { return _title; }
    const std::string& initial_deck_name() const { return _initial_deck_name; }
    CharacterData::Type char_type() const { return _char_type; }
    // The icon hero's definition; null when no hero has the type.
    Hero icon_hero() const;
    const std::vector<Hero>& selected_chars() const { return _selected_chars; }
    const std::map<Rarity::Value, std::vector<Hero>>& per_rarity() const { return _per_rarity; }
    // Every hero of the rarity, in content order.
    const std::vector<Hero>& heroes_of(Rarity::Value rarity) const;
    int count(Rarity::Value rarity) const;
    bool is_selected(const CharacterData& hero) const;
    bool is_locked(const CharacterData& hero) const;
    // A hero's button takes presses: a full rarity takes only its chosen ones, else every unlocked one.
    bool is_enabled(const CharacterData& hero) const;
    int keys() const;

    bool title_valid() const;
    bool rarity_complete(Rarity::Value rarity) const { return count(rarity) == get_characters_per_rarity(); }
    bool incomplete() const;
    bool can_save() const { return _state != State::NONE && title_valid() && !incomplete(); }

    void set_title(std::string title);
    void set_icon(CharacterData::Type type);
    // Chooses or drops the hero; false when refused (locked, or its rarity full). A locked hero asks to be
    // unlocked instead.
    bool toggle(const Hero& hero, bool on);
    // Spends a key on the hero; false without keys or when it is unlocked already. Does not choose it.
    bool unlock(const Hero& hero);
    // Ten random unlocked heroes of each rarity, in place of the selection.
    void randomise();
    // Writes the deck and closes; false (reported, still open) when the write failed.
    bool save();
    // Closes without saving.
    void cancel();

    // The editor is done (saved or cancelled): the deck menu fills its lists again.
    engine::Signal<> close;

private:
    void _rebuild_per_rarity();
    DeckManager::DeckPtr _edited_in_list() const;
    bool _finish();

    MenuContext _context;
    Presenter& _presenter;
    std::optional<engine::Random> _own_random;
    engine::Random* _random;
    State _state = State::NONE;
    DeckManager::DeckPtr _deck;
    std::string _title;
    std::string _initial_deck_name;
    CharacterData::Type _char_type = CharacterData::INVALID;
    std::vector<Hero> _selected_chars;
    std::map<Rarity::Value, std::vector<Hero>> _per_rarity;
    bool _closed = false;
};

}  // namespace game
