#pragma once
// The tutorials on screen: the list panel of the shop and the battle with a
// check mark per finished tutorial, the preview of one tutorial (its clip,
// caption, description and close button), and the host that joins the
// tutorial service to the shop or battle shown now (the panel, the badge on
// the heads-up display's tutorial button, the orbs of completions).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/media/texture.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/scroll_container.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/tutorial/tutorial_screen.h"
#include "game/ui/tutorial/tutorial_ui.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/screen_context.h"

namespace game {

class EventBus;
class FirstRunTutorialView;
class HudView;
class ShopScene;
class TutorialManager;

// A preview clip: frames of TutorialClip's size stacked in one picture, played in a loop.
class ClipView : public engine::Control {
public:
    explicit ClipView(std::shared_ptr<const engine::Texture> strip);
    int frame() const { return _frame; }
    int frame_count() const { return _frames; }
    void process(double delta) override;

protected:
    void draw(engine::DrawContext& context) override;

private:
    std::shared_ptr<const engine::Texture> _strip;
    int _frames = 0;
    int _frame = 0;
    double _time = 0;
};

class TutorialPreviewView : public PopupView {
public:
    // `holds_pause`: opened over the shop or battle, whose pause it gives back on closing.
    TutorialPreviewView(const ScreenContext& context, std::shared_ptr<const TutorialData> record, bool holds_pause);
    TutorialPreview& rules() { return _rules; }
    engine::Button* close_button() const { return _close; }
    ClipView* clip() const { return _clip; }
    engine::RichTextLabel* description() const { return _description; }

protected:
    engine::Control* safe_button() const override { return _close; }

private:
    void _fit_description();

    TutorialPreview _rules;
    engine::Button* _close = nullptr;
    ClipView* _clip = nullptr;
    engine::RichTextLabel* _description = nullptr;
};

class TutorialPanelView : public engine::Control, private TutorialUIPresenter {
public:
    static constexpr engine::Vector2 POSITION{24, 96};
    static constexpr engine::Vector2 SIZE{420, 560};

    // `right_stick` reads the controller's vertical right stick; may be empty.
    TutorialPanelView(const ScreenContext& context, std::function<float()> right_stick,
                      std::function<int()> sensitivity);
    ~TutorialPanelView() override;

    TutorialUI& rules() { return *_rules; }
    const std::vector<engine::Button*>& entries() const { return _entries; }
    engine::Control* check_mark(size_t index) const { return index < _checks.size() ? _checks[index] : nullptr; }
    engine::ScrollContainer& list() const { return *_scroll; }
    // The preview opened from an entry, while it is open.
    TutorialPreviewView* preview() const { return _preview.get(); }

    void process(double delta) override;

private:
    void show_entries(const std::vector<Entry>& entries) override;
    void show_check(size_t index) override;
    float entry_half_height(size_t index) const override;
    void set_scroll(double ratio, float offset) override;
    void scroll_by(int pixels) override;
    void open_preview(std::shared_ptr<const TutorialData> record) override;
    void remove_panel() override;

    ScreenContext _screen;
    MenuViewKit _kit;
    TutorialManager& _manager;
    std::function<float()> _right_stick;
    std::function<int()> _sensitivity;
    engine::ScrollContainer* _scroll = nullptr;
    engine::BoxContainer* _column = nullptr;
    std::vector<engine::Button*> _entries;
    std::vector<engine::Control*> _checks;
    // Applied once the list is laid out.
    std::optional<std::pair<double, float>> _pending_scroll;
    engine::Handle<TutorialPreviewView> _preview;
    std::unique_ptr<TutorialUI> _rules;
};

// Joins the tutorial service to one shop or battle scene while it lives.
class TutorialHost : public engine::Node, public TutorialScreen {
public:
    struct Wiring {
        // What the panel, the previews and the first-run tutorial are made with (the tutorials among its services).
        ScreenContext context;
        HudView& hud;
        bool shop = true;
        // The pointer, where orbs start.
        std::function<engine::Vector2()> pointer;
        std::function<float()> right_stick;
        std::function<int()> sensitivity;
        // The shop the first-run tutorial runs in; none in battle.
        ShopScene* shop_scene = nullptr;
    };
    explicit TutorialHost(Wiring wiring);
    ~TutorialHost() override;

    // The number of new tutorials beside the tutorial button; hidden at 0.
    engine::Label* badge() const { return _badge; }
    TutorialPanelView* panel() const;
    FirstRunTutorialView* first_run() const;

    // TutorialScreen
    bool is_shop() const override { return _wiring.shop; }
    void open_tutorial_panel() override;
    bool fly_exp_orb(int amount, std::function<void()> finished) override;
    void show_tutorial_toggle(bool pressed) override;
    void open_first_run_tutorial() override;

protected:
    void on_ready() override;
    void on_exit_tree() override;

private:
    void _refresh_badge();

    Wiring _wiring;
    TutorialManager& _manager;
    MenuViewKit _kit;
    engine::Handle<HudView> _hud;
    engine::Label* _badge = nullptr;
    engine::Handle<TutorialPanelView> _panel;
    engine::Handle<ShopScene> _shop;
    engine::Handle<FirstRunTutorialView> _first_run;
    engine::ConnectionList _connections;
};

}  // namespace game
