#pragma once
// The panel listing every tutorial with a check mark on the finished ones;
// an entry opens its preview over the panel, pausing the game meanwhile.
// It lives on the overlay of the shop or the battle and closes by itself
// once the last tutorial is done.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/data/tutorial_data.h"

namespace game {

class TutorialManager;

class TutorialUIPresenter {
public:
    struct Entry {
        std::string title;  // translated
        bool done = false;
    };
    virtual ~TutorialUIPresenter() = default;
    virtual void show_entries(const std::vector<Entry>& entries) = 0;
    // Shows the entry's check mark (a refresh never hides one).
    virtual void show_check(size_t index) = 0;
    // Half the height of an entry, for centring it.
    virtual float entry_half_height(size_t index) const = 0;
    // Positions the list once it is laid out (see TutorialUI::scroll_value).
    virtual void set_scroll(double ratio, float offset) = 0;
    virtual void scroll_by(int pixels) = 0;
    virtual void open_preview(std::shared_ptr<const TutorialData> record) = 0;
    // Removes the panel's view, and with it this panel.
    virtual void remove_panel() = 0;
};

class TutorialUI {
public:
    // Registers with the service, builds the list and positions it.
    TutorialUI(TutorialManager& manager, TutorialUIPresenter& presenter);
    ~TutorialUI();
    TutorialUI(const TutorialUI&) = delete;
    TutorialUI& operator=(const TutorialUI&) = delete;

    // Refreshes every entry's check mark.
    void update();
    bool check_shown(size_t index) const { return index < _checks.size() && _checks[index]; }
    // An entry was pressed: pauses the game and opens its preview.
    void show_tutorial(size_t index);
    // Closes the panel, remembering it closed for this screen.
    void hide();
    // The right stick's vertical axis, every frame.
    void controller_scroll(float axis, int sensitivity, double delta);

    // The entry to centre when the panel opens: the first new one (0 when none is new).
    size_t first_new_index() const;
    // The scroll value of set_scroll: ratio times the maximum, less half the page, plus the offset.
    static float scroll_value(double ratio, float offset, float maximum, float page);

private:
    TutorialManager& _manager;
    TutorialUIPresenter& _presenter;
    std::vector<bool> _checks;
    engine::Connection _finished;
};

// One preview: the clip, the caption, the description with its highlighted
// words, and the close button ("Complete" for tutorials it completes, else
// "Okay"). Closing tells the service and lifts the pause it held, if any.
class TutorialPreview {
public:
    static constexpr std::string_view HIGHLIGHT_COLOR = "d46453";
    // A description taller than this grows wider instead.
    static constexpr float MAX_DESCRIPTION_HEIGHT = 400;
    static constexpr float WIDTH_STEP = 100;

    // `holds_pause`: the preview paused the game when it opened (over the shop or battle).
    TutorialPreview(TutorialManager& manager, std::shared_ptr<const TutorialData> record, bool holds_pause);
    ~TutorialPreview();
    TutorialPreview(const TutorialPreview&) = delete;
    TutorialPreview& operator=(const TutorialPreview&) = delete;

    const TutorialData& record() const { return *_record; }
    std::string caption() const;
    // Rich-text mark-up of the translated description.
    std::string description() const;
    std::string close_text() const;
    // The close button or B: tells the service once; the view then removes the preview.
    void close();
    bool is_closed() const { return _closed; }

    // "[c]" to "[color=d46453]" and "[/c]" to "[/color]".
    static std::string highlight(std::string_view text);

private:
    TutorialManager& _manager;
    std::shared_ptr<const TutorialData> _record;
    bool _holds_pause;
    bool _closed = false;
};

}  // namespace game
