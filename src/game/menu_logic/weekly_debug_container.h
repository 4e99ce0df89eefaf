#pragma once
// The makers' weekly-deck tool in the deck menu of debug builds: the weekly
// decks of a server environment, week by week, with an upload button for each
// week that has none, and per deck Save (into the player's own decks) and
// Remove (for weeks still to come). Uploading and removing need the developer
// credential, which only debug builds read.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/task_list.h"
#include "game/menu_logic/menu_context.h"
#include "game/online/online_manager.h"
#include "game/run/deck_manager.h"

namespace game {

class DeckMenu;
class WeeklyDebugContainerPresenter;

class WeeklyDebugContainer {
public:
    using Environment = OnlineManager::ServerEnvironment;

    // The highest week the server keeps.
    static constexpr int MAX_WEEK = 100'000;
    // A gap of missing weeks gets upload buttons for its first weeks only: a record far ahead
    // must not fill the list with thousands of buttons.
    static constexpr int MAX_UPLOADS_PER_GAP = 10;

    // One line of the list: a week's deck, or the upload button of a week without one.
    struct Row {
        enum class Kind { ENTRY, UPLOAD };
        Kind kind = Kind::UPLOAD;
        int week = 0;
        // Entries: the deck as read (never null), "Weekly #N", and the dates it is valid.
        DeckManager::DeckPtr deck;
        std::string title;
        std::string period;
        // Week 0 or a deck that is not complete.
        bool faulty = false;
        bool current = false;
        // Weeks up to and including the current one stay.
        bool removable = false;
    };

    // `deck_menu` (may be null) is filled again after a deck was saved.
    WeeklyDebugContainer(const MenuContext& context, WeeklyDebugContainerPresenter& presenter,
                         DeckMenu* deck_menu = nullptr);
    ~WeeklyDebugContainer();
    WeeklyDebugContainer(const WeeklyDebugContainer&) = delete;
    WeeklyDebugContainer& operator=(const WeeklyDebugContainer&) = delete;

    // Only debug builds have the tool; elsewhere nothing of it is built or sent.
    bool present() const { return _context.debug_build; }
    // Loads the list.
    void open();
    void reload();

    // The environments to choose from, in the order of the list.
    static const std::vector<Environment>& environments();
    int selected_environment() const { return _selected; }
    Environment environment() const { return environments()[static_cast<size_t>(_selected)]; }
    // Another environment loads its list; the same one, or an index outside the list, does nothing.
    void select_environment(int index);

    bool content_shown() const { return _content_shown; }
    void set_content_shown(bool shown);

    bool is_loading() const { return _loading; }
    // An upload or a removal is on its way: the list's buttons wait for it.
    bool is_busy() const { return _busy; }
    // The records of the last list fetched, as the server sent them.
    const nlohmann::json& weeklys() const { return _weeklys; }
    int current_week() const { return _current_week; }
    const std::vector<Row>& rows() const { return _rows; }

    // The active deck as the deck of the week, into the selected environment.
    void upload(int week);
    // The deck of a listed week after the current one out of the selected environment.
    void remove(int week);
    // A copy of the entry's deck among the player's own decks.
    void save(const Row& row);

    // The rows of a list of weekly records, given the current week.
    static std::vector<Row> rows_of(const GameManager& game, const nlohmann::json& weeklys, int current_week);

private:
    engine::Task<> _load();
    engine::Task<> _upload(int week);
    engine::Task<> _remove(int week);

    MenuContext _context;
    WeeklyDebugContainerPresenter& _presenter;
    DeckMenu* _deck_menu;
    int _selected = 1;
    bool _content_shown = false;
    bool _loading = false;
    bool _busy = false;
    // Each load counts up; an older load that ends later is not shown.
    int _load_count = 0;
    int _current_week = 0;
    nlohmann::json _weeklys = nlohmann::json::array();
    std::vector<Row> _rows;
    engine::TaskList _tasks;
};

class WeeklyDebugContainerPresenter {
public:
    virtual ~WeeklyDebugContainerPresenter() = default;
    // The rows, the loading indicator, the environment, the content's visibility or the busy state changed.
    virtual void refresh_weekly_list() = 0;
};

}  // namespace game
