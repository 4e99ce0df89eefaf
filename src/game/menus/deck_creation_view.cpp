/*
 * Draws the deck editor and keeps it in step with the DeckCreation rules, which hold the choices.
 * Input runs one way, from a widget's signal to a method of _rules; refresh() brings the outcome
 * back by reading the rules and setting texts, visibility and disabled states. The constructor
 * builds the lists once and refresh() changes them in place. The icon chooser is a second panel
 * that takes the main one's place; it is built at each opening, and a set _icon_list is what tells
 * the other methods that it is open.
 */
#include "game/menus/deck_creation_view.h"

#include "engine/media/ui/grid_container.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/separator.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/text_mark.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"
#include "game/ui/views/popup_number.h"
#include "game/ui/views/rarity_display.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
constexpr float HERO_BUTTON = 84;
constexpr float HERO_PICTURE = 72;
constexpr float UNLOCK_BUTTON = 36;
// 18 buttons of 84 with 17 gaps of 6 take 1614, within the panel's 1840. The icon chooser adds two
// columns and takes 1794.
constexpr int COLUMNS = 18;
const std::string KEY_ICON = "sprites/icons/counters/keys.png";

// The text with its "{amount}" filled in.
std::string replace_amount(std::string text, const std::string& amount) {
    static constexpr std::string_view KEY = "{amount}";
    // The search goes on behind the inserted amount, so an amount that held the key itself could
    // not loop for ever. In "+{amount} keys" with "5" the key is found at 1, the text becomes "+5
    // keys" and the search resumes at 2.
    for (size_t at = text.find(KEY); at != std::string::npos; at = text.find(KEY, at + amount.size()))
        text.replace(at, KEY.size(), amount);
    return text;
}

engine::StyleBox mark_style() {
    // The fill is fully transparent, so the hero's picture stays visible under the mark.
    return engine::StyleBox::flat(engine::Color(0, 0, 0, 0), 4, menu_colors::TITLE, {});
}

// A button of one hero: its picture over the button's face.
CustomButton* add_picture_button(engine::Control& parent, const MenuViewKit& kit, const CharacterData& hero,
                                 std::function<void()> on_press, engine::Control** picture_out = nullptr) {
    auto* button = add_button(parent, kit, "", std::move(on_press), HERO_BUTTON);
    button->set_custom_minimum_size({HERO_BUTTON, HERO_BUTTON});
    // Without tooltip assets the button has no picture and `picture_out` is left untouched, so a
    // caller that reads it has to start it at null.
    if (kit.tooltip_assets) {
        auto* picture = button->emplace_child<PictureRect>(kit.tooltip_assets->hero_frame(hero, 1));
        // (84 - 72) / 2 leaves an edge of 6 of the button's face all round.
        const float inset = (HERO_BUTTON - HERO_PICTURE) / 2;
        picture->set_rect({inset, inset}, {HERO_PICTURE, HERO_PICTURE});
        if (picture_out) *picture_out = picture;
    }
    return button;
}

}  // namespace

