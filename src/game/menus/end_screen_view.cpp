/*
 * Builds the result panel once, in the constructor, from the battle's report, and leaves every
 * later decision to the EndScreen rules it owns. The panel's own buttons report their presses to
 * the rules, which answer through the presenter calls: refresh, focus and the two overlays. The
 * entrances form a chain of panel, lives and wins, and the handlers after lives and wins play the
 * newest loss and the newest trophy. Separately, a clock in process() launches the experience orbs
 * once, starting at the trophies that _build() stored. Hearts, shields and trophies are kept in
 * the order of the rules' lists, because the later steps find them by index.
 */
#include "game/menus/end_screen_view.h"

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/center_container.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/rich_text_label.h"
#include "game/data/text_mark.h"
#include "game/menu_logic/menu_scenes.h"
#include "game/menus/confetti_view.h"
#include "game/menus/lobby_battle_results_view.h"
#include "game/menus/social_buttons_view.h"
#include "game/run/game_manager.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/squad_tooltip_views.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
// The two tints let one picture serve both states of a heart or trophy: untouched when filled,
// dark and 55 percent opaque when empty.
const engine::Color FILLED{1, 1, 1, 1};
const engine::Color EMPTY{0.25f, 0.25f, 0.3f, 0.55f};

// The minimum size keeps the icon square inside a row. The returned pointer is for tinting or
// hiding the icon later; the icon itself stays a child of `parent`.
engine::TextureRect* add_icon(engine::Control& parent, const MenuViewKit& kit, const std::string& path, float size) {
    auto* icon = parent.emplace_child<engine::TextureRect>(kit.picture(path));
    icon->set_custom_minimum_size({size, size});
    icon->set_expand(true);
    icon->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    return icon;
}

}  // namespace

EndScreenView::EndScreenView(const ScreenContext& screen, BattleResult::Report report, const Squad& final_squad,
                             std::function<ExpIconTarget*()> exp_target)
    : engine::Control("end_screen"), _screen(screen), _kit(menu_view_kit(screen)), _exp_target(std::move(exp_target)) {
    // Without a target no orb flies.
    if (!_exp_target) _exp_target = [] { return static_cast<ExpIconTarget*>(nullptr); };
    set_theme(_kit.theme);
    set_size(SCREEN);
    // The order matters: _build() reads the report, lives and wins from the rules, and refresh()
    // then sets the state of the buttons just built. EndScreenPresenter is a private base, so the
    // conversion to it has to be made here, inside the class.
    _rules = MenuRules(_screen).make_owned<EndScreen>(static_cast<EndScreenPresenter&>(*this), std::move(report));
    _build(final_squad);
    refresh();
}

EndScreenView::~EndScreenView() = default;

