// The shop screen offscreen over the game's content, played by mouse and by
// controller, with the headless shop's state checked after each step.
#include "game/shop/views/shop_scene.h"
#include "support/figure_numbers.h"
#include "support/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/golden.h"
#include "engine/media/ui/rich_text_label.h"
#include "game/battle/views/visuals_label_underline.h"
#include "game/shop/level_up_rewards_ui.h"
#include "game/shop/relic_choice.h"
#include "game/shop/shop_items.h"
#include "game/shop/views/choice_card.h"
#include "game/shop/views/level_up_rewards_view.h"
#include "game/shop/views/relic_choice_view.h"
#include "game/ui/views/stack_display.h"
#include "game/ui/views/tooltip_attach.h"
#include "shop_scene_fixture.h"

namespace game::shop_scene_test {
namespace {

TEST_F(ShopSceneTest, RoundOneOpensWithThreeOffersWalkedInAndTheSquadEmpty) {
    // open_shop starts a casual run and returns after settle, so the checks below see the screen
    // at rest. If it returned while the heroes were still walking in, is_walking would be true and
    // the positions would be somewhere along the way.
    ShopScene& shop = open_shop();
    EXPECT_EQ(game().game_scene, GameManager::GameScene::SHOP);
    ASSERT_EQ(shop.shop().shop_tile_count(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& hero = shop.shop().offer_slots()[static_cast<size_t>(i)].character;
        ASSERT_TRUE(hero) << "offer " << i;
        ShopHeroView* figure = shop.figure_of(hero.get());
        ASSERT_NE(figure, nullptr) << "offer " << i;
        EXPECT_FALSE(figure->is_walking());
        // The second argument picks the place of an offer that is not frozen; passing true gives
        // its bench instead. Half a pixel of tolerance allows for rounding but not for a figure
        // that stopped short.
        const engine::Vector2 place = ShopScene::offer_position(i, false);
        EXPECT_NEAR(figure->position().x, place.x, 0.5f);
        EXPECT_TRUE(shop.freeze_button(i).visible());
    }
    // Round 1 has three tiles, so index 3 is the first place without an offer. Its button exists
    // but must stay hidden.
    EXPECT_FALSE(shop.freeze_button(3).visible());
    EXPECT_TRUE(shop.shop().get_current_characters().empty());
    EXPECT_EQ(counters().coins.get(), 10);
    EXPECT_TRUE(shop.reroll_button().can_interact());
    EXPECT_TRUE(shop.end_turn_button().can_interact());
    EXPECT_FALSE(shop.sell_button().can_interact());
}

// A squad knight and the shop open on round 1 (one item place).
class ShopPlay : public ShopSceneTest {
protected:
    // Puts a fresh knight straight into the run without buying it, so no coins are spent. It is
    // called after start_run, which begins a new game, and before open_scene, so that the screen
    // finds the knight when it builds its figures.
    std::shared_ptr<Character> knight_in_squad(GridPos pos = {0, 0}) {
        auto knight = Character::create(game().content().get_character_data(CharacterData::KNIGHT));
        knight->set_grid_pos(pos, Character::FORCE_PERMA);
        test_support::add_active_character(game().run(), knight);
        // Adds to the counter instead of setting it, so that two calls count two heroes. The total
        // of slots is left alone: in round 1 it is 1, and a test that needs free room has to raise
        // slots_total itself.
        game().run().counters().slots_used.change_by(1);
        return knight;
    }
    // Reads the scene pointer, which is null until open_scene has run, so this can be used only
    // once the shop is open.
    ShopSlotView& place_of(GridPos pos) { return scene->squad_slot(Shop::squad_slot_index(pos)); }
    // Compares pointers, not hero types. Two knights in one squad remain two different heroes
    // here, which the tests on selling rely on to tell the sold one from the one that stayed.
    bool in_squad(const std::shared_ptr<Character>& hero) {
        const auto list = scene->shop().get_current_characters();
        return std::find(list.begin(), list.end(), hero) != list.end();
    }
    // Counts exact matches in the scene's list of popup texts. Equal messages are counted one by
    // one, so two refused clicks with the same message give 2.
    int count(const std::string& text) {
        const auto& texts = scene->popup_texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

// The pointer leaving the window ends a drag: what was held goes back, and a release over the
// squad afterwards buys or uses nothing.
TEST_F(ShopPlay, ADragEndsWhenThePointerLeavesTheWindow) {
    start_run(1);
    knight_in_squad({0, 0});
    ShopScene& shop = open_scene();
    ASSERT_NE(shop.item_view(0), nullptr);
    struct Case {
        const char* what;
        engine::Control* from;
    };
    // The controls are looked up once, before the loop. That works because the first case must
    // leave both the offer and the item where they were; if the cancelled hero drag used up the
    // item, the second case would start from a control that no longer fits.
    const Case cases[] = {{"a hero offer", &shop.offer_slot(0)}, {"an item", shop.item_view(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto offer = shop.shop().offer_slots()[0].character;
        const auto item = shop.shop().items().item(0);
        const int coins = counters().coins.get();
        const engine::Vector2 from = centre(*c.from);
        const engine::Vector2 to = centre(place_of({0, 0}));
        // The drag is spelled out by hand because the fixture's drag and drop both end with a
        // release, and here the button must still be down when the pointer leaves.
        move(from);
        press(from);
        frame();
        // Four steps of an eighth each bring the pointer halfway to the knight: with from.x at 400
        // and to.x at 800 it stops at 600. The drag has begun but has not reached its target.
        for (int step = 1; step <= 4; ++step) {
            move(from + (to - from) * (step / 8.0));
            frame();
        }
        // A held hero is reported by drag_source and a held item by item_drag, where -1 means
        // none. One assertion covers both cases, and without it a drag that never began would pass
        // all the checks that follow.
        ASSERT_TRUE(shop.drag_source() || shop.item_drag() >= 0) << "the drag started";
        send(engine::PointerLeftEvent{});
        frame();
        EXPECT_FALSE(shop.drag_source());
        EXPECT_EQ(shop.drag_preview(), nullptr);
        EXPECT_EQ(shop.item_drag(), -1);
        // Back in the window, the button comes up over the knight.
        move(to);
        // No new press comes before this release, so it is the end of the very press that began
        // the drag. If the scene still remembered the drag, the hero would be bought or the item
        // used here, and the coins, the offer or the item would differ from the values saved
        // above.
        release(to);
        settle();
        EXPECT_EQ(counters().coins.get(), coins);
        EXPECT_EQ(shop.shop().offer_slots()[0].character, offer);
        EXPECT_EQ(shop.shop().items().item(0), item);
        EXPECT_FALSE(shop.figure_of(offer.get())->is_dragged());
    }
}

// A discounted offer sparkles as discounted items do; bought onto the grid it no longer does.
TEST_F(ShopPlay, ADiscountedOfferSparklesUntilItIsBought) {
    start_run(1);
    // The offer is built by hand and passed in as a frozen character, because the offers the shop
    // draws itself cannot be counted on to hold a discounted one. It has to be in the run before
    // the scene opens, and it then takes offer place 0.
    auto cheap = Character::create(game().content().get_character_data(CharacterData::KNIGHT));
    cheap->discount = 1;
    game().run().set_frozen_shop_characters({cheap});
    ShopScene& shop = open_scene();
    ASSERT_EQ(shop.shop().offer_slots()[0].character, cheap);
    ShopHeroView* figure = shop.figure_of(cheap.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->shows_discount());
    const ShopHeroView* plain = shop.figure_of(shop.shop().offer_slots()[1].character.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->shows_discount()) << "an offer at full price";
    // A frozen hero stands on its bench, so the mouse has to take hold of it at freeze_slot(0) and
    // not at offer_slot(0).
    drag(centre(shop.freeze_slot(0)), centre(place_of({1, 1})));
    ASSERT_TRUE(in_squad(cheap));
    EXPECT_FALSE(shop.figure_of(cheap.get())->shows_discount());
}

// A number whose value for the next battle differs from its lasting one is underlined, under
// the number itself; the other number is not.
TEST_F(ShopPlay, ANumberThatDiffersForTheNextBattleIsUnderlined) {
    start_run(1);
    const auto knight = knight_in_squad({1, 1});
    ShopScene& shop = open_scene();
    ShopHeroView* figure = shop.figure_of(knight.get());
    ASSERT_NE(figure, nullptr);
    // FORCE_PERMA addresses the lasting value and FORCE_BATTLE the one for the next battle.
    // Raising the second by 3 makes the two differ for health alone, so attack serves as the
    // control that must stay without a line.
    knight->set_health(knight->get_health(Character::FORCE_PERMA) + 3, Character::FORCE_BATTLE);
    // The hero is changed directly and no frame passes before the checks, so the figure is told to
    // read the numbers again.
    figure->refresh();
    ASSERT_NE(figure->health_underline(), nullptr);
    EXPECT_TRUE(figure->health_underline()->is_visible_in_tree());
    EXPECT_FALSE(figure->attack_underline()->is_visible_in_tree());
    const auto line = figure->health_underline()->screen_rect();
    // The width is bounded on both sides: above 4 the line is really laid out under something, and
    // below 60 it spans a number and not the whole figure.
    EXPECT_GT(line.size.x, 4.0f) << "as wide as the number";
    EXPECT_LT(line.size.x, 60.0f);
    // Back to equal: the line goes.
    knight->set_health(knight->get_health(Character::FORCE_PERMA), Character::FORCE_BATTLE);
    figure->refresh();
    EXPECT_FALSE(figure->health_underline()->is_visible_in_tree());
}

TEST_F(ShopPlay, AnItemDraggedOntoASquadHeroIsUsedOnIt) {
    start_run(1);
    const auto knight = knight_in_squad();
    ShopScene& shop = open_scene();
    ASSERT_NE(shop.item_view(0), nullptr);
    const auto item = shop.shop().items().item(0);
    ASSERT_TRUE(item);
    const int coins = counters().coins.get();
    // The test does not choose the item; it takes whatever the shop put on the first place. That
    // is why the checks below accept two outcomes, use or refusal, and tell them apart by the
    // popup.
    drag(centre(*shop.item_view(0)), centre(place_of({0, 0})));
    EXPECT_EQ(shop.item_drag(), -1);
    EXPECT_FALSE(shop.shop().items().choosing_character());
    if (count("Can't have charges") > 0) {
        // A charge item on a hero without charges is refused and stays on the counter.
        EXPECT_EQ(counters().coins.get(), coins);
        EXPECT_EQ(shop.shop().items().item(0), item);
    } else {
        EXPECT_EQ(counters().coins.get(), coins - item->get_prize());
        // The place may now be empty or hold something else; what matters is that the used item is
        // gone from it.
        EXPECT_NE(shop.shop().items().item(0), item);
        EXPECT_TRUE(in_squad(knight));
    }
}

TEST_F(ShopPlay, AReleaseOverTheFloorKeepsTheHeroHeldAndALaterClickPutsItDown) {
    start_run(1);
    const auto knight = knight_in_squad();
    ShopScene& shop = open_scene();
    // The point lies on the floor, over no place. drag ends with a release and settle, so the hero
    // is still held although the mouse button is up and no walk is running.
    drag(centre(place_of({0, 0})), {1200, 700});
    ASSERT_TRUE(shop.drag_source());
    EXPECT_EQ(shop.drag_source()->index, Shop::squad_slot_index({0, 0}));
    // This click is a complete move, press and release while the hero is already held. It must put
    // the hero down at the new place, not start a second drag.
    click(centre(place_of({2, 2})));
    EXPECT_FALSE(shop.drag_source());
    EXPECT_EQ(shop.shop().squad_slots()[static_cast<size_t>(Shop::squad_slot_index({2, 2}))].character, knight);
    ShopHeroView* figure = shop.figure_of(knight.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(figure->is_dragged());
    EXPECT_NEAR(figure->position().x, ShopScene::squad_position(Shop::squad_slot_index({2, 2})).x, 0.5f);
}

TEST_F(ShopPlay, AFrozenOfferIsPickedUpFromItsBenchWhereItStands) {
    // Both passes run in one test, each with a new run and a new scene. Mouse and controller reach
    // the frozen hero through different controls, and this checks that both ways lead to the same
    // purchase.
    for (const bool by_controller : {false, true}) {
        SCOPED_TRACE(by_controller ? "controller" : "mouse");
        ShopScene& shop = open_shop();
        const auto hero = shop.shop().offer_slots()[0].character;
        ASSERT_TRUE(hero);
        click(centre(shop.freeze_button(0)));
        ASSERT_TRUE(shop.shop().offer_slots()[0].is_frozen);
        ASSERT_NE(shop.figure_of(hero.get()), nullptr);
        const engine::Vector2 bench = ShopScene::offer_position(0, true);
        EXPECT_NEAR(shop.figure_of(hero.get())->position().y, bench.y, 0.5f);
        ShopSlotView& target = shop.squad_slot(Shop::squad_slot_index({1, 1}));
        if (by_controller) {
            // For the controller the focus stays on the offer's own place even when the hero
            // stands on its bench, so the target is offer_slot(0) and not freeze_slot(0), as the
            // mouse would need.
            ASSERT_TRUE(focus_on(shop.offer_slot(0)));
            accept();
            ASSERT_TRUE(shop.drag_source());
            EXPECT_EQ(shop.drag_source()->index, 0);
            ASSERT_TRUE(focus_on(target));
            accept();
        } else {
            // The empty place it was offered on holds nothing to pick up.
            drag(ShopScene::offer_position(0, false), centre(target));
            // This drag was released over a free squad place. Had the empty offer place given up
            // its hero, the hero would now be in the squad.
            EXPECT_FALSE(shop.drag_source());
            EXPECT_FALSE(in_squad(hero));
            drag(bench, centre(target));
        }
        EXPECT_FALSE(shop.drag_source());
        EXPECT_TRUE(in_squad(hero));
        // open_shop adds another scene in the next pass, so the old one has to leave the tree
        // first or both would receive input. The pointer is cleared as well, because settle and
        // TearDown both use it when it is not null.
        tree.root().remove_child(scene);
        scene = nullptr;
    }
}

// How far the middle of a place has turned toward yellow from one frame to another:
// the mean rise of red and green over blue.
double yellowing(const engine::Image& before, const engine::Image& after, const engine::Control& place) {
    // Screen rectangles are in logical coordinates while the images are in window pixels, so the
    // corners are scaled before any pixel is read. Both images must have the same size, since one
    // set of coordinates is used for the two.
    const engine::TextRect rect = place.screen_rect();
    // The scale comes from the width and is used for the height too, which holds for windows with
    // the proportions of the logical screen. An image 640 wide of a logical width of 1920 would
    // give 1/3.
    const float scale = static_cast<float>(after.width()) / engine::Renderer::LOGICAL_WIDTH;
    // Only the middle 60 percent in each direction is sampled, which leaves out the edges, where a
    // place that can merely be moved to is lit. At a scale of 1/3, a place at x 300 and 150 wide
    // is read from 330 to 420, that is from pixel 110 to 140.
    const int x0 = static_cast<int>((rect.position.x + rect.size.x * 0.2f) * scale);
    const int x1 = static_cast<int>((rect.position.x + rect.size.x * 0.8f) * scale);
    const int y0 = static_cast<int>((rect.position.y + rect.size.y * 0.2f) * scale);
    const int y1 = static_cast<int>((rect.position.y + rect.size.y * 0.8f) * scale);
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto a = before.get_pixel(x, y);
            const auto b = after.get_pixel(x, y);
            // For each pixel this is the mean of red and green minus blue, after less before. A
            // grey (100, 100, 100) that turns into (140, 130, 90) goes from 0 to 45. A change that
            // moves all three channels equally adds nothing, so plain lightening or darkening is
            // not taken for yellow.
            sum += (int(b.r) + int(b.g) - 2 * int(b.b)) / 2.0 - (int(a.r) + int(a.g) - 2 * int(a.b)) / 2.0;
            ++count;
        }
    }
    // A place too small to cover a pixel leaves count at 0; the result is then 0 instead of a
    // division by zero.
    return count == 0 ? 0 : sum / count;
}

TEST_F(ShopPlay, AHeldHeroShowsItsMergeTargetApartFromThePlacesItCanMoveTo) {
    start_run(1);
    const auto knight = knights_ready_to_merge();
    // The knight already takes up the one slot a run begins with. A total of 3 leaves room for the
    // held hero, so that the free places are real places to move to beside the merge.
    game().run().counters().slots_total.set(3);
    ShopScene& shop = open_scene();
    ASSERT_EQ(shop.shop().offer_slots()[0].character->data->type, CharacterData::KNIGHT);
    const int merge = Shop::squad_slot_index({0, 0});
    settle();
    // Taken before the press, so that what is measured against it later is the lighting that
    // holding the hero brings.
    const engine::Image before = render();
    // Held from its bench over each free place in turn: the knight's place stays the merge.
    const engine::Vector2 bench = ShopScene::offer_position(0, true);
    // The hero stays held through the whole loop, so the press is sent by hand and its release
    // comes after the last place was visited.
    move(bench);
    press(bench);
    frame();
    for (int over = 0; over < Shop::SQUAD_SLOTS; ++over) {
        if (over == merge) continue;
        SCOPED_TRACE(over);
        move(centre(shop.squad_slot(over)));
        frame();
        ASSERT_TRUE(shop.drag_source());
        const ShopSlotView& target = shop.squad_slot(merge);
        EXPECT_TRUE(target.selection_visible());
        EXPECT_EQ(target.selection_color(), ShopSlotView::LEVEL_SELECTION_COLOR);
        for (int other = 0; other < Shop::SQUAD_SLOTS; ++other) {
            // The place under the pointer is left out along with the merge, so the comparison is
            // between the merge and the places the pointer is not on.
            if (other == merge || other == over) continue;
            EXPECT_NE(shop.squad_slot(other).selection_color(), ShopSlotView::LEVEL_SELECTION_COLOR) << other;
        }
        // Seen: the merge place is lit across, the places it can move to only at their edges.
        const engine::Image held = render();
        // The two limits stand far apart on purpose: the merge has to rise above 20 and the other
        // places stay below 5. A highlight that came out somewhere between would fail one of the
        // checks.
        EXPECT_GT(yellowing(before, held, target), 20.0);
        for (int other = 0; other < Shop::SQUAD_SLOTS; ++other) {
            if (other == merge || other == over) continue;
            EXPECT_LT(yellowing(before, held, shop.squad_slot(other)), 5.0) << other;
        }
    }
    // The release carries its own position, so the drop lands on the merge place although the last
    // motion was over another one. The knight had 1 experience, the merge brings it to 2, and that
    // is level 2.
    release(centre(shop.squad_slot(merge)));
    settle();
    EXPECT_EQ(knight->get_level(), 2);
}

TEST_F(ShopPlay, AHeroHeldWhileTheShopIsBusyIsNotSoldOnTheSellArea) {
    start_run(1);
    const auto knight = knight_in_squad();
    ShopScene& shop = open_scene();
    const int coins = counters().coins.get();
    // The hero is left in hand by a release over the floor. The sale is tried twice from this one
    // state, so the blocker is all that differs between the two clicks.
    drag(centre(place_of({0, 0})), {1200, 700});
    ASSERT_TRUE(shop.drag_source());
    // A replay holds the shop: the release over the sell area sells nothing and the hero stays held.
    game().run().push_interaction_blocker();
    click(centre(shop.sell_button()));
    EXPECT_TRUE(in_squad(knight));
    EXPECT_TRUE(shop.drag_source());
    // Takes back the one blocker pushed above. The two calls belong together: with the blocker
    // left in place the second click would be refused like the first.
    game().run().pop_interaction_blocker();
    click(centre(shop.sell_button()));
    EXPECT_FALSE(in_squad(knight));
    EXPECT_FALSE(shop.drag_source());
    // The knight has already left the squad, but the local shared pointer keeps it alive, so its
    // sell value can still be read here.
    EXPECT_EQ(counters().coins.get(), coins + knight->get_sell_value());
}

TEST_F(ShopPlay, TheSellKeySellsTheHeroUnderThePointer) {
    start_run(1);
    const auto knight = knight_in_squad({1, 1});
    // A second hero of the same type stands elsewhere in the squad, so the test shows that the key
    // goes by the pointer and not by the kind of hero or by the first one found.
    const auto other = knight_in_squad({0, 0});
    ShopScene& shop = open_scene();
    move(centre(place_of({1, 1})));
    send(engine::KeyEvent{SDLK_w, SDL_SCANCODE_W, true});
    send(engine::KeyEvent{SDLK_w, SDL_SCANCODE_W, false});
    settle();
    EXPECT_FALSE(in_squad(knight));
    EXPECT_TRUE(in_squad(other));
    // Over an empty place the key does nothing; a held key's repeats sell nothing more.
    send(engine::KeyEvent{SDLK_w, SDL_SCANCODE_W, true});
    move(centre(place_of({0, 0})));
    // The fourth field marks the event as the repeat of a key held down. The pointer is now over a
    // knight, so a repeat treated as a new press would sell it.
    send(engine::KeyEvent{SDLK_w, SDL_SCANCODE_W, true, true});
    settle();
    EXPECT_TRUE(in_squad(other));
    (void)shop;
}

TEST_F(ShopPlay, ASoldHerosTooltipGoesWithIt) {
    start_run(1);
    knight_in_squad({1, 1});
    ShopScene& shop = open_scene();
    ShopSlotView& place = place_of({1, 1});
    move(centre(place));
    // Forty frames of a sixtieth of a second are about 0.67 seconds with the pointer at rest,
    // which gives the tooltip time to open. The next assertion fails if it did not.
    frames(40);
    const TooltipManager& tips = services->tooltip_manager();
    // The tooltip belongs to the place and not to the hero's figure. The place is still there and
    // still under the pointer after the sale, so the tooltip does not vanish merely because its
    // source was removed.
    ASSERT_TRUE(tips.has_tooltip_from_source(&place)) << "the knight explains itself";
    send(engine::KeyEvent{SDLK_w, SDL_SCANCODE_W, true});
    send(engine::KeyEvent{SDLK_w, SDL_SCANCODE_W, false});
    settle();
    ASSERT_EQ(shop.shop().squad_slots()[static_cast<size_t>(place.ref().index)].character, nullptr);
    EXPECT_FALSE(tips.has_tooltip_from_source(&place));
    EXPECT_EQ(tips.stack_size(), 0u);
}

TEST_F(ShopPlay, TheButtonsTakeTheirKeysAndTheirTooltipsShowTheKeys) {
    start_run(1);
    ShopScene& shop = open_scene();
    // Sends a whole key stroke and lets its effects play out. The scancode is 0, so what these
    // presses carry is the key code alone.
    auto key = [this](int code) {
        send(engine::KeyEvent{code, 0, true});
        send(engine::KeyEvent{code, 0, false});
        settle();
    };
    const int coins = counters().coins.get();
    ASSERT_GE(coins, Shop::ROLL_COST);
    key(SDLK_r);
    EXPECT_EQ(counters().coins.get(), coins - Shop::ROLL_COST);
    // Checked before the key is pressed, so that finding the offer frozen afterwards is the work
    // of the key.
    ASSERT_FALSE(shop.shop().offer_slots()[1].is_frozen);
    key(SDLK_2);
    EXPECT_TRUE(shop.shop().offer_slots()[1].is_frozen) << "the second bench's key";
    EXPECT_EQ(tooltip_source_of(shop.reroll_button()).hotkey_glyph, "sprites/icons/glyphs/keyboard/r.png");
    EXPECT_EQ(tooltip_source_of(shop.buy_slot_button()).hotkey_glyph, "sprites/icons/glyphs/keyboard/e.png");
    // Round 1 shows three offers, so the fifth button is hidden here; its tooltip must name its
    // key all the same.
    EXPECT_EQ(tooltip_source_of(shop.freeze_button(4)).hotkey_glyph, "sprites/icons/glyphs/keyboard/5.png");
    // Ending the turn comes last because it starts the battle, after which the shop can no longer
    // be used for the checks above.
    key(SDLK_t);
    EXPECT_TRUE(shop.shop().has_battle_started());
}

// Every text the open tooltips show, joined.
std::string shown_tooltip_text(const engine::Node& node) {
    std::string text;
    // Each label adds its text and a line break, and the walk goes depth first. Neighbouring
    // labels thus follow one another: a name and a price come out as "Knight\n4\n". The break
    // after the price matters to callers, since a search for 4 then does not match 42.
    if (auto* label = dynamic_cast<const engine::RichTextLabel*>(&node)) text += label->rich_text().plain_text() + "\n";
    for (size_t i = 0; i < node.child_count(); ++i) text += shown_tooltip_text(*node.child(i));
    return text;
}

// A hero of the squad is priced at what selling it brings; an offer at what buying it costs.
TEST_F(ShopPlay, TheSquadsHeroesShowTheirSellPriceAndOffersTheirCost) {
    start_run(1);
    // Level 3, so that the sell value (2 for a common hero) differs from the cost.
    const auto knight = knight_in_squad({1, 1});
    knight->set_experience(5, Character::FORCE_PERMA);
    ShopScene& shop = open_scene();
    const auto offer = shop.shop().offer_slots()[0].character;
    ASSERT_TRUE(offer);
    // If the two prices were equal, the test could not tell which of them the tooltip shows, so it
    // stops here instead of passing for the wrong reason.
    ASSERT_NE(knight->get_sell_value(), knight->get_cost());
    struct Case {
        const char* what;
        engine::Control* place;
        std::string name;
        int price;
    };
    const Case cases[] = {
        {"the squad's knight", &place_of({1, 1}), knight->data->name, knight->get_sell_value()},
        {"the first offer", &shop.offer_slot(0), offer->data->name, offer->get_cost()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parks the pointer away from the places and waits ten frames, so that the tooltip of the
        // case before has closed and cannot be read in place of the one under test.
        move({960, 1000});
        frames(10);
        move(centre(*c.place));
        frames(40);
        ASSERT_TRUE(services->tooltip_manager().has_tooltip_from_source(c.place));
        const std::string text = shown_tooltip_text(tooltips->root());
        EXPECT_NE(text.find(c.name + "\n" + std::to_string(c.price) + "\n"), std::string::npos) << text;
    }
}

// A full squad and five offers: every figure's attack and health, each with its icon, stand
// under its feet and clear of each other and of the neighbours' numbers; and the stacks' icons
// and amounts stand apart from each other and from the numbers.
TEST_F(ShopPlay, EveryFiguresNumbersStandClearOfTheSpritesAndOfEachOther) {
    start_run(7);
    std::vector<std::shared_ptr<Character>> squad;
    // Hero i gets the first i % 6 of these kinds: hero 0 none, hero 1 armor alone, hero 5 all
    // five. The amounts by position are 2, 88, 4, 88 and 6, so narrow and wide numbers stand next
    // to each other.
    const BuffStack::Type kinds[] = {BuffStack::ARMOR, BuffStack::POISON, BuffStack::THORNS, BuffStack::POWER,
                                     BuffStack::BURNING};
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        auto hero = Character::create(game().content().get_character_data(CharacterData::KNIGHT));
        // Two-digit numbers, the widest a hero shows in a run.
        hero->set_health(88, Character::FORCE_PERMA);
        hero->set_attack(88, Character::FORCE_PERMA);
        // From none to a second column of stacks, with one- and two-digit amounts.
        for (int k = 0; k < i % 6; ++k) hero->change_stack(kinds[k], k % 2 ? 88 : 2 + k, Character::FORCE_PERMA);
        // Fills the grid row by row, three heroes to a row: hero 4 goes to column 1 of row 1, hero
        // 5 to column 2.
        hero->set_grid_pos({i % 3, i / 3}, Character::FORCE_PERMA);
        test_support::add_active_character(game().run(), hero);
        squad.push_back(hero);
    }
    // Adding a hero to the run does not touch this counter by itself here, so it is set once for
    // the whole squad.
    game().run().counters().slots_used.set(Shop::SQUAD_SLOTS);
    ShopScene& shop = open_scene();
    // The relic choice may be open over the shop at this round. It is skipped first, and the
    // click's settle lets it go, so that the figures are measured on the plain shop.
    if (shop.relic_view()) click(centre(shop.relic_view()->skip_button()));
    std::vector<const CharacterVisuals*> figures;
    for (const auto& hero : squad) figures.push_back(shop.figure_of(hero.get()));
    for (const auto& offer : shop.shop().offer_slots())
        if (offer.character) figures.push_back(shop.figure_of(offer.character.get()));
    // Guards the two checks below against passing on too little: the full squad and at least three
    // offers must have been collected.
    ASSERT_GE(figures.size(), static_cast<size_t>(Shop::SQUAD_SLOTS + 3));
    EXPECT_TRUE(test_support::numbers_stand_clear(figures));
    EXPECT_TRUE(test_support::stacks_stand_clear(figures));
}

// Each stack of a hero is an icon with its amount that explains its kind under the pointer,
// for the squad's heroes and the offers alike; beside it the hero explains itself, and the hero
// is still dragged by its stack icon.
TEST_F(ShopPlay, AHerosStackIconsExplainTheirStacks) {
    start_run(1);
    const auto knight = knight_in_squad({1, 1});
    knight->change_stack(BuffStack::ARMOR, 2, Character::FORCE_PERMA);
    // This offer is frozen before the scene opens so that a hero with a known stack is on offer.
    // One poison and two armor cover both forms of the amount: 1 leaves the text empty, 2 is
    // written out.
    auto offer = Character::create(game().content().get_character_data(CharacterData::KNIGHT));
    offer->change_stack(BuffStack::POISON, 1, Character::FORCE_PERMA);
    game().run().set_frozen_shop_characters({offer});
    ShopScene& shop = open_scene();
    ASSERT_EQ(shop.shop().offer_slots()[0].character, offer);
    struct Case {
        const char* what;
        std::shared_ptr<Character> hero;
        BuffStack::Type type;
        engine::Control* place;
        std::string amount;
        std::string explains;
    };
    const Case cases[] = {
        {"the squad's knight", knight, BuffStack::ARMOR, &place_of({1, 1}), "2", "Armor"},
        {"a frozen offer", offer, BuffStack::POISON, &shop.freeze_slot(0), "", "Poison"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopHeroView* figure = shop.figure_of(c.hero.get());
        ASSERT_NE(figure, nullptr);
        StackDisplay* icon = figure->stack_display(c.type);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->is_visible_in_tree());
        EXPECT_EQ(icon->amount_text(), c.amount) << "an amount of 1 shows no number";
        // The icon lies within the hero's place, so the pointer is over both at once. That makes
        // the next checks meaningful: the icon's tooltip must win and the place's must not open
        // along with it.
        EXPECT_TRUE(c.place->screen_rect().contains(icon->screen_center())) << "the icon stands on its place";
        move({960, 1000});
        frames(10);
        move(centre(*icon));
        frames(40);
        EXPECT_TRUE(services->tooltip_manager().has_tooltip_from_source(icon));
        EXPECT_FALSE(services->tooltip_manager().has_tooltip_from_source(c.place)) << "not the hero's";
        const std::string text = shown_tooltip_text(tooltips->root());
        EXPECT_NE(text.find(c.explains), std::string::npos) << text;
        // Off the icon, on the hero: the hero's tooltip.
        move(centre(*c.place) + engine::Vector2{20, -40});
        frames(40);
        EXPECT_FALSE(services->tooltip_manager().has_tooltip_from_source(icon));
        EXPECT_TRUE(services->tooltip_manager().has_tooltip_from_source(c.place));
    }
    // Moves off the last case's hero and lets its tooltip close before the drag begins.
    move({960, 1000});
    frames(10);
    // The press lands on the icon, which has a tooltip of its own and so takes part in the
    // pointer's handling. The drag has to begin all the same, and the grid position shows that the
    // drop arrived.
    drag(centre(*shop.figure_of(knight.get())->stack_display(BuffStack::ARMOR)), centre(place_of({0, 0})));
    EXPECT_EQ(knight->get_grid_pos(Character::FORCE_PERMA), (GridPos{0, 0})) << "dragged by its stack icon";
}

TEST_F(ShopPlay, TheButtonsTooltipsExplainTheButtons) {
    ShopScene& shop = open_shop();
    struct Case {
        const char* name;
        engine::Control* button;
        std::string shows;
    };
    // The opponent may or may not have been found by the time the screen is open. The expected
    // text is taken from the same state the button explains, so the test holds either way.
    const std::optional<Squad>& enemy = shop.shop().enemy_squad();
    const Case cases[] = {
        {"reroll", &shop.reroll_button(), "Draws new offers"},
        {"sell", &shop.sell_button(), "to sell it"},
        // The opponent of the round, or that it is still being looked for.
        {"end turn", &shop.end_turn_button(),
         enemy ? services->settings().get_opponent_name(enemy->player_name) : "Looking for an opponent"},
        {"pause", &shop.hud().button(Hud::Button::PAUSE), "Pause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move({960, 600});
        frames(10);
        move(centre(*c.button));
        frames(40);
        ASSERT_TRUE(services->tooltip_manager().has_tooltip_from_source(c.button));
        const std::string text = shown_tooltip_text(tooltips->root());
        // A search for an empty string succeeds in any text. Without this check, a missing
        // opponent's name would make the next line pass without proving anything.
        EXPECT_FALSE(c.shows.empty());
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        EXPECT_EQ(text.find("Fires when"), std::string::npos) << "a trigger's explanation: " << text;
    }
}

TEST_F(ShopPlay, ALongNameEndsWithAnEllipsisInsideThePlayersPanel) {
    // The name is set before the screen is opened, so the panel is built with it from the start.
    services->settings().set_name_override("Bartholomew Maximilian Vonderhei");
    ShopScene& shop = open_shop();
    const PlayerDisplayView& panel = shop.hud().player();
    const engine::RichTextLabel& name = panel.name_label();
    const std::string shown = name.rich_text().plain_text();
    // rfind with position 0 looks at the start of the text alone, so this asks whether the shown
    // name begins with the first name and is not cut before its end.
    EXPECT_EQ(shown.rfind("Bartholomew", 0), 0u) << shown;
    EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
    // Drawn inside the panel, and the panel inside the screen.
    EXPECT_LE(name.screen_rect().position.x + name.measure(0).x, panel.screen_rect().position.x + panel.size().x);
    EXPECT_LE(panel.screen_rect().position.x + panel.size().x, 1920.0f);
}

TEST_F(ShopPlay, RefusedButtonsSayWhatIsShortAndUsableOnesShowIt) {
    ShopScene& shop = open_shop();
    game().run().counters().coins.set(0);
    // The coins are changed behind the screen's back; two frames let the buttons take up the new
    // amount before they are read or clicked.
    frames(2);
    EXPECT_FALSE(shop.reroll_button().can_interact());
    EXPECT_FALSE(shop.reroll_button().has_outline());
    EXPECT_FALSE(shop.buy_slot_button().can_interact());
    click(centre(shop.reroll_button()));
    click(centre(shop.buy_slot_button()));
    // One message from each of the two clicks. A count of 1 would mean that one of the buttons
    // refused without a word.
    EXPECT_EQ(count("Need more coins"), 2);
    EXPECT_EQ(counters().slots_total.get(), 1);
    // Three coins are just what a slot costs: in the test of the counters below, buying one takes
    // 10 coins down to 7. The button must therefore become usable at the exact price, not one coin
    // above it.
    game().run().counters().coins.set(3);
    frames(2);
    EXPECT_TRUE(shop.buy_slot_button().has_outline());
    EXPECT_TRUE(shop.reroll_button().can_interact());
}

TEST_F(ShopPlay, TheSpeedButtonStepsThroughTheSpeedsAndKeepsTheChoice) {
    ShopScene& shop = open_shop();
    using Speed = Settings::AnimationSpeed;
    // A new game starts at normal speed, so the first click gives FAST. The third click wraps
    // around to NORMAL, and the fourth leaves a choice other than the starting one for the check
    // of the saved file.
    for (Speed expected : {Speed::FAST, Speed::INSTANT, Speed::NORMAL, Speed::FAST}) {
        click(centre(shop.hud().button(Hud::Button::SHOP_SPEED)));
        EXPECT_EQ(services->settings().values().shop_animation_speed, expected);
    }
    // Written at once: the file holds the last choice.
    auto saved = services->file_helper().load(Settings::SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    // dump without an indent writes no spaces, so the searched text has none either. The speed is
    // stored as its number, and 1 is FAST.
    EXPECT_EQ(saved.data.dump().find("\"shop_animation_speed\":1") != std::string::npos, true) << saved.data.dump();
}

TEST_F(ShopPlay, TheHudCountsSlotsUsedAsALossAndSlotsBoughtAsAGain) {
    ShopScene& shop = open_shop();
    EXPECT_EQ(shop.hud().rules().counter_text(Hud::Counter::COINS), "10");
    EXPECT_EQ(shop.hud().rules().counter_text(Hud::Counter::WINS), "0/10");
    EXPECT_EQ(shop.hud().rules().counter_text(Hud::Counter::SLOTS), "0/1");
    click(centre(shop.buy_slot_button()));
    // The counter reads used over total. A bought slot raises the second number and leaves the
    // first, since no hero has moved in; the coins fall by the slot's price at the same time.
    EXPECT_EQ(shop.hud().rules().counter_text(Hud::Counter::SLOTS), "0/2");
    EXPECT_EQ(shop.hud().rules().counter_text(Hud::Counter::COINS), "7");
    // Round 1 offers commons only.
    EXPECT_EQ(shop.hud().rules().shown_rarity(), Rarity::COMMON);
}

TEST_F(ShopPlay, ExperienceOnThePortraitFillsTheBarOverFramesAndRollsIntoTheNextLevel) {
    ShopScene& shop = open_shop();
    const PlayerProfile& profile = services->player_profile();
    const int level = profile.level();
    // Experience is counted over all levels together, so the total at the start of the current
    // level is taken off to get the part within it. Level 1 has no level before it and starts from
    // 0.
    const int64_t floor = level > 1 ? profile.total_exp_for_level_up(level - 1) : 0;
    const int64_t needed = profile.total_exp_for_level_up(level) - floor;
    // With 100 at the start of the level, 250 at its end and 130 earned, needed is 150 and into is
    // 30. The test then adds 150 - 30 + 1 = 121, which fills the level and leaves 1 for the next.
    const int64_t into = profile.total_earned_exp() - floor;
    EXPECT_EQ(shop.hud().player_level_text(), "Lv " + std::to_string(level));
    // One more than the rest of the level: the bar fills after a pause and starts the next level.
    shop.hud().add_displayed_exp(static_cast<int>(needed - into + 1));
    // The bar for the gain shows its result at once and stops at the end of the level, although
    // one point more was added. The main bar has not moved yet, so the two values together show
    // the state before the animation.
    EXPECT_EQ(shop.hud().player().gained_bar().value(), static_cast<double>(needed));
    EXPECT_EQ(shop.hud().player_exp_bar().value(), static_cast<double>(into));
    // A second and a half covers the pause and the filling. Then the level has gone up by one, the
    // single point left over stands in the new bar, and nothing is still moving.
    frames(90);
    EXPECT_EQ(shop.hud().player_level_text(), "Lv " + std::to_string(level + 1));
    EXPECT_EQ(shop.hud().player_exp_bar().value(), 1.0);
    EXPECT_FALSE(shop.hud().player().rules().animating());
}

TEST_F(ShopPlay, TheStatisticsToggleShowsTheLastBattleAndKeepsTheChoice) {
    start_run(2);
    // One entry as a battle would leave it, with the few fields this test gives. It is put into
    // the run's state before the scene opens, so that the screen has statistics to show and offers
    // the button for them.
    nlohmann::json knight;
    knight["char_type"] = static_cast<int>(CharacterData::KNIGHT);
    knight["exp"] = 2;
    knight["damage_dealt_total"] = 12;
    test_support::change_run_state(game().run(), [&](game::GameState& state) { state.last_battle_stats = {knight}; });
    ShopScene& shop = open_scene();
    // The relic choice of round 2 goes first.
    if (shop.relic_view()) click(centre(shop.relic_view()->skip_button()));
    // The panel exists while hidden, so this asks for the object first and for its visibility
    // separately.
    ASSERT_NE(shop.statistics_panel(), nullptr);
    EXPECT_FALSE(shop.statistics_panel()->visible());
    ASSERT_TRUE(shop.hud().button(Hud::Button::STATISTICS).visible());
    click(centre(shop.hud().button(Hud::Button::STATISTICS)));
    EXPECT_TRUE(shop.statistics_panel()->visible());
    EXPECT_TRUE(services->settings().values().statistics_visibile_in_shop);
    // Off again by the controller.
    gui->set_focus(&shop.hud().button(Hud::Button::STATISTICS));
    accept();
    EXPECT_FALSE(shop.statistics_panel()->visible());
    EXPECT_FALSE(services->settings().values().statistics_visibile_in_shop);
    // The file is read back to show that switching off is saved too, and not just held in the
    // settings in memory.
    auto saved = services->file_helper().load(Settings::SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    EXPECT_NE(saved.data.dump().find("\"statistics_visibile_in_shop\":false"), std::string::npos);
}

// The last battle's statistics of a full squad, at the sizes of a small and a large window:
// the panel stands clear of End turn and the other controls, on the screen.
class ShopStatistics : public ShopSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // SetUp opens the window with these two values, so they have to be in place before it runs.
    // The constructor is early enough, and the test's parameter is already available in it.
    ShopStatistics() {
        width = GetParam().first;
        height = GetParam().second;
    }
};

TEST_P(ShopStatistics, AFullSquadsSummaryStandsClearOfTheButtons) {
    start_run(2);
    nlohmann::json stats = nlohmann::json::array();
    for (const auto& hero : game().content().all_characters()) {
        // Stops at one entry for each squad place, so the summary is as long as a full squad makes
        // it. If the content had fewer characters, the list would simply end sooner.
        if (stats.size() == static_cast<size_t>(Shop::SQUAD_SLOTS)) break;
        nlohmann::json entry;
        entry["char_type"] = static_cast<int>(hero->type);
        entry["exp"] = 5;
        // The size is read before the entry is added, so the damages run 120, 121, 122 and so on.
        // No two rows are alike.
        entry["damage_dealt_total"] = 120 + static_cast<int>(stats.size());
        stats.push_back(entry);
    }
    test_support::change_run_state(game().run(), [&](game::GameState& state) { state.last_battle_stats = stats; });
    // Switched on before the scene opens, so the panel is there from the start and no click on the
    // button is needed.
    services->settings().set_statistics_visibile_in_shop(true);
    ShopScene& shop = open_scene();
    if (shop.relic_view()) click(centre(shop.relic_view()->skip_button()));
    frames(30);
    ASSERT_NE(shop.statistics_panel(), nullptr);
    ASSERT_TRUE(shop.statistics_panel()->is_visible_in_tree());
    const engine::TextRect panel = shop.statistics_panel()->screen_rect();
    EXPECT_GE(panel.position.x, 0);
    EXPECT_GE(panel.position.y, 0);
    EXPECT_LE(panel.position.x + panel.size.x, engine::Renderer::LOGICAL_WIDTH);
    EXPECT_LE(panel.position.y + panel.size.y, engine::Renderer::LOGICAL_HEIGHT);
    // Two rectangles are apart when one ends at or before the start of the other, on either axis.
    // Touching counts as apart: a panel from 100 to 300 and a button that begins at 300 pass, one
    // that begins at 299 does not unless they are clear vertically.
    auto apart = [&](const engine::Control& control) {
        const engine::TextRect r = control.screen_rect();
        return panel.position.x + panel.size.x <= r.position.x || r.position.x + r.size.x <= panel.position.x ||
               panel.position.y + panel.size.y <= r.position.y || r.position.y + r.size.y <= panel.position.y;
    };
    EXPECT_TRUE(apart(shop.end_turn_button())) << "over End turn";
    EXPECT_TRUE(apart(shop.sell_button())) << "over Sell";
    EXPECT_TRUE(apart(shop.buy_slot_button())) << "over the slot button";
    EXPECT_TRUE(apart(shop.reroll_button())) << "over Reroll";
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) EXPECT_TRUE(apart(shop.squad_slot(i))) << "over squad place " << i;
    EXPECT_TRUE(top_check().nothing_covers(shop.end_turn_button()));
    EXPECT_TRUE(engine::testing::matches_golden(
        render(), "shop_statistics_" + std::to_string(width) + "x" + std::to_string(height)));
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopStatistics, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             // The name goes into the test's own name, where letters, digits and
                             // underscores are allowed, hence the plain x between the numbers, as
                             // in 1280x720.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// Golden frames of the real screen as a player's build draws it in a window of 1280 by 720 and
// of 1920 by 1080, each looked at: the start of round 1, a hero dragged over the squad, the
// level-up reward panel and the relic choice.
class ShopFrames : public ShopSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The three values are set before the fixture's SetUp, which reads them to open the window and
    // to build the services. Set afterwards they would change nothing on the screen.
    void SetUp() override {
        width = GetParam().first;
        height = GetParam().second;
        debug_build = false;
        ShopSceneTest::SetUp();
    }
    // Adds the window size to the name, as in shop_round_1_1280x720, because each size is compared
    // with an image of its own.
    static std::string golden(const std::string& name) {
        return name + "_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    }
};

TEST_P(ShopFrames, TheStartOfRoundOne) {
    open_shop();
    frames(30);
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("shop_round_1")));
}

// A squad hero's tooltip, and its stack's beside it when the pointer is on the stack's icon.
TEST_P(ShopFrames, AHerosTooltipAndItsStacksTooltip) {
    start_run(1);
    auto knight = Character::create(game().content().get_character_data(CharacterData::KNIGHT));
    knight->set_grid_pos({1, 0}, Character::FORCE_PERMA);
    knight->change_stack(BuffStack::ARMOR, 3, Character::FORCE_PERMA);
    test_support::add_active_character(game().run(), knight);
    game().run().counters().slots_used.change_by(1);
    ShopScene& shop = open_scene();
    ShopSlotView& place = shop.squad_slot(Shop::squad_slot_index({1, 0}));
    move(centre(place) + engine::Vector2{20, -40});
    // The pointer stands beside the middle of the place, on the hero but off its stack icon, so
    // the first picture holds the hero's tooltip. The second is taken only after the pointer has
    // moved to the icon.
    frames(40);
    ASSERT_TRUE(services->tooltip_manager().has_tooltip_from_source(&place));
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("shop_hero_tooltip")));
    StackDisplay* armor = shop.figure_of(knight.get())->stack_display(BuffStack::ARMOR);
    ASSERT_NE(armor, nullptr);
    move(centre(*armor));
    frames(40);
    ASSERT_TRUE(services->tooltip_manager().has_tooltip_from_source(armor));
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("shop_stack_tooltip")));
}

TEST_P(ShopFrames, AHeroDraggedOverTheSquad) {
    start_run(1);
    knights_ready_to_merge();
    ShopScene& shop = open_scene();
    const engine::Vector2 from = centre(shop.offer_slot(1));
    const engine::Vector2 to = centre(shop.squad_slot(Shop::squad_slot_index({1, 1})));
    move(from);
    press(from);
    frame();
    // The steps end exactly on the target, and no release follows until the picture has been
    // taken: the frame must show the hero still in hand.
    for (int step = 1; step <= 6; ++step) {
        move(from + (to - from) * (step / 6.0));
        frame();
    }
    frames(10);
    ASSERT_TRUE(shop.drag_source());
    ASSERT_NE(shop.drag_preview(), nullptr);
    // The held offer's figure is dark on its place; the free squad places light green and the
    // knight's place, a merge, yellow.
    EXPECT_TRUE(shop.figure_of(shop.shop().offer_slots()[1].character.get())->is_dragged());
    EXPECT_EQ(shop.squad_slot(Shop::squad_slot_index({1, 1})).selection_color(), ShopSlotView::DEFAULT_SELECTION_COLOR);
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("shop_drag")));
    // Ends the drag and lets its effects play out before TearDown takes the screen apart.
    release(to);
    settle();
}