// _rules is made before any widget, since _build_list() and _build_key_offers() already ask it
// what to show. It holds this view as presenter from then on, but must not call refresh() until
// the constructor has made the widgets.
DeckCreationView::DeckCreationView(const ScreenContext& screen)
    : engine::Control("deck_creation"),
      _screen(screen),
      _kit(menu_view_kit(screen)),
      _rules(MenuRules(screen).make<DeckCreation>(static_cast<DeckCreation::Presenter&>(*this))) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    const CentredPanel modal = add_centred_panel(*this, {1840, 1040}, 0.6f);
    // Kept so that the icon chooser can hide the whole editor and bring it back.
    _main = modal.center;
    _entrance = modal.entrance;
    auto* column = modal.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(12);

    // The icon hero, the title and the keys.
    auto* top = column->emplace_child<engine::BoxContainer>(false);
    top->set_separation(20);
    _icon_button = add_button(
        *top, _kit, "", [this] { _open_icon_list(); }, 96);
    _icon_button->set_custom_minimum_size({96, 96});
    add_hover_text(*_icon_button, _kit, mark_text("Deck icon"));
    _icon_holder = _icon_button->emplace_child<engine::Control>();
    // The holder lies over the button and would otherwise take its presses and hovers. It only
    // carries the picture, which _show_icon() puts in.
    _icon_holder->set_mouse_filter(MouseFilter::IGNORE);
    _icon_holder->set_rect({8, 8}, {80, 80});
    auto* naming = top->emplace_child<engine::BoxContainer>(true);
    naming->set_separation(4);
    add_label(*naming, _kit.tr("Deck title"), 24, menu_colors::DIM);
    _title = naming->emplace_child<engine::LineEdit>();
    _title->set_focus_mode(FocusMode::ALL);
    _title->set_custom_minimum_size({640, 56});
    _title->set_max_length(64);
    _connections += _title->text_changed.connect([this](const std::string& text) { _rules.set_title(text); });
    _name_used = add_label(*naming, _kit.tr("This name is already used"), 22, menu_colors::LOSS);
    auto* spacer = top->emplace_child<engine::Control>();
    // Takes up the free width, which pushes the keys and Random to the right edge.
    spacer->set_h_size_flags(SIZE_EXPAND_FILL);
    spacer->set_mouse_filter(MouseFilter::IGNORE);
    auto* key_icon = top->emplace_child<engine::TextureRect>(_kit.picture(KEY_ICON));
    key_icon->set_custom_minimum_size({48, 48});
    key_icon->set_expand(true);
    key_icon->set_v_size_flags(SIZE_SHRINK_CENTER);
    add_hover_text(*key_icon, _kit, mark_text("Can be used to unlock more heroes"));
    _keys = add_title(*top, "0", 34);
    _keys->set_v_size_flags(SIZE_SHRINK_CENTER);
    _random = add_button(
        *top, _kit, _kit.tr("Random"), [this] { _rules.randomise(); }, 220);
    _random->set_v_size_flags(SIZE_SHRINK_CENTER);

    // The theme filter, and the ways to earn keys.
    auto* tools = column->emplace_child<engine::BoxContainer>(false);
    tools->set_separation(16);
    add_label(*tools, _screen.services.translate("Show"), 26, menu_colors::DIM)->set_v_size_flags(SIZE_SHRINK_CENTER);
    _filter = tools->emplace_child<engine::OptionButton>("filter");
    _filter->set_focus_mode(FocusMode::ALL);
    _filter->set_custom_minimum_size({360, 48});
    _filter->set_popup_area({0, 0}, SCREEN);
    // The option button reports a row, while the rules want the entry's id. This list is filled in
    // the same order as the rows and maps one to the other; the handler keeps its own copy, as the
    // local one ends with the constructor.
    std::vector<int> filter_ids;
    for (const DeckCreation::FilterEntry& entry : DeckCreation::filter_entries()) {
        _filter->add_item(_screen.services.translate(entry.label));
        filter_ids.push_back(entry.id);
    }
    _connections += _filter->item_selected.connect([this, filter_ids](int index) {
        // A row outside the list, such as a negative one, leaves the filter as it is.
        if (index >= 0 && static_cast<size_t>(index) < filter_ids.size())
            _rules.set_filter(filter_ids[static_cast<size_t>(index)]);
    });
    auto* tools_spacer = tools->emplace_child<engine::Control>();
    tools_spacer->set_h_size_flags(SIZE_EXPAND_FILL);
    tools_spacer->set_mouse_filter(MouseFilter::IGNORE);
    _build_key_offers(*tools);

    // The five lists.
    auto* scroll = column->emplace_child<engine::ScrollContainer>();
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* lists = scroll->emplace_child<engine::BoxContainer>(true);
    lists->set_separation(8);
    lists->set_h_size_flags(SIZE_EXPAND_FILL);
    for (int r = 0; r < Rarity::COUNT; ++r) {
        _build_list(*lists, static_cast<Rarity::Value>(r), r + 1 == Rarity::COUNT);
    }

    // Cancel and Save, and why a save failed.
    auto* bottom = column->emplace_child<engine::BoxContainer>(false);
    bottom->set_separation(24);
    _failure = add_label(*bottom, "", 26, menu_colors::LOSS);
    // Expands even while empty, so Cancel and Save keep their place at the right when a message
    // appears.
    _failure->set_h_size_flags(SIZE_EXPAND_FILL);
    _failure->set_v_size_flags(SIZE_SHRINK_CENTER);
    _cancel = add_button(
        *bottom, _kit, _kit.tr("Cancel"), [this] { _rules.cancel(); }, 240);
    _save = add_button(
        *bottom, _kit, _kit.tr("Save"), [this] { _rules.save(); }, 240);
}