void EndScreenView::_build(const Squad& final_squad) {
    const BattleResult::Report& r = _rules->report();
    auto* layer = emplace_child<engine::ModalLayer>(engine::Color(0, 0, 0, 0.45f));
    layer->set_full_rect();
    auto* center = layer->emplace_child<engine::CenterContainer>();
    center->set_full_rect();
    center->set_mouse_filter(MouseFilter::IGNORE);
    auto* outer = center->emplace_child<engine::BoxContainer>(true);
    outer->set_separation(10);
    // The hide button stays when the content goes; at the left, clear of the battle's side panel.
    auto* top = outer->emplace_child<engine::BoxContainer>(false);
    top->set_alignment(engine::BoxContainer::Alignment::BEGIN);
    _buttons[static_cast<size_t>(EndScreen::Button::HIDE)] = add_button(
        *top, _kit, _kit.tr("Hide"), [this] { _rules->press(EndScreen::Button::HIDE); }, 140);

    auto* panel = outer->emplace_child<engine::PanelContainer>();
    _content = panel;
    panel->set_style(menu_panel_style());
    panel->set_custom_minimum_size({1100, 0});
    AnimationComponent* panel_entrance = add_entrance(*panel);
    auto* column = panel->emplace_child<engine::BoxContainer>(true);
    column->set_separation(18);

    // The outcome, or the celebration of a spotless run.
    if (r.perfect_run_display || r.flawless_run_display) {
        // Perfect goes before flawless when both flags are set. `_result` stays null on this
        // branch, so refresh() has no outcome text to renew.
        auto* celebration = column->emplace_child<engine::RichTextLabel>();
        celebration->set_align(engine::TextLayout::Align::CENTER);
        celebration->set_font_size(72);
        celebration->set_display(true);
        celebration->set_markup(r.perfect_run_display
                                    ? "[rainbow freq=0.2][wave amp=20 freq=3]" +
                                          _screen.services.translate("Perfect run!") + "[/wave][/rainbow]"
                                    : "[rainbow freq=0.2][pulse freq=0.4 color=#ffffff40 ease=2.0]" +
                                          _screen.services.translate("Flawless run!") + "[/pulse][/rainbow]");
    } else {
        // An outcome that neither side won takes the title colour. The line below also uses the
        // title colour for a won run, whatever the last battle's outcome was.
        const engine::Color color = r.outcome == Battle::State::LEFT_WON    ? menu_colors::WIN
                                    : r.outcome == Battle::State::RIGHT_WON ? menu_colors::LOSS
                                                                            : menu_colors::TITLE;
        _result = add_title(*column, _rules->result_text(), 72, r.run_won_display ? menu_colors::TITLE : color);
        _result->set_align(engine::TextLayout::Align::CENTER);
        _result->set_outline(4, engine::Color(0.05f, 0.04f, 0.03f));
    }

    auto* lives = column->emplace_child<engine::BoxContainer>(false);
    lives->set_alignment(engine::BoxContainer::Alignment::CENTER);
    lives->set_separation(10);
    for (const EndScreen::LifeIcon& life : _rules->lives()) {
        // Each life gets a plain control as its slot, so that the shield can lie exactly over the
        // heart. As direct children of the row the two would stand side by side.
        auto* slot = lives->emplace_child<engine::Control>();
        slot->set_custom_minimum_size({72, 72});
        slot->set_mouse_filter(MouseFilter::IGNORE);
        auto* heart = add_icon(*slot, _kit, "sprites/icons/counters/lives.png", 72);
        heart->set_rect({0, 0}, {72, 72});
        heart->set_modulate(life.filled ? FILLED : EMPTY);
        _hearts.push_back(heart);
        engine::TextureRect* shield = nullptr;
        if (life.is_protected) {
            shield = add_icon(*slot, _kit, "sprites/icons/interface/life_shield.png", 72);
            shield->set_rect({0, 0}, {72, 72});
        }
        // A null is stored for an unprotected life, to keep the indexes equal to those of
        // `_hearts`. With lives protected, bare, protected the list is shield, null, shield, and
        // _lives_entered() reads the null as "no shield".
        _shields.push_back(shield);
    }
    _lives_entrance = add_entrance(*lives, panel_entrance);
    _lives_entrance->entered.connect([this] { _lives_entered(); }).detach();
    // Also without trophies the block enters: the focus waits for it.
    auto* wins = column->emplace_child<engine::BoxContainer>(false);
    wins->set_alignment(engine::BoxContainer::Alignment::CENTER);
    wins->set_separation(8);
    for (const EndScreen::WinIcon& win : _rules->wins()) {
        auto* trophy = add_icon(*wins, _kit, "sprites/icons/counters/wins.png", 60);
        trophy->set_modulate(win.filled ? FILLED : EMPTY);
        _trophies.push_back(trophy);
    }
    _wins_entrance = add_entrance(*wins, _lives_entrance);
    _wins_entrance->entered.connect([this] { _wins_entered(); }).detach();
    // The view is only created here; refresh() hands it the results, first at the end of the
    // constructor and again on later calls.
    if (_rules->lobby_results())
        _lobby_results = column->emplace_child<LobbyBattleResultsOverviewView>(_kit, _screen.services.game_manager());
    if (r.show_survival_panel) {
        add_label(*column, _rules->survival_rounds_text(), 30, menu_colors::DIM)
            ->set_align(engine::TextLayout::Align::CENTER);
    }
    // The squad view needs a tooltip layer to refer to, so without one the row is left out. An
    // empty squad adds no row either, which would otherwise leave a gap in the column.
    if (r.show_final_squad && _kit.tooltip_layer && !final_squad.chars.empty()) {
        auto* squad_row = column->emplace_child<engine::CenterContainer>();
        squad_row->add_child(make_end_squad_view(*_kit.tooltip_layer, final_squad));
    }
    // The text arrives as a plain Control, so the cast is needed to reach its alignment. Anything
    // that is not a rich text label is left as it is.
    auto centred = [](engine::Control* text) {
        if (auto* rich = dynamic_cast<engine::RichTextLabel*>(text)) rich->set_align(engine::TextLayout::Align::CENTER);
    };
    if (r.show_rating_panel && !r.rating_text.empty()) centred(add_markup(*column, _kit, r.rating_text, 36));

    auto* buttons = column->emplace_child<engine::BoxContainer>(false);
    buttons->set_alignment(engine::BoxContainer::Alignment::CENTER);
    buttons->set_separation(30);
    using B = EndScreen::Button;
    // `this` and `which` are captured by value because a press comes long after _build() has
    // returned. The caption is translated here, so callers pass the untranslated source text.
    auto put = [&](engine::Control& parent, B which, const std::string& caption) {
        engine::Button* b = add_button(
            parent, _kit, _kit.tr(caption), [this, which] { _rules->press(which); }, 300);
        b->set_font_size(28);
        _buttons[static_cast<size_t>(which)] = b;
        return b;
    };
    // This is asked only once, while building. If survival is not on offer now, both buttons of
    // the pair stay null in `_buttons`, and refresh() passes over them even if the answer changes
    // later.
    if (_rules->visible(B::SURVIVAL)) {
        auto* stop = buttons->emplace_child<engine::BoxContainer>(true);
        put(*stop, B::MAIN_MENU_RUN_WON, mark_text("Main menu"));
        if (!_rules->main_menu_rating_markup().empty()) {
            centred(add_markup(*stop, _kit, _rules->main_menu_rating_markup()));
        }
        auto* go_on = buttons->emplace_child<engine::BoxContainer>(true);
        put(*go_on, B::SURVIVAL, mark_text("Survival"));
        centred(add_markup(*go_on, _kit, _rules->survival_text()));
        if (!_rules->survival_rating_markup().empty()) {
            centred(add_markup(*go_on, _kit, _rules->survival_rating_markup()));
        }
    }
    // These five are built in every case, and refresh() shows just those the rules call visible.
    // Some captions repeat because the buttons differ in the value they report to the rules, not
    // in their text.
    put(*buttons, B::MAIN_MENU, mark_text("Main menu"));
    put(*buttons, B::MAIN_MENU_LOBBY, mark_text("Main menu"));
    put(*buttons, B::CONTINUE, mark_text("Continue"));
    put(*buttons, B::WISHLIST, mark_text("Wishlist"));
    put(*buttons, B::SHOP, mark_text("Continue"));
    if (!_screen.services.game_manager().is_full_game())
        column->emplace_child<SocialButtonsView>(_screen)->enter_after(_wins_entrance);
    // Over the panel, taking no pointer.
    _confetti = emplace_child<ConfettiView>();
}

