// Every text the player sees goes through the translations. The shipped game
// runs in a made-up language whose table is built from the translators'
// template and marks each translated text with guillemets; every screen and
// overlay is visited by mouse as a player would, and each visible text must
// consist of marked pieces and values (numbers, the player's name). The game
// runs as a debug build does, so that the makers' panels are looked at too.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/ui/button.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/option_button.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/tab_container.h"
#include "engine/platform/data_folder.h"
#include "game/battle/views/battle_scene.h"
#include "game/menus/customize_menu_view.h"
#include "game/menus/deck_creation_view.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/developer_panels_view.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/leaderboards_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/options_menu_view.h"
#include "game/menus/pause_menu_view.h"
#include "game/menus/player_stats_view.h"
#include "game/menus/tutorial_views.h"
#include "game/menus/weekly_debug_container_view.h"
#include "game/online/player_profile.h"
#include "game/run/file_helper.h"
#include "game/run/translation.h"
#include "game/run/views/game_input_actions.h"
#include "game/shop/views/level_up_rewards_view.h"
#include "game/shop/views/relic_choice_view.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_views.h"
#include "support/build_paths.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using test_support::ShippedGame;
using test_support::TempDir;

constexpr std::string_view OPEN = "\u2039";
constexpr std::string_view CLOSE = "\u203A";
constexpr std::string_view LOCALE = "xx_XX";
// Digits only, so that a name never looks like an unmarked text.
constexpr std::string_view PLAYER_NAME = "4242";

std::string po_quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// The made-up language: every text of the template, marked.
std::string pseudo_table() {
    std::ifstream in(fs::path(test_support::SOURCE_DIR) / "content" / "translations" / "ninefold.pot");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Translation::Issue> issues;
    const auto entries = Translation::read_entries(text.str(), &issues);
    EXPECT_TRUE(issues.empty()) << "the template does not read: line " << issues.front().line;
    std::string po =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\nPlural-Forms: nplurals=2; "
        "plural=(n != 1);\\n\"\n";
    auto mark = [](std::string_view english) { return std::string(OPEN) + std::string(english) + std::string(CLOSE); };
    for (const auto& entry : entries) {
        if (entry.id.empty()) continue;
        po += "\nmsgid " + po_quoted(entry.id) + "\n";
        if (entry.has_plural) {
            po += "msgid_plural " + po_quoted(entry.plural_id) + "\n";
            po += "msgstr[0] " + po_quoted(mark(entry.id)) + "\n";
            po += "msgstr[1] " + po_quoted(mark(entry.plural_id)) + "\n";
        } else {
            po += "msgstr " + po_quoted(mark(entry.id)) + "\n";
        }
    }
    return po;
}

// What a text shows outside its marked pieces (nested marks count as one).
std::string unmarked(std::string_view text) {
    std::string out;
    int depth = 0;
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i, OPEN.size()) == OPEN) {
            ++depth;
            i += OPEN.size();
        } else if (text.substr(i, CLOSE.size()) == CLOSE) {
            depth = std::max(0, depth - 1);
            i += CLOSE.size();
        } else {
            if (depth == 0) out += text[i];
            ++i;
        }
    }
    return out;
}

// A letter outside the marks is an untranslated word.
bool has_letters(std::string_view text) {
    for (unsigned char c : text) {
        if (std::isalpha(c) || c >= 0x80) return true;
    }
    return false;
}