DeckCreationView::~DeckCreationView() = default;

// Lays out one rarity: a header with its count and check, then the grid of heroes. What changes
// later is stored in _lists by rarity and in _heroes by hero type, where refresh() finds it. The
// last list gets no separator below it.
void DeckCreationView::_build_list(engine::Control& parent, Rarity::Value rarity, bool last) {
    auto* header = parent.emplace_child<engine::BoxContainer>(false);
    header->set_separation(12);
    if (_kit.tooltips && _kit.tooltip_assets) {
        auto* gem = header->emplace_child<RarityDisplay>(*_kit.tooltips, *_kit.tooltip_assets, rarity);
        gem->set_v_size_flags(SIZE_SHRINK_CENTER);
    }
    add_title(*header, _screen.services.translate(Rarity::NAMES[rarity]), 30);
    List& list = _lists[rarity];
    list.count = add_label(*header, "", 28, menu_colors::TEXT);
    list.check = add_label(*header, _kit.tr("OK"), 28, menu_colors::WIN);
    auto* grid = parent.emplace_child<engine::GridContainer>(COLUMNS);
    grid->set_separation(6, 6);
    for (const DeckCreation::Hero& hero : _rules.heroes_of(rarity)) {
        HeroButtons& buttons = _heroes[hero->type];
        // The state is asked at the moment of the press and its opposite requested, so the button
        // keeps no state of its own that could drift from the rules.
        buttons.button = add_picture_button(
            *grid, _kit, *hero, [this, hero] { _rules.toggle(hero, !_rules.is_selected(*hero)); }, &buttons.picture);
        if (_kit.tooltips) attach_definition_tooltip(*buttons.button, *_kit.tooltips, hero);
        auto* mark = buttons.button->emplace_child<engine::PanelContainer>();
        mark->set_style(mark_style());
        // The mark covers the whole button, so it must let the pointer through or a chosen hero
        // could not be pressed again.
        mark->set_mouse_filter(MouseFilter::IGNORE);
        mark->set_rect({0, 0}, {HERO_BUTTON, HERO_BUTTON});
        buttons.mark = mark;
        // A child of the hero's button, so it disappears with it when the filter hides the hero;
        // refresh() need only follow the lock.
        auto* unlock = buttons.button->emplace_child<CustomButton>("", _kit.buttons);
        unlock->set_focus_mode(FocusMode::ALL);
        unlock->set_icon(_kit.picture(KEY_ICON));
        // 84 - 36 = 48, so the key fills the lower right corner from 48 to 84 both ways.
        unlock->set_rect({HERO_BUTTON - UNLOCK_BUTTON, HERO_BUTTON - UNLOCK_BUTTON}, {UNLOCK_BUTTON, UNLOCK_BUTTON});
        unlock->set_custom_minimum_size({UNLOCK_BUTTON, UNLOCK_BUTTON});
        _connections += unlock->pressed.connect([this, hero] { _rules.unlock(hero); });
        add_hover_text(*unlock, _kit, mark_text("Unlock with a key"));
        buttons.unlock = unlock;
    }
    // The demo's list is padded with the heroes of the full game, which cannot be chosen.
    for (int i = 0; i < _rules.placeholders(rarity); ++i) {
        auto* placeholder = add_button(*grid, _kit, "?", nullptr, HERO_BUTTON);
        placeholder->set_custom_minimum_size({HERO_BUTTON, HERO_BUTTON});
        placeholder->set_disabled(true);
        add_hover_text(*placeholder, _kit, _screen.services.translate("Not in Demo"));
        // Kept so that refresh() can hide them once the rules count none. Their number is settled
        // here and does not grow later.
        list.placeholders.push_back(placeholder);
    }
    if (!last) parent.emplace_child<engine::Separator>();
}

