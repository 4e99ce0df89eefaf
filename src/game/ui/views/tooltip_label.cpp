/*
 * Turns a list of text runs into rich text and connects its link regions to the tooltip manager.
 * The constructor takes the text over, pushes each run's styles around its words or picture, and
 * tags link runs with their index in the list of links. That index comes back in the hover and
 * click signals, where it is resolved to the link handed to the manager. As the label draws, an
 * effect reports the links' glyph positions, and leaving the tree withdraws the links again.
 */
#include "game/ui/views/tooltip_label.h"

#include "game/ui/tooltip_manager.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

namespace {

// Keeps a link's hover box on its glyphs; draws them unchanged.
class TooltipIcon : public engine::GlyphEffect {
public:
    TooltipIcon(const engine::Control& label, RichTextIcon& link) : _label(label), _link(link) {}
    // The glyph's origin is relative to the label, so the label's place on the screen is added: a
    // label at (100, 50) and an origin of (8, 20) report (108, 70).
    void apply(engine::GlyphFx& glyph) const override {
        _link.observe_glyph(_label.screen_rect().position + glyph.origin, glyph.index, glyph.codepoint == 0);
    }

private:
    const engine::Control& _label;
    RichTextIcon& _link;
};

}  // namespace

TooltipLabel::TooltipLabel(TooltipManager& manager, TooltipAssets& assets, TooltipText text,
                           std::shared_ptr<engine::Theme> theme)
    : _manager(manager), _text(std::move(text)) {
    if (theme) set_theme(std::move(theme));
    set_wrap(true);
    set_fit_content(true);
    set_custom_minimum_size({_text.min_width, 0});
    for (auto& link : _text.links) link->parent = this;
    modify([&](engine::RichText& rich) {
        for (const TooltipRun& run : _text.runs) {
            // Counts the styles opened for this run so that the same number is closed after it. A
            // bold, coloured link pushes 2 + 1 + 1 = 4 and pops 4; a miscount would let a style
            // leak into the next run.
            int pushed = 0;
            if (run.link >= 0) {
                rich.push_link(run.link);
                rich.push_effect(std::make_shared<TooltipIcon>(*this, *_text.links[static_cast<size_t>(run.link)]));
                pushed += 2;
            }
            if (run.bold) {
                rich.push_bold();
                ++pushed;
            }
            if (run.color) {
                rich.push_color(*run.color);
                ++pushed;
            }
            if (run.outline_size > 0) {
                rich.push_outline(run.outline_size, engine::Color::black());
                ++pushed;
            }
            switch (run.kind) {
                case TooltipRun::Kind::TEXT: rich.add_text(run.text); break;
                case TooltipRun::Kind::LINK_ICON: {
                    auto picture = assets.whole(run.icon);
                    rich.add_image(picture.texture, RichTextIcon::BOX_SIZE, RichTextIcon::BOX_SIZE);
                    break;
                }
                case TooltipRun::Kind::IMAGE:
                    rich.add_image(assets.whole(run.icon).texture, RichTextIcon::BOX_SIZE, RichTextIcon::BOX_SIZE);
                    break;
                case TooltipRun::Kind::HERO_ICON: {
                    auto picture = assets.hero_icon(*run.hero, run.level);
                    rich.add_image(picture.texture, picture.size.x * 2, picture.size.y * 2);
                    break;
                }
                case TooltipRun::Kind::RARITY_ICON: {
                    auto picture = assets.rarity_gem(run.rarity);
                    rich.add_image(picture.texture, picture.size.x, picture.size.y);
                    break;
                }
            }
            for (int i = 0; i < pushed; ++i) rich.pop();
        }
    });
    auto link_of = [this](const std::any& meta) -> std::shared_ptr<RichTextIcon> {
        // A meta that holds no int, or an index outside the links, yields null and the signal is
        // ignored.
        const int* index = std::any_cast<int>(&meta);
        if (!index || *index < 0 || static_cast<size_t>(*index) >= _text.links.size()) return nullptr;
        return _text.links[static_cast<size_t>(*index)];
    };
    _connections.push_back(meta_hover_started.connect([this, link_of](const std::any& meta) {
        if (auto link = link_of(meta)) _manager.meta_hover_started(link);
    }));
    // A click takes the same path as a hover.
    _connections.push_back(meta_clicked.connect([this, link_of](const std::any& meta) {
        if (auto link = link_of(meta)) _manager.meta_hover_started(link);
    }));
    _connections.push_back(meta_hover_ended.connect([link_of](const std::any& meta) {
        if (auto link = link_of(meta)) link->hovered = false;
    }));
}

TooltipLabel::~TooltipLabel() = default;

void TooltipLabel::on_exit_tree() {
    // Clears each link's hover state and reports it as left, so none still counts as hovered once
    // the label is out of the tree.
    for (auto& link : _text.links) {
        link->hovered = false;
        _manager.source_exited(link.get());
    }
    engine::RichTextLabel::on_exit_tree();
}

}  // namespace game
