/*
 * Drives the tutorial panel and the preview of a single record, leaving the drawing to a
 * presenter. The panel takes its entries from the manager's list when it is built, follows
 * completions through update, and hides itself when finished_all_tutorials fires. The preview
 * supplies translated text and gives back the pause it holds, either on closing or on destruction.
 */
#include "game/ui/tutorial/tutorial_ui.h"

#include <utility>

#include "game/run/gamepad_controls.h"
#include "game/run/settings.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/tutorial/tutorial_screen.h"

namespace game {

TutorialUI::TutorialUI(TutorialManager& manager, TutorialUIPresenter& presenter)
    : _manager(manager), _presenter(presenter) {
    _manager.set_tutorial_ui(this);
    _finished = _manager.finished_all_tutorials.connect([this] { hide(); });
    std::vector<TutorialUIPresenter::Entry> entries;
    for (const auto& tutorial : _manager.tutorials) {
        entries.push_back(
            {_manager.settings().translate(tutorial->data->title), tutorial->state >= TutorialData::DONE});
    }
    // All start false, so that the update below shows a mark for each finished entry and remembers
    // it.
    _checks.assign(entries.size(), false);
    _presenter.show_entries(entries);
    update();
    const size_t count = _manager.tutorials.size();
    const size_t first = first_new_index();
    const bool any_new = _manager.num_tutorials_new() > 0;
    // first_new_index gives 0 both when the first entry is new and when none is, so any_new
    // decides whether there is an entry to centre.
    const double ratio = any_new && count > 0 ? static_cast<double>(first) / static_cast<double>(count) : 0.0;
    _presenter.set_scroll(ratio, any_new ? _presenter.entry_half_height(first) : 0.0f);
}

TutorialUI::~TutorialUI() {
    if (_manager.tutorial_ui == this) _manager.set_tutorial_ui(nullptr);
}

void TutorialUI::update() {
    // Bounded by both sizes, since _checks keeps the size the list had when the panel was built.
    for (size_t i = 0; i < _manager.tutorials.size() && i < _checks.size(); ++i) {
        if (_checks[i] || _manager.tutorials[i]->state < TutorialData::DONE) continue;
        _checks[i] = true;
        _presenter.show_check(i);
    }
}

size_t TutorialUI::first_new_index() const {
    for (size_t i = 0; i < _manager.tutorials.size(); ++i) {
        if (_manager.tutorials[i]->state == TutorialData::NEW) return i;
    }
    return 0;
}

// For index 4 of 13 entries, a maximum of 1300, a page of 400 and an offset of 50, this gives 400
// - 200 + 50 = 250. The page then spans 250 to 650, with the entry's middle at 450 in its centre.
float TutorialUI::scroll_value(double ratio, float offset, float maximum, float page) {
    return static_cast<float>(ratio * maximum) - page / 2 + offset;
}

void TutorialUI::show_tutorial(size_t index) {
    if (index >= _manager.tutorials.size()) return;
    _manager.hold_pause();
    _presenter.open_preview(_manager.tutorials[index]->data);
}

void TutorialUI::hide() {
    Settings& settings = _manager.settings();
    TutorialScreen* screen = _manager.screen();
    // Having no screen counts as the shop.
    if (!screen || screen->is_shop()) {
        settings.set_tutorials_visible(false);
    } else {
        settings.set_tutorials_visible_in_battle(false);
    }
    settings.save_to_file();
    if (_manager.tutorial_ui == this) _manager.set_tutorial_ui(nullptr);
    _finished.disconnect();
    // Must stay last, because removing the view also removes this object.
    _presenter.remove_panel();
}

void TutorialUI::controller_scroll(float axis, int sensitivity, double delta) {
    if (const int pixels = GamepadControls::stick_scroll(axis, sensitivity, delta); pixels != 0) {
        _presenter.scroll_by(pixels);
    }
}

TutorialPreview::TutorialPreview(TutorialManager& manager, std::shared_ptr<const TutorialData> record, bool holds_pause)
    : _manager(manager), _record(std::move(record)), _holds_pause(holds_pause) {}

TutorialPreview::~TutorialPreview() {
    // A preview that goes with its scene still gives its pause back.
    if (_holds_pause) _manager.release_pause();
}

std::string TutorialPreview::caption() const {
    return _manager.settings().translate(_record->title);
}

std::string TutorialPreview::description() const {
    return highlight(_manager.settings().translate(_record->description));
}

std::string TutorialPreview::close_text() const {
    return _manager.settings().translate(_record->auto_complete ? "Complete" : "Okay");
}

void TutorialPreview::close() {
    if (_closed) return;
    // Set before the signal, so a listener that calls close again returns at once.
    _closed = true;
    _manager.tutorial_preview_is_closed(*_record);
    if (_holds_pause) {
        // Cleared so that the destructor does not release the same pause again.
        _holds_pause = false;
        _manager.release_pause();
    }
}

// Opening and closing marks are replaced independently, without checking that they pair up. A mark
// cut off at the end of the text matches neither and is copied as it is.
std::string TutorialPreview::highlight(std::string_view text) {
    std::string out;
    // One pair of marks adds 15 characters, so the reserve covers two pairs; beyond that the
    // string grows by itself.
    out.reserve(text.size() + 32);
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "[c]") == 0) {
            out += "[color=";
            out += HIGHLIGHT_COLOR;
            out += "]";
            i += 3;
        } else if (text.compare(i, 4, "[/c]") == 0) {
            out += "[/color]";
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace game