TEST_P(ShopFrames, TheLevelUpRewardPanel) {
    start_run(1);
    knights_ready_to_merge();
    ShopScene& shop = open_scene();
    drag(centre(shop.freeze_slot(0)), centre(shop.squad_slot(Shop::squad_slot_index({0, 0}))));
    // drag has already waited for the scene to settle; another second and a half lets the panel
    // come to rest before it is compared with the picture.
    frames(90);
    ASSERT_NE(shop.rewards_view(), nullptr);
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("shop_level_up_rewards")));
    // No figure, price or badge of the shop is drawn over the cards, and the cards take their clicks.
    for (const ChoiceCard* card : shop.rewards_view()->cards()) EXPECT_TRUE(top_check().nothing_covers(*card));
    EXPECT_TRUE(top_check().buttons_reach_what_is_seen());
    // Nothing of the shop shows through the board behind the cards, and no offer's price peeks out
    // bright beside it: the shop under the heads-up display lies under the board or its shade.
    const auto* offer = shop.rewards_view()->find_child("offer");
    ASSERT_NE(offer, nullptr);
    // The cast gives null both when there is no such child and when it is not a control, so the
    // one assertion after it covers both.
    const auto* board = dynamic_cast<const engine::Control*>(offer->find_child("backdrop"));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(top_check().opaque_all_over(*board));
    // Counts the prices that were really checked. Without it, a renamed or hidden price would
    // leave the loop with nothing to do and the test would still pass.
    int prices = 0;
    for (const auto& slot : shop.shop().offer_slots()) {
        // The first offer was used up by the merge, so its slot is empty. Empty slots, missing
        // figures and figures without a price all end as a null price and are passed over.
        const ShopHeroView* figure = slot.character ? shop.figure_of(slot.character.get()) : nullptr;
        const auto* price = figure ? dynamic_cast<const engine::Control*>(figure->find_child("price")) : nullptr;
        if (!price || !price->is_visible_in_tree()) continue;
        ++prices;
        EXPECT_TRUE(top_check().covered_all_over(*price)) << slot.character->data->name << "'s price";
    }
    EXPECT_GT(prices, 0);
    for (int place = 0; place < 2; ++place) {
        const ShopItemView* item = shop.item_view(place);
        if (item && item->is_visible_in_tree()) {
            EXPECT_TRUE(top_check().covered_all_over(*item)) << "item " << place;
        }
    }
    // The heads-up display above it stays whole in view, and its pause button takes a click.
    HudView& hud = shop.hud();
    for (int b = 0; b < HudPresenter::BUTTON_COUNT; ++b) {
        const ShopButton& button = hud.button(static_cast<Hud::Button>(b));
        if (button.is_visible_in_tree()) {
            EXPECT_TRUE(top_check().nothing_covers(button, 3)) << button.name();
        }
    }
    EXPECT_TRUE(top_check().nothing_covers(hud.player(), 3));
    int pauses = 0;
    // The handler counts into a local variable, so it must not be called once this test body has
    // ended. The connection is kept in a local declared after the counter.
    engine::Connection paused = hud.rules().pause_requested.connect([&] { ++pauses; });
    click(centre(hud.button(Hud::Button::PAUSE)));
    EXPECT_EQ(pauses, 1);
    EXPECT_NE(shop.rewards_view(), nullptr) << "the choice stays open";
}

