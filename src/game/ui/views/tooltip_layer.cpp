/*
 * Gives each tooltip content a framed panel on its own canvas layer and lets the manager steer
 * that panel through a handle. open_panel finds or builds the view, wraps it with its content in a
 * node under the root control, and returns a handle that does not own the node. The node may
 * therefore go first; the handle's calls then do nothing. The layer is registered with the manager
 * for as long as it lives, so the manager has to outlive it, and process passes on the frame time
 * and the cursor.
 */
#include "game/ui/views/tooltip_layer.h"

#include <algorithm>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/panel_container.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_content_views.h"

namespace game {

namespace {

// The frame around one tooltip: a panel container with the content and a thin progress bar
// below it, the key glyph and the hint over its bottom-right corner.
class PanelNode : public engine::Control {
public:
    // Takes over the view and its content. The frame's column holds the view above the progress
    // bar; the glyph and the hint are children of the node itself, so the column neither places
    // them nor grows for them.
    PanelNode(std::unique_ptr<engine::Control> content, std::unique_ptr<TooltipContent> model, TooltipAssets& assets,
              const TooltipManager& manager, std::shared_ptr<engine::Theme> theme)
        : _model(std::move(model)) {
        if (theme) set_theme(std::move(theme));
        set_mouse_filter(MouseFilter::IGNORE);
        container = emplace_child<engine::PanelContainer>();
        container->set_style(engine::StyleBox::flat(engine::Color(0.09f, 0.09f, 0.13f, 1.0f), 3,
                                                    engine::Color(0.45f, 0.42f, 0.55f), {14, 12, 14, 12}));
        container->set_mouse_filter(MouseFilter::IGNORE);
        auto* column = container->emplace_child<engine::BoxContainer>(true);
        column->set_mouse_filter(MouseFilter::IGNORE);
        if (content) column->add_child(std::move(content));
        progress = column->emplace_child<engine::ProgressBar>();
        progress->set_range(0, 1);
        progress->set_custom_minimum_size({0, 4});
        progress->set_fill_style(engine::StyleBox::flat(engine::Color(0.55f, 0.75f, 0.95f)));
        progress->set_mouse_filter(MouseFilter::IGNORE);
        hotkey = emplace_child<engine::TextureRect>();
        hotkey->set_stretch(engine::TextureRect::Stretch::SCALE);
        // A key glyph's size (12 px at three times), so the corner sits inside the panel.
        hotkey->set_size({36, 36});
        hotkey->hide();
        hint = emplace_child<engine::RichTextLabel>();
        hint->set_mouse_filter(MouseFilter::IGNORE);
        hint->modify([&](engine::RichText& text) {
            std::string message = manager.translate(TooltipLayer::HINT_TEXT);
            const std::string key = "{img}";
            // In "Press {img} to use the cursor" the key is found at 6, so the text splits into
            // "Press " and, from 6 + 5 = 11, " to use the cursor". A translation without the key
            // is shown whole, with no picture.
            size_t at = message.find(key);
            text.add_text(message.substr(0, at));
            if (at != std::string::npos) {
                text.add_image(assets.texture("sprites/icons/glyphs/controller/rb.png"), 54);
                text.add_text(message.substr(at + key.size()));
            }
        });
        hint->hide();
        fit();
    }
    ~PanelNode() override {
        // Tells the content it was closed however the node goes, through its handle or with the
        // tree.
        if (_model) _model->closed();
    }
    // Twice: wrapped labels know their height only once they have a width.
    void fit() {
        for (int pass = 0; pass < 2; ++pass) container->set_size(container->minimum_size());
        // The glyph and the hint are placed from the node's own size, so it has to follow the
        // frame's.
        set_size(container->size());
    }

    engine::PanelContainer* container = nullptr;
    engine::ProgressBar* progress = nullptr;
    engine::TextureRect* hotkey = nullptr;
    engine::RichTextLabel* hint = nullptr;

private:
    std::unique_ptr<TooltipContent> _model;
};

// The control and all below it, links included, leave the pointer to what lies under them.
void ignore_pointer(engine::Node& node) {
    // A node that is no control is passed over, but its children are still visited.
    if (auto* control = dynamic_cast<engine::Control*>(&node))
        control->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    for (size_t i = 0; i < node.child_count(); ++i) ignore_pointer(*node.child(i));
}

class PanelHandle : public TooltipPanel {
public:
    PanelHandle(PanelNode* node, TooltipAssets& assets) : _node(node), _assets(assets) {}
    // Dropping the handle closes the panel, so whoever wants it to stay up must keep the handle.
    ~PanelHandle() override { close(); }

