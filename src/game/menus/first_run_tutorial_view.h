#pragma once
// The first-run tutorial over the real shop: its step panels and background
// overlays (a dim with holes over what the step is about), and the shop's keys
// taken away and given back as FirstRunTutorial says. It lives on the shop's
// overlay layer and goes with the shop scene.

#include <map>
#include <memory>
#include <vector>

#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "game/ui/tutorial/first_run_tutorial.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/screen_context.h"

namespace engine {
class BaseButton;
}

namespace game {

class EventBus;
class ShopScene;
class TutorialManager;

// A dim over the screen but for some holes, each framed. It takes no input itself.
class TutorialOverlayView : public engine::Control {
public:
    TutorialOverlayView(int number, std::vector<engine::TextRect> holes);
    int number() const { return _number; }
    const std::vector<engine::TextRect>& holes() const { return _holes; }

protected:
    void draw(engine::DrawContext& context) override;

private:
    int _number;
    std::vector<engine::TextRect> _holes;
};

class FirstRunTutorialView : public engine::Control, private FirstRunTutorialPresenter, private FirstRunShop {
public:
    FirstRunTutorialView(const ScreenContext& context, ShopScene& shop);
    ~FirstRunTutorialView() override;

    FirstRunTutorial& rules() { return *_rules; }
    // The step panel shown now, its button (the first and the last panel have one), and the overlay.
    engine::Control* panel() const { return _panel; }
    engine::Button* panel_button() const { return _button; }
    TutorialOverlayView* overlay() const { return _overlay; }
    int shown_panel() const { return _shown_panel; }

    // The step panels' texts, for the translation template.
    static const char* panel_text(int panel);

protected:
    void on_ready() override;
    void on_exit_tree() override;

private:
    // FirstRunTutorialPresenter
    void show(int panel, int overlay) override;
    void remove() override;
    // FirstRunShop
    int round() const override;
    void set_coins(int coins) override;
    bool offers_walking_in() const override;
    void hold_pause() override;
    void release_pause() override;
    void remove_shortcut(Shortcut shortcut) override;
    void restore_shortcut(Shortcut shortcut) override;
    void tutorial_finished() override;

    std::vector<engine::BaseButton*> _buttons_of(Shortcut shortcut) const;
    std::vector<engine::TextRect> _holes_of(int overlay) const;
    void _build_panel(int panel);
    void _clear();

    MenuViewKit _kit;
    TutorialManager& _manager;
    ShopScene& _shop;
    std::unique_ptr<FirstRunTutorial> _rules;
    engine::Control* _panel = nullptr;
    engine::Button* _button = nullptr;
    TutorialOverlayView* _overlay = nullptr;
    // The modal dim of the first overlay, which holds the controller inside its panel.
    engine::Control* _modal = nullptr;
    int _shown_panel = 0;
    // The keys taken away, to give back.
    std::map<engine::BaseButton*, std::vector<int>> _taken;
};

}  // namespace game