// The sound files played, on any player.
struct PlayedSounds : AudioOutput {
    std::vector<std::string> played;
    void create_player(Player, int) override {}
    void set_player_volume(Player, float, bool) override {}
    // Nothing is heard; the file name is noted and the length of the list serves as the id. The
    // first sound gets 1 and the next 2, so no two share an id.
    VoiceId play(Player, const std::string& file, float, float, bool) override {
        played.push_back(file);
        return static_cast<VoiceId>(played.size());
    }
    // Each voice counts as finished at once, so nothing that asks this output is kept waiting for
    // a sound to end.
    bool is_playing(VoiceId) const override { return false; }
    void set_voice_volume(VoiceId, float) override {}
    void stop(VoiceId) override {}
};

class ShopSounds : public ShopSceneTest {
protected:
    void SetUp() override {
        // The services receive this pointer when SetUp builds them, so it is set before the call
        // to the base.
        audio = &sounds;
        ShopSceneTest::SetUp();
    }
    // The services are given a pointer to this object. TearDown drops them before the fixture's
    // members are destroyed, so the object outlasts its user.
    PlayedSounds sounds;
};

TEST_F(ShopSounds, AMergeThatLevelsUpSoundsOnce) {
    start_run(1);
    knights_ready_to_merge();
    ShopScene& shop = open_scene();
    drag(centre(shop.freeze_slot(0)), centre(shop.squad_slot(Shop::squad_slot_index({0, 0}))));
    frames(90);
    // The first variant's file stands for the sound. An effect without variants makes at throw,
    // and the test fails there instead of counting an empty name.
    const std::string level_up = services->sound_effects().get(SoundEffects::LEVEL_UP).variants.at(0);
    // The whole merge has played by now, including the reward panel's opening. Two matches would
    // mean that two places in the code each play the sound for the same level.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), level_up), 1);
}