class EveryTextTranslated : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's content with the made-up language beside the shipped ones.
        const fs::path source = fs::path(test_support::SOURCE_DIR) / "content";
        fs::copy(source, content.path(), fs::copy_options::recursive);
        TempDir::write(content / "translations" / (std::string(LOCALE) + ".po"), pseudo_table());
        // Where a debug build keeps its saves.
        const fs::path saves = data / engine::DataFolder::DEBUG_FOLDER;
        fs::create_directories(saves);
        TempDir::write(saves / "settings.config",
                       "{\"locale\": \"" + std::string(LOCALE) +
                           "\", \"combat_log\": true, \"statistics_visibile_in_shop\": true, "
                           "\"statistics_visibile_in_battle\": true, \"shop_animation_speed\": 2, "
                           "\"battle_animation_speed\": 2, \"fullscreen_enabled\": false}");
    }

    // The game as a debug build runs it, on the main menu once the player has named themselves.
    MainMenuScene* start() {
        g.emplace(data.path(), ShippedGame::SEED, content.path(),
                  [](Services::Options& options) { options.debug_build = true; });
        EXPECT_TRUE(g->context && g->renderer);
        EXPECT_EQ(g->services->settings().active_locale(), LOCALE);
        EXPECT_TRUE(g->until([&] { return g->scene<MainMenuScene>() && g->shown<NamePopupView>(); }));
        MainMenuScene* menu = g->scene<MainMenuScene>();
        if (!menu) return nullptr;
        allowed.insert(menu->rules().version_text());
        // The game's name as its logo shows it.
        allowed.insert("NINEFOLD");
        g->frames(60);
        expect_all_marked(*g, "name popup");
        NamePopupView* name = g->shown<NamePopupView>();
        g->click(name->field()->screen_center());
        g->type(std::string(PLAYER_NAME));
        g->click(name->okay_button()->screen_center());
        EXPECT_TRUE(g->until([&] { return g->shown<NamePopupView>() == nullptr; }, 120));
        g->frames(60);
        return menu;
    }

    // Points at a control long enough for its tooltip, and checks what is shown then.
    void hover(engine::Control& control, const std::string& where) {
        g->move(control.screen_center());
        g->frames(90);
        expect_all_marked(*g, where);
    }

    // Every visible text below the root that is not made of marked pieces, with where it is.
    void expect_all_marked(ShippedGame& g, const std::string& where) {
        g.frames(2);
        std::vector<std::string> found;
        collect(g.tree.root(), found);
        for (const std::string& problem : found) ADD_FAILURE() << where << ": " << problem;
    }

    // A relic or a level-up reward on offer is checked and taken: the first card, a reward for the grid's centre.
    void take_choices(ShippedGame& g, ShopScene& shop) {
        for (int guard = 0; guard < 6; ++guard) {
            g.frames(60);
            if (RelicChoiceView* relics = shop.relic_view(); relics && !relics->cards().empty()) {
                expect_all_marked(g, "relic choice");
                g.click(relics->cards().front()->screen_center());
            } else if (LevelUpRewardsView* rewards = shop.rewards_view(); rewards && !rewards->cards().empty()) {
                expect_all_marked(g, "level-up rewards");
                g.click(rewards->cards().front()->screen_center());
                g.frames(30);
                if (shop.rewards_view()) g.click(shop.squad_slot(4).screen_center());
            } else {
                return;
            }
            ASSERT_TRUE(g.until([&] { return shop.is_settled(); }));
        }
    }

    void collect(engine::Node& node, std::vector<std::string>& found) {
        if (!node.visible()) return;
        // The battle's log of actions by their kinds' names and its counter show no texts of the game.
        if (node.name() == "developer_log" || node.name() == "action_counter") return;
        auto check = [&](const std::string& text, const char* kind) {
            std::string rest = unmarked(text);
            for (const std::string& value : allowed) {
                for (size_t at = rest.find(value); at != std::string::npos; at = rest.find(value)) {
                    rest.erase(at, value.size());
                }
            }
            if (has_letters(rest)) {
                found.push_back(std::string(kind) + " \"" + text + "\" in " + node.name());
            }
        };
        if (auto* label = dynamic_cast<engine::Label*>(&node)) check(label->text(), "label");
        if (auto* button = dynamic_cast<engine::Button*>(&node)) check(button->text(), "button");
        if (auto* rich = dynamic_cast<engine::RichTextLabel*>(&node)) check(rich->rich_text().plain_text(), "text");
        if (auto* field = dynamic_cast<engine::LineEdit*>(&node); field && field->text().empty()) {
            check(field->placeholder(), "placeholder");
        }
        if (auto* tabs = dynamic_cast<engine::TabContainer*>(&node)) {
            for (size_t i = 0; i < tabs->child_count(); ++i) check(tabs->child(i)->name(), "tab");
        }
        for (size_t i = 0; i < node.child_count(); ++i) collect(*node.child(i), found);
    }

    TempDir content;
    TempDir data;
    std::optional<ShippedGame> g;
    // Values that are no texts of the game: the logo, the version line and the built-in opponent's name.
    std::set<std::string> allowed{std::string(PLAYER_NAME)};
};