    engine::Vector2 size() const override { return _node ? _node->container->size() : engine::Vector2(); }
    ScreenRect screen_rect() const override {
        if (!_node) return {};
        auto r = _node->container->screen_rect();
        return {r.position, r.size};
    }
    void set_position(engine::Vector2 p) override {
        if (_node) _node->set_position(p);
    }
    void set_visible(bool visible) override {
        if (_node) _node->set_visible(visible);
    }
    void set_progress(double value, bool visible) override {
        if (!_node) return;
        _node->progress->set_value(value);
        // Hidden but keeping its room, so the panel does not jump.
        _node->progress->set_modulate(engine::Color(1, 1, 1, visible ? 1.0f : 0.0f));
    }
    void show_hotkey(const std::string& glyph) override {
        if (!_node) return;
        auto picture = _assets.whole(glyph);
        // The offset is taken from the size before the change, 36 by 36 on the first call. In a
        // node of 300 by 200 the glyph then starts at (300 - 44, 200 - 23) = (256, 177).
        const engine::Vector2 before = _node->hotkey->size();
        _node->hotkey->set_texture(picture.texture);
        _node->hotkey->set_size(picture.size * 3);
        _node->hotkey->set_position(_node->size() - engine::Vector2(before.x + 8, before.y / 2 + 5));
        _node->hotkey->show();
    }
    void show_enable_cursor_hint() override {
        if (!_node) return;
        auto* hint = _node->hint;
        // Unwrapped, the hint keeps to one line when measured. A 260 by 40 hint on a 300 by 200
        // node starts at (40, 170) and hangs a quarter of its height below the edge; a hint wider
        // than the node starts at 0, not left of it.
        hint->set_wrap(false);
        hint->set_size(hint->minimum_size());
        hint->set_position(
            {std::max(0.0f, _node->size().x - hint->size().x), _node->size().y - 0.75f * hint->size().y});
        hint->show();
    }
    void hide_enable_cursor_hint() override {
        if (_node) _node->hint->hide();
    }
    void let_pointer_through() override {
        if (auto* node = _node.get()) ignore_pointer(*node);
    }
    void close() override {
        if (auto* node = _node.get()) node->queue_free();
        // Makes a second close, such as the destructor's, do nothing.
        _node.reset();
    }

private:
    engine::Handle<PanelNode> _node;
    TooltipAssets& _assets;
};

}  // namespace

TooltipLayer::TooltipLayer(TooltipManager& manager, TooltipAssets& assets, const engine::Input* input)
    : engine::CanvasLayer("tooltips", TooltipManager::DRAWING_LAYER),
      _manager(manager),
      _assets(assets),
      _input(input) {
    set_pause_mode(PauseMode::ALWAYS);
    add_to_group(OverlayWatcher::GROUP);
    _root = emplace_child<engine::Control>("tooltip_root");
    _root->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _root->set_size(SCREEN_SIZE);
    _manager.set_presenter(this);
    _manager.set_measure(&_assets);
}

TooltipLayer::~TooltipLayer() {
    // The tooltips go while the layer is still the presenter. The pointers are cleared after that,
    // or the manager would keep pointing at a layer that is gone.
    _manager.remove_all_tooltips();
    _manager.set_presenter(nullptr);
    _manager.set_measure(nullptr);
}

void TooltipLayer::set_theme(std::shared_ptr<engine::Theme> theme) {
    _theme = theme;
    _root->set_theme(std::move(theme));
}

std::unique_ptr<engine::Control> TooltipLayer::make_view(TooltipContent& content) {
    return make_tooltip_content_view(*this, content);
}

std::unique_ptr<TooltipPanel> TooltipLayer::open_panel(std::unique_ptr<TooltipContent> content, int draw_order) {
    std::unique_ptr<engine::Control> view;
    if (content) {
        // A content that is a control gives its control away, yet still moves on into the node as
        // the model, so it too hears closed().
        if (auto* own = dynamic_cast<ControlTooltip*>(content.get())) {
            view = std::move(own->control);
        } else {
            view = make_view(*content);
        }
    }
    auto* node = _root->emplace_child<PanelNode>(std::move(view), std::move(content), _assets, _manager, _theme);
    node->set_z_index(draw_order);
    node->fit();
    return std::make_unique<PanelHandle>(node, _assets);
}

void TooltipLayer::overlay_opening() {
    _manager.remove_all_tooltips();
    _manager.hide_unstacked_tooltips();
    for (size_t i = 0; i < _root->child_count(); ++i) _root->child(i)->set_visible(false);
}

void TooltipLayer::process(double delta) {
    const engine::Vector2 cursor =
        _input ? engine::Vector2(_input->mouse_x(), _input->mouse_y()) : _manager.cursor_position();
    _manager.process(delta, cursor);
}

}  // namespace game