TEST_P(ShopFrames, TheRelicChoice) {
    // From round 2 on a relic choice opens once the squad has walked back in.
    start_run(2);
    ShopScene& shop = open_scene();
    frames(60);
    ASSERT_NE(shop.relic_view(), nullptr);
    ASSERT_FALSE(shop.relic_view()->cards().empty());
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("shop_relic_choice")));
    // The picture alone would not show whether a card can be clicked, so each card is also checked
    // for anything lying over it.
    for (const ChoiceCard* card : shop.relic_view()->cards()) EXPECT_TRUE(top_check().nothing_covers(*card));
    EXPECT_TRUE(top_check().buttons_reach_what_is_seen());
}

// On a losing streak the streak relics are offered: each card carries the tags its relic has
// (unique, losing streak) and no cost box, since no relic of the game costs coins.
TEST_P(ShopFrames, TheRelicCardsShowTheirRelicsTags) {
    start_run(2);
    // The streak is set before the scene opens, because the relics on offer are settled by the
    // time the view is up.
    test_support::change_run_state(game().run(), [](GameState& state) { state.losing_streak = 2; });
    ShopScene& shop = open_scene();
    frames(60);
    ASSERT_NE(shop.relic_view(), nullptr);
    const auto& relics = shop.shop().relics().current_relics();
    const auto& cards = shop.relic_view()->cards();
    // Cards and relics are compared by index below, so their numbers must agree before the loop.
    ASSERT_EQ(cards.size(), relics.size());
    bool streak_seen = false;
    for (size_t i = 0; i < cards.size(); ++i) {
        // The tags are expected in a fixed order, since the lists are compared element by element:
        // a relic that is both gives unique and then losing streak, one that is neither gives an
        // empty list.
        std::vector<std::string> expected;
        if (relics[i]->unique) expected.emplace_back(RelicChoiceView::UNIQUE_TAG);
        if (relics[i]->requires_losing_streak) expected.emplace_back(RelicChoiceView::LOSING_STREAK_TAG);
        streak_seen = streak_seen || relics[i]->requires_losing_streak;
        std::vector<std::string> shown;
        for (const engine::Label* tag : cards[i]->tags()) {
            EXPECT_TRUE(tag->is_visible_in_tree());
            const auto card = cards[i]->screen_rect();
            const auto at = tag->screen_rect();
            // The far corner is tested one pixel inside, because it lies just past the tag's last
            // pixel. A tag that ends at 200 on a card that ends at 200 is tested at 199 and counts
            // as lying on it.
            EXPECT_TRUE(card.contains(at.position) && card.contains(at.position + at.size - engine::Vector2{1, 1}))
                << tag->text() << " lies on its card";
            shown.push_back(tag->text());
        }
        EXPECT_EQ(shown, expected) << relics[i]->name;
        EXPECT_EQ(cards[i]->cost_label(), nullptr) << relics[i]->name;
    }
    // Without a streak relic among those offered, the comparison of tags could pass and never have
    // met that tag.
    EXPECT_TRUE(streak_seen) << "a losing streak of 2 offers the streak relics";
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("shop_relic_choice_streak")));
}