TEST_F(EveryTextTranslated, EveryScreenAndOverlayOfARunShowsOnlyTranslatedTexts) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    ShippedGame& g = *this->g;
    expect_all_marked(g, "main menu");
    // A hover text of the menu.
    g.move(menu->button(MainMenu::Button::STATISTICS)->screen_center());
    g.frames(90);
    expect_all_marked(g, "main menu hover text");

    g.click(menu->button(MainMenu::Button::CREDITS)->screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<CreditsView>() != nullptr; }, 120));
    g.frames(60);
    expect_all_marked(g, "credits");
    g.pad(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(g.until([&] { return g.shown<CreditsView>() == nullptr; }, 120));

    // Back on the main menu asks whether to leave.
    g.pad(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(g.until([&] { return g.shown<QuitMenuView>() != nullptr; }, 120));
    g.frames(60);
    expect_all_marked(g, "quit menu");
    g.pad(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(g.until([&] { return g.shown<QuitMenuView>() == nullptr; }, 120));

    g.click(menu->button(MainMenu::Button::PLAY)->screen_center());
    ASSERT_TRUE(g.until([&] { return menu->deck_menu() != nullptr; }, 60));
    g.frames(90);
    expect_all_marked(g, "deck menu");
    g.move(menu->deck_menu()->button(DeckMenu::Button::RANKED)->screen_center());
    g.frames(90);
    expect_all_marked(g, "deck menu hover text");
    g.click(menu->deck_menu()->button(DeckMenu::Button::CASUAL)->screen_center());

    ASSERT_TRUE(g.until([&] { return g.scene<ShopScene>() != nullptr; }));
    ShopScene* shop = g.scene<ShopScene>();
    ASSERT_TRUE(g.until([&] { return shop->is_settled(); }));
    allowed.insert("Quorvel");
    take_choices(g, *shop);
    expect_all_marked(g, "shop");
    // A hero's tooltip, and the end of turn's.
    g.move(shop->offer_slot(0).screen_center());
    g.frames(90);
    expect_all_marked(g, "hero tooltip");
    g.move(shop->end_turn_button().screen_center());
    g.frames(90);
    expect_all_marked(g, "end of turn tooltip");
    g.drag(shop->offer_slot(0).screen_center(), shop->squad_slot(4).screen_center());
    ASSERT_TRUE(g.until([&] { return shop->is_settled(); }));
    g.move(shop->squad_slot(4).screen_center());
    g.frames(90);
    expect_all_marked(g, "shop with a hero");

    g.click(shop->hud().button(Hud::Button::PAUSE).screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<PauseMenuView>() != nullptr; }, 60));
    g.frames(60);
    expect_all_marked(g, "pause menu");
    g.click(g.shown<PauseMenuView>()->button(PauseMenu::Button::LEGEND)->screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<LegendView>() != nullptr; }, 60));
    g.frames(60);
    expect_all_marked(g, "legend");
    g.pad(SDL_CONTROLLER_BUTTON_B);
    g.frames(30);
    g.click(g.shown<PauseMenuView>()->button(PauseMenu::Button::RESUME)->screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<PauseMenuView>() == nullptr; }, 60));

    g.click(shop->end_turn_button().screen_center());
    if (g.game().run().counters().coins.get() > 0) {
        ASSERT_TRUE(g.until([&] { return g.shown<CoinsLeftConfirmationView>() != nullptr; }, 120));
        g.frames(60);
        expect_all_marked(g, "coins left");
        g.click(g.shown<CoinsLeftConfirmationView>()->start_button()->screen_center());
    }
    ASSERT_TRUE(g.until([&] { return g.scene<BattleScene>() != nullptr; }));
    BattleScene* battle = g.scene<BattleScene>();
    ASSERT_TRUE(g.until([&] { return battle->player().current_action() >= 2; }, 600));
    expect_all_marked(g, "battle");
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>() != nullptr; }, 60 * 120));
    ASSERT_TRUE(g.until([&] { return g.shown<EndScreenView>()->entered(); }));
    expect_all_marked(g, "end screen");

    // Back to the shop, out to the main menu with the run saved: a new game asks first.
    g.click(g.shown<EndScreenView>()->button(EndScreen::Button::SHOP)->screen_center());
    ASSERT_TRUE(g.until([&] { return g.scene<ShopScene>() != nullptr; }));
    shop = g.scene<ShopScene>();
    ASSERT_TRUE(g.until([&] { return shop->is_settled(); }));
    take_choices(g, *shop);
    g.click(shop->hud().button(Hud::Button::PAUSE).screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<PauseMenuView>() != nullptr; }, 60));
    g.click(g.shown<PauseMenuView>()->button(PauseMenu::Button::EXIT)->screen_center());
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr; }));
    menu = g.scene<MainMenuScene>();
    ASSERT_TRUE(g.until([&] { return menu->button(MainMenu::Button::CONTINUE)->is_visible_in_tree(); }, 120));
    g.frames(60);
    // The run's experience may have brought a level: its screen comes first.
    if (LevelUpMenuView* level_up = g.shown<LevelUpMenuView>()) {
        g.frames(60);
        expect_all_marked(g, "level-up screen");
        g.click(level_up->okay_button()->screen_center());
        ASSERT_TRUE(g.until([&] { return g.shown<LevelUpMenuView>() == nullptr; }, 60));
    }
    expect_all_marked(g, "main menu with a saved run");
    g.click(menu->button(MainMenu::Button::PLAY)->screen_center());
    ASSERT_TRUE(g.until([&] { return g.shown<NewGameConfirmationView>() != nullptr; }, 120));
    g.frames(60);
    expect_all_marked(g, "new game confirmation");
}