void EndScreenView::on_ready() {
    engine::Control::on_ready();
    // The starting focus is set once: should the view become ready again, the player's current
    // focus is not pulled away.
    if (_focused) return;
    _focused = true;
    focus(_rules->focus_button());
}

// Reads the whole state anew instead of applying a change, so repeated calls are fine. Each
// question to the rules stands behind a check of the child it is for, so a call before _build()
// has made the children does nothing.
void EndScreenView::refresh() {
    for (size_t i = 0; i < static_cast<size_t>(EndScreen::Button::COUNT); ++i) {
        engine::Button* b = _buttons[i];
        if (!b) continue;
        const auto which = static_cast<EndScreen::Button>(i);
        b->set_visible(_rules->visible(which));
        b->set_disabled(!_rules->enabled(which));
    }
    if (_content) _content->set_visible(!_rules->content_hidden());
    if (_result) _result->set_text(_rules->result_text());
    if (_confetti) _confetti->start(_rules->confetti());
    if (_lobby_results && _rules->lobby_results()) _lobby_results->show(*_rules->lobby_results());
    if (engine::Button* hide = button(EndScreen::Button::HIDE)) hide->set_text(_rules->hide_hover_text());
}

void EndScreenView::focus(EndScreen::Button which) {
    // A missing or hidden button is passed over, so refresh() has to have set the visibility
    // before focus is asked for. The focus itself waits for the wins block's entrance.
    if (engine::Button* b = button(which); b && b->visible()) push_focus_after(_kit, *b, _wins_entrance);
}