// Which offers exist is settled once, here. refresh() can hide the wishlist offer later, but one
// that was not built does not appear afterwards, so _wishlist_offer has to be tested before use.
void DeckCreationView::_build_key_offers(engine::Control& parent) {
    if (_rules.shows_advert_for_key()) {
        _advert = add_button(
            parent, _kit, _screen.services.translate("+1 key"), [this] { _rules.watch_advert_for_key(); }, 200);
        add_hover_text(*_advert, _kit, _screen.services.translate("Watch an advert to earn a key"));
    }
    if (_rules.shows_wishlist()) {
        // One constant fills both the line and the button, so the two name the same number of
        // keys.
        const std::string amount = std::to_string(PlayerProfile::WISHLIST_UNLOCKS);
        auto* offer = parent.emplace_child<engine::BoxContainer>(false);
        offer->set_separation(12);
        auto* label = add_label(
            *offer, replace_amount(_screen.services.translate("Wishlist on Steam to earn +{amount} keys!"), amount), 24,
            menu_colors::TEXT);
        label->set_v_size_flags(SIZE_SHRINK_CENTER);
        _wishlist = add_button(
            *offer, _kit, replace_amount(_screen.services.translate("+{amount} keys"), amount),
            [this] { _rules.wishlist(); }, 200);
        _wishlist_offer = offer;
    }
}

// Null for a type without a button in the lists.
engine::Button* DeckCreationView::hero_button(CharacterData::Type type) const {
    auto it = _heroes.find(type);
    return it == _heroes.end() ? nullptr : it->second.button;
}

engine::Button* DeckCreationView::unlock_button(CharacterData::Type type) const {
    auto it = _heroes.find(type);
    return it == _heroes.end() ? nullptr : it->second.unlock;
}

// Holds entries only while the icon chooser is open, so at other times the answer is null for
// every type.
engine::Button* DeckCreationView::icon_choice(CharacterData::Type type) const {
    auto it = _icon_choices.find(type);
    return it == _icon_choices.end() ? nullptr : it->second;
}

void DeckCreationView::on_ready() {
    engine::Control::on_ready();
    if (_opened) return;
    _opened = true;
    const PlayerProfile& profile = _screen.services.player_profile();
    // Unlocks and the wishlist belong to the profile and can change without a press in this view,
    // so its signals lead to refresh() as well.
    _connections += profile.unlocks_changed.connect([this](int, int) { refresh(); });
    _connections += profile.wishlisted.connect([this] { refresh(); });
    push_focus_after(_kit, *_icon_button, _entrance);
    _back = connect_back(*this, *this);
}

// Empties the holder first, so a deck without an icon hero shows no leftover picture of the one
// before.
void DeckCreationView::_show_icon() {
    while (_icon_holder->child_count() > 0) _icon_holder->remove_child(_icon_holder->child(0));
    DeckCreation::Hero hero = _rules.icon_hero();
    if (!hero || !_kit.tooltip_assets) return;
    auto* picture = _icon_holder->emplace_child<PictureRect>(_kit.tooltip_assets->hero_frame(*hero, 1));
    picture->set_rect({0, 0}, {80, 80});
}

// Reads the whole state and not just what changed, so it can follow any change and be called again
// without harm. It leaves the filter's selection and the failure text alone.
void DeckCreationView::refresh() {
    // The field follows the rules only when they differ, so the caret stays where the player typed.
    if (_title->text() != _rules.title()) _title->set_text(_rules.title());
    _show_icon();
    for (auto& [type, buttons] : _heroes) {
        // The buttons are kept by type, so the hero's data is looked up again each time; a type
        // the content does not know keeps its last look.
        const auto hero = _screen.services.game_manager().content().get_character_data(type);
        if (!hero) continue;
        const bool locked = _rules.is_locked(*hero);
        const bool enabled = _rules.is_enabled(*hero);
        buttons.button->set_disabled(!enabled);
        // What cannot be chosen now is drawn dim; the unlock key on a locked one stays bright.
        if (buttons.picture) buttons.picture->set_modulate(engine::Color::white().with_alpha(enabled ? 1.0f : 0.4f));
        buttons.mark->set_visible(_rules.is_selected(*hero));
        buttons.button->set_visible(_rules.is_shown(*hero));
        // Has to come before the key is hidden. After an unlock by gamepad the focus sits on the
        // key, and hiding it first would lose the player's place in the grid; it moves to the
        // hero's own button instead.
        if (buttons.unlock->visible() && !locked && buttons.unlock->has_focus()) buttons.button->grab_focus();
        buttons.unlock->set_visible(locked);
    }
    for (auto& [rarity, list] : _lists) {
        // Four heroes chosen where ten are needed reads "(4/10)".
        list.count->set_text("(" + std::to_string(_rules.count(rarity)) + "/" +
                             std::to_string(DeckCreation::get_characters_per_rarity()) + ")");
        list.check->set_visible(_rules.rarity_complete(rarity));
        const bool placeholders = _rules.placeholders(rarity) > 0;
        for (engine::Button* placeholder : list.placeholders) placeholder->set_visible(placeholders);
    }
    if (_wishlist_offer) _wishlist_offer->set_visible(_rules.shows_wishlist());
    _keys->set_text(std::to_string(_rules.keys()));
    _name_used->set_visible(!_rules.title_valid());
    _save->set_disabled(!_rules.can_save());
}