TEST_F(EveryTextTranslated, TheMainMenusPanelsCustomiseLeaderboardsAndStatisticsShowOnlyTranslatedTexts) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);

    // The makers' panels, unfolded, with the cheat panel called up by its key.
    DeveloperPanelsView* panels = menu->developer_panels_view();
    ASSERT_NE(panels, nullptr);
    g->click(panels->controls_toggle()->screen_center());
    g->loop().push_event(engine::KeyEvent{SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, true});
    g->loop().push_event(engine::KeyEvent{SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, false});
    g->frames(5);
    ASSERT_TRUE(panels->controls()->is_visible_in_tree());
    ASSERT_TRUE(panels->cheat_panel()->is_visible_in_tree());
    expect_all_marked(*g, "developer panels");
    hover(*menu->button(MainMenu::Button::CUSTOMISE), "customise hover text");

    // The options with an explanation and both lists open. The language stands in its own
    // words (here, the made-up one's code) and the window sizes are numbers: no texts of the game.
    g->click(menu->button(MainMenu::Button::OPTIONS)->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->options() != nullptr; }, 60));
    g->frames(60);
    OptionsMenuView* options = menu->options();
    allowed.insert(options->rules().language_name());
    for (const OptionsMenu::Item& size : options->rules().window_sizes()) allowed.insert(size.text);
    expect_all_marked(*g, "options");
    hover(*options->control(OptionsMenu::Row::NAME_OVERRIDE), "options explanation");
    for (OptionsMenu::Row row : {OptionsMenu::Row::WINDOW_SIZE, OptionsMenu::Row::FPS_LIMIT}) {
        auto* list = dynamic_cast<engine::OptionButton*>(options->control(row));
        ASSERT_NE(list, nullptr);
        options->list()->ensure_visible(*list);
        g->frames(2);
        g->click(list->screen_center());
        g->frames(10);
        ASSERT_TRUE(list->is_open());
        expect_all_marked(*g, "options list " + list->name());
        // The chosen entry again closes the list.
        g->click(list->popup_entries().at(static_cast<size_t>(std::max(list->selected(), 0)))->screen_center());
        g->frames(10);
        EXPECT_FALSE(list->is_open());
    }
    g->click(options->back_button()->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->options() == nullptr; }, 60));

    // Customise, each tab, with the tooltip of a locked choice where the tab has one.
    g->click(menu->button(MainMenu::Button::CUSTOMISE)->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->customize_menu() != nullptr; }, 60));
    g->frames(90);
    CustomizeMenuView* customise = menu->customize_menu();
    for (size_t t = 0; t < CustomizeMenu::TAB_COUNT; ++t) {
        const auto tab = static_cast<CustomizeMenu::Tab>(t);
        const std::string where = "customise tab " + std::to_string(t);
        if (t > 0) {
            engine::TabContainer& tabs = customise->tabs();
            const engine::TextRect header = tabs.tab_rect(static_cast<int>(t));
            g->click(tabs.screen_rect().position + header.position + header.size * 0.5f);
            g->frames(30);
        }
        ASSERT_EQ(customise->tabs().current_tab(), static_cast<int>(t));
        expect_all_marked(*g, where);
        for (SelectionButton* button : customise->buttons(tab)) {
            if (!button->lock_overlay().visible()) continue;
            hover(button->lock_overlay(), where + " lock tooltip");
            break;
        }
    }
    g->click(customise->back_button()->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->customize_menu() == nullptr; }, 60));

    // The leaderboards, which find no game server here.
    g->click(menu->button(MainMenu::Button::LEADERBOARDS)->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->leaderboards() != nullptr; }, 60));
    g->frames(60);
    expect_all_marked(*g, "leaderboards");
    g->click(menu->leaderboards()->back_button()->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->leaderboards() == nullptr; }, 60));

    // The statistics, their filter's list and a tile's details.
    g->click(menu->button(MainMenu::Button::STATISTICS)->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->statistics() != nullptr; }, 60));
    g->frames(60);
    PlayerStatsView* stats = menu->statistics();
    expect_all_marked(*g, "statistics");
    g->click(stats->filter()->screen_center());
    g->frames(10);
    ASSERT_FALSE(stats->filter()->popup_entries().empty());
    expect_all_marked(*g, "statistics filter list");
    g->click(stats->filter()->popup_entries()[1]->screen_center());
    g->frames(10);
    hover(*stats->tile(0), "statistics tile tooltip");
    g->click(stats->tile(0)->screen_center());
    ASSERT_TRUE(g->until([&] { return stats->detail() != nullptr; }, 60));
    g->frames(60);
    expect_all_marked(*g, "statistics details");
}