void EndScreenView::process(double delta) {
    engine::Control::process(delta);
    _time += delta;
    // The clock adds up frame times and the flag makes this happen once, even if one long frame
    // jumps well past the moment.
    if (!_exp_spawned && _time >= EndScreen::EXP_ICONS_AFTER) _spawn_exp_icons();
}

void EndScreenView::_spawn_exp_icons() {
    // Set before the target is looked up, so a missing target ends the matter instead of being
    // asked for again on every frame.
    _exp_spawned = true;
    ExpIconTarget* target = _exp_target();
    // Without the player's panel there is nowhere to fly: the experience is booked all the same.
    if (!target) return;
    const auto orb = _kit.picture("sprites/icons/interface/exp_orb.png");
    for (const EndScreen::ExpIcon& icon : _rules->exp_icons()) {
        // The rules name a trophy by index, and an orb whose trophy has no icon is left out.
        if (icon.trophy >= _trophies.size()) continue;
        // The flight's position is the orb's centre, hence half of SIZE on top of the offset into
        // the trophy. For a trophy at (900, 500) the start is 900 + 18 + 18 = 936 and 536, so an
        // orb at full scale covers 918 to 954 across.
        const engine::Vector2 start = _trophies[icon.trophy]->screen_rect().position + engine::Vector2{18, 18} +
                                      engine::Vector2{ExpIconView::SIZE / 2, ExpIconView::SIZE / 2};
        ExpIconFlight flight(icon.amount, start, target->portrait_center(), ExpIconFlight::end_screen(icon.delay));
        auto* view = emplace_child<ExpIconView>(orb, flight, _exp_target);
        _exp_icons.push_back(view);
        // An orb frees itself after landing, so it has to be struck from the list as it leaves the
        // tree, or exp_icons() would hand out a dead pointer.
        view->tree_exiting.connect([this, view] { std::erase(_exp_icons, view); }).detach();
    }
}

void EndScreenView::_lives_entered() {
    for (size_t i = 0; i < _rules->lives().size(); ++i) {
        if (!_rules->lives()[i].explodes) continue;
        // A shield takes the loss in the heart's place: it vanishes and the heart keeps its tint.
        // Only a life without a shield has its heart emptied.
        if (_shields[i]) {
            _shields[i]->set_visible(false);
        } else {
            _hearts[i]->set_modulate(EMPTY);
        }
    }
}

void EndScreenView::_wins_entered() {
    // Set even when there are no trophies, so entered() tells that the block has arrived, not that
    // something appeared in it.
    _entered = true;
    for (size_t i = 0; i < _rules->wins().size() && i < _trophies.size(); ++i) {
        if (_rules->wins()[i].appears) _trophies[i]->set_modulate(FILLED);
    }
}

void EndScreenView::open_full_game_features() {
    // The callback keeps a copy of the pointer instead of `this`, so it does not lean on this view
    // when it is called. Without menus the press does nothing.
    MenuScenes* scenes = _screen.menus;
    open_overlay(*this, std::make_unique<FullGameFeaturesView>(_screen, [scenes] {
        if (scenes) scenes->go_to_main_menu();
    }));
}

void EndScreenView::open_trade_fair_wishlist() {
    // The trade-fair's closing screen: one button back to the main menu.
    MenuScenes* scenes = _screen.menus;
    open_overlay(*this, std::make_unique<FullGameFeaturesView>(_screen, [scenes] {
        if (scenes) scenes->go_to_main_menu();
    }));
}

}  // namespace game
