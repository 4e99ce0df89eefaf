#pragma once
// The deck editor drawn over the deck menu: the title field and the icon
// hero, one list of hero buttons per rarity with its count, the keys, and
// Random, Cancel and Save. The rules are DeckCreation's.

#include <map>
#include <vector>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/line_edit.h"
#include "engine/media/ui/option_button.h"
#include "engine/media/ui/scroll_container.h"
#include "game/menu_logic/deck_creation.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/screen_context.h"

namespace game {

class DeckCreationView : public engine::Control, public DeckCreation::Presenter, public BackHandler {
public:
    DeckCreationView(const ScreenContext& context);
    ~DeckCreationView() override;

    DeckCreation& rules() { return _rules; }
    // The hero's button and its unlock button (null when it has none).
    engine::Button* hero_button(CharacterData::Type type) const;
    engine::Button* unlock_button(CharacterData::Type type) const;
    engine::Button* save_button() const { return _save; }
    engine::Button* cancel_button() const { return _cancel; }
    engine::Button* random_button() const { return _random; }
    engine::Button* icon_button() const { return _icon_button; }
    engine::OptionButton* filter_button() const { return _filter; }
    // The ways to earn keys; null when this build or platform has none.
    engine::Button* advert_button() const { return _advert; }
    engine::Button* wishlist_button() const { return _wishlist; }
    engine::Control* wishlist_offer() const { return _wishlist_offer; }
    // The demo's placeholder buttons of a rarity.
    const std::vector<engine::Button*>& placeholders(Rarity::Value rarity) const {
        return _lists.at(rarity).placeholders;
    }
    engine::LineEdit* title_field() const { return _title; }
    engine::Label* name_used_label() const { return _name_used; }
    engine::Label* failure_label() const { return _failure; }
    engine::Label* keys_label() const { return _keys; }
    engine::Label* count_label(Rarity::Value rarity) const { return _lists.at(rarity).count; }
    // The icon list, while it is open.
    engine::Control* icon_list() const { return _icon_list; }
    // The icon list's button of a hero.
    engine::Button* icon_choice(CharacterData::Type type) const;

    void refresh() override;
    void show_key_spent(const CharacterData& hero) override;
    void show_save_failed(const std::string& message) override;
    void back() override;

protected:
    void on_ready() override;

private:
    struct HeroButtons {
        engine::Button* button = nullptr;
        engine::Button* unlock = nullptr;
        engine::Control* mark = nullptr;
        engine::Control* picture = nullptr;
    };
    struct List {
        engine::Label* count = nullptr;
        engine::Label* check = nullptr;
        std::vector<engine::Button*> placeholders;
    };

    void _build_list(engine::Control& parent, Rarity::Value rarity, bool last);
    void _open_icon_list();
    void _close_icon_list(CharacterData::Type chosen);
    void _show_icon();
    void _build_key_offers(engine::Control& parent);

    ScreenContext _screen;

    MenuViewKit _kit;
    DeckCreation _rules;
    engine::Control* _main = nullptr;
    engine::LineEdit* _title = nullptr;
    engine::Button* _icon_button = nullptr;
    engine::Control* _icon_holder = nullptr;
    engine::Label* _name_used = nullptr;
    engine::Label* _failure = nullptr;
    engine::Label* _keys = nullptr;
    engine::Button* _random = nullptr;
    engine::OptionButton* _filter = nullptr;
    engine::Button* _advert = nullptr;
    engine::Button* _wishlist = nullptr;
    engine::Control* _wishlist_offer = nullptr;
    engine::Button* _cancel = nullptr;
    engine::Button* _save = nullptr;
    engine::Control* _icon_list = nullptr;
    std::map<CharacterData::Type, engine::Button*> _icon_choices;
    std::map<CharacterData::Type, HeroButtons> _heroes;
    std::map<Rarity::Value, List> _lists;
    AnimationComponent* _entrance = nullptr;
    bool _opened = false;
    engine::ConnectionList _connections;
    engine::Connection _back;
};

}  // namespace game