// Lets a "-1" with the key's picture rise from the hero's unlock button. It only shows the
// spending and changes no count; the number of keys is set by refresh().
void DeckCreationView::show_key_spent(const CharacterData& hero) {
    engine::Button* button = unlock_button(hero.type);
    // The popup needs the tree to be made and the button to know where to start; without either it
    // is left out.
    if (!button || !tree()) return;
    PopupNumber::Look look;
    look.text = "-1";
    look.start_position = button->screen_center();
    look.height = 40;
    look.spread = 0;
    look.texture = _kit.picture(KEY_ICON);
    // A child of the view and not of the button, so it stays in sight when refresh() hides the key
    // of the hero just unlocked.
    auto* popup = emplace_child<PopupNumber>(*tree(), _kit.theme);
    popup->spawn(look, 0.0f);
}

void DeckCreationView::show_save_failed(const std::string& message) {
    // Stays until the next call, as refresh() does not clear it; an empty message removes it.
    _failure->set_text(message);
}

// Goes back one level at a time: out of the icon chooser first, with the icon unchanged, and only
// from the main panel out of the editor.
void DeckCreationView::back() {
    if (_icon_list) {
        _close_icon_list(CharacterData::INVALID);
        return;
    }
    _rules.cancel();
}

void DeckCreationView::_open_icon_list() {
    // A second call while the chooser is open must not stack another panel, since _icon_list can
    // hold only one.
    if (_icon_list) return;
    _main->set_visible(false);
    const CentredPanel modal = add_centred_panel(*this, {1840, 1000}, 0.6f);
    _icon_list = modal.layer;
    AnimationComponent* entrance = modal.entrance;
    auto* column = modal.panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(12);
    add_title(*column, _kit.tr("Choose the deck's icon"), 40);
    auto* scroll = column->emplace_child<engine::ScrollContainer>();
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* grid = scroll->emplace_child<engine::GridContainer>(COLUMNS + 2);
    grid->set_separation(6, 6);
    _icon_choices.clear();
    engine::Button* first = nullptr;
    // Offers all characters of the content, without asking the rules about locks, the filter or
    // the heroes in the deck.
    for (const auto& hero : _screen.services.game_manager().content().all_characters()) {
        const CharacterData::Type type = hero->type;
        auto* button = add_picture_button(*grid, _kit, *hero, [this, type] { _close_icon_list(type); });
        _icon_choices[type] = button;
        if (!first) first = button;
    }
    add_button(
        *column, _kit, _kit.tr("Back"), [this] { _close_icon_list(CharacterData::INVALID); }, 240);
    if (first) push_focus_after(_kit, *first, entrance);
}

// Ends the chooser with a choice, or with INVALID for none, in which case the deck's icon stays as
// it was.
void DeckCreationView::_close_icon_list(CharacterData::Type chosen) {
    if (!_icon_list) return;
    // Freed after the frame: the press that closes it comes from one of its buttons.
    _icon_list->set_visible(false);
    _icon_list->queue_free();
    // Cleared now although the panel is freed later: back() and _open_icon_list() take a set
    // pointer to mean that the chooser is open.
    _icon_list = nullptr;
    // These buttons go with the panel, so icon_choice() must not hand them out any more.
    _icon_choices.clear();
    // Shown again before the focus goes to the icon button, which lies in this panel.
    _main->set_visible(true);
    if (chosen != CharacterData::INVALID) _rules.set_icon(chosen);
    _icon_button->grab_focus();
}

}  // namespace game