TEST_F(EveryTextTranslated, TheDeckToolsTheDeckEditorAndTheTutorialsShowOnlyTranslatedTexts) {
    MainMenuScene* menu = start();
    ASSERT_NE(menu, nullptr);
    // A player who has reached custom decks.
    PlayerProfile& profile = g->services->player_profile();
    profile.set_level(PlayerProfile::CUSTOM_DECKS_UNLOCK_LEVEL);
    profile.level_before_run = PlayerProfile::CUSTOM_DECKS_UNLOCK_LEVEL;
    profile.set_unlocks(2);

    g->click(menu->button(MainMenu::Button::PLAY)->screen_center());
    ASSERT_TRUE(g->until([&] { return menu->deck_menu() != nullptr; }, 60));
    g->frames(90);
    // The first visit explains the choice of deck.
    TutorialPreviewView* preview = g->shown<TutorialPreviewView>();
    ASSERT_NE(preview, nullptr);
    expect_all_marked(*g, "deck menu tutorial");
    g->click(preview->close_button()->screen_center());
    ASSERT_TRUE(g->until([&] { return g->shown<TutorialPreviewView>() == nullptr; }, 60));
    DeckMenuView* decks = menu->deck_menu();

    // The makers' weekly-deck tool, unfolded.
    WeeklyDebugContainerView* weekly = decks->weekly_tool();
    ASSERT_NE(weekly, nullptr);
    g->click(weekly->toggle()->screen_center());
    g->frames(30);
    ASSERT_TRUE(weekly->content()->is_visible_in_tree());
    expect_all_marked(*g, "weekly-deck tool");
    g->click(weekly->toggle()->screen_center());
    g->frames(10);

    // The deck editor, its filter's list, its hover texts and its list of icons.
    g->click(decks->button(DeckMenu::Button::NEW_DECK)->screen_center());
    ASSERT_TRUE(g->until([&] { return decks->deck_editor() != nullptr; }, 60));
    g->frames(60);
    DeckCreationView* editor = decks->deck_editor();
    expect_all_marked(*g, "deck editor");
    hover(*editor->icon_button(), "deck editor icon hover text");
    g->click(editor->filter_button()->screen_center());
    g->frames(10);
    ASSERT_FALSE(editor->filter_button()->popup_entries().empty());
    expect_all_marked(*g, "deck editor filter list");
    g->click(editor->filter_button()->popup_entries()[1]->screen_center());
    g->frames(10);
    g->click(editor->icon_button()->screen_center());
    ASSERT_TRUE(g->until([&] { return editor->icon_list() != nullptr; }, 60));
    g->frames(30);
    expect_all_marked(*g, "deck icon list");
    g->pad(SDL_CONTROLLER_BUTTON_B);
    g->frames(30);
    g->click(editor->cancel_button()->screen_center());
    ASSERT_TRUE(g->until([&] { return decks->deck_editor() == nullptr; }, 60));

    // The shop's tutorials' panel and a tutorial's preview.
    g->click(decks->button(DeckMenu::Button::CASUAL)->screen_center());
    ASSERT_TRUE(g->until([&] { return g->scene<ShopScene>() != nullptr; }));
    ShopScene* shop = g->scene<ShopScene>();
    ASSERT_TRUE(g->until([&] { return shop->is_settled(); }));
    allowed.insert("Quorvel");
    take_choices(*g, *shop);
    hover(shop->hud().button(Hud::Button::TUTORIALS), "tutorials button hover text");
    if (!g->shown<TutorialPanelView>()) g->click(shop->hud().button(Hud::Button::TUTORIALS).screen_center());
    ASSERT_TRUE(g->until([&] { return g->shown<TutorialPanelView>() != nullptr; }, 60));
    g->frames(30);
    TutorialPanelView* panel = g->shown<TutorialPanelView>();
    expect_all_marked(*g, "tutorials panel");
    for (size_t entry : {size_t(0), size_t(5)}) {
        panel->list().ensure_visible(*panel->entries()[entry]);
        g->frames(2);
        g->click(panel->entries()[entry]->screen_center());
        ASSERT_TRUE(g->until([&] { return g->shown<TutorialPreviewView>() != nullptr; }, 60));
        g->frames(30);
        expect_all_marked(*g, "tutorial preview " + std::to_string(entry));
        g->click(g->shown<TutorialPreviewView>()->close_button()->screen_center());
        ASSERT_TRUE(g->until([&] { return g->shown<TutorialPreviewView>() == nullptr; }, 60));
    }
}

}  // namespace
}  // namespace game