// A card whose choice costs coins shows the cost in a box beside its gem, clear of its title.
TEST_P(ShopFrames, AChoiceThatCostsCoinsShowsItsCostBox) {
    // No relic on offer has a cost, so the card is made directly from a look written here, without
    // a shop or a run. The long title is meant to press against the cost box.
    ChoiceCard::Look look;
    look.rarity = Rarity::EPIC;
    look.title = "A rather long relic name for its card";
    look.description = "Does something.";
    look.cost = 3;
    auto* card = tree.root().add_child(
        std::make_unique<ChoiceCard>(&*kit, services->tooltip_manager(), look, RelicChoiceView::CARD_SIZE));
    // Two frames in the tree let the card lay out its parts before their rectangles are read.
    frames(2);
    ASSERT_NE(card->cost_label(), nullptr);
    EXPECT_EQ(card->cost_label()->text(), "3");
    const auto box = card->cost_label()->screen_rect();
    const auto whole = card->screen_rect();
    EXPECT_TRUE(whole.contains(box.position) && whole.contains(box.position + box.size - engine::Vector2{1, 1}));
    const auto* title = card->find_child("title");
    ASSERT_NE(title, nullptr);
    // The cast is not checked at run time; it relies on the card's title being a control.
    const auto title_rect = static_cast<const engine::Control*>(title)->screen_rect();
    EXPECT_LE(title_rect.position.x + title_rect.size.x, box.position.x) << "the title stops short of the cost";
    EXPECT_TRUE(card->tags().empty());
    // The card was added by this test, and TearDown removes only the nodes the fixture knows. It
    // refers to the kit, so it has to go before TearDown resets that.
    tree.root().remove_child(card);

    // No cost, no box.
    look.cost = 0;
    // This card never enters the tree and no frame passes, so the answer comes from its
    // construction alone. It is destroyed at the end of the body, while the kit and the services
    // still exist.
    ChoiceCard free(&*kit, services->tooltip_manager(), look, RelicChoiceView::CARD_SIZE);
    EXPECT_EQ(free.cost_label(), nullptr);
}

// Gives each instance a readable name from its window size, so that a failure shows at which size
// it happened.
std::string window_name(const ::testing::TestParamInfo<std::pair<int, int>>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopFrames, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         window_name);

}  // namespace
}  // namespace game::shop_scene_test
