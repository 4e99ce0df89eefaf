#include "game/shop/views/paced_shop_replay.h"

#include <utility>

namespace game {

PacedShopReplay::PacedShopReplay(engine::SceneTree& tree, Squad::DefinitionLookup lookup, std::function<Cast()> cast,
                                 std::function<void()> shown)
    : engine::Node("replay"), _player(tree, std::move(lookup)), _cast(std::move(cast)), _shown(std::move(shown)) {
    // The shop's rules book the gains as each action starts; the player only shows them.
    _player.bookings = nullptr;
    _finished = _player.finished.connect([this](int) { _list_finished = true; });
}

void PacedShopReplay::init_with(std::vector<Action> actions, Play play) {
    _play = std::move(play);
    _list_finished = false;
    Cast cast = _cast ? _cast() : Cast{};
    _player.init_with(std::move(cast.heroes), std::move(cast.relics), std::move(actions));
}

void PacedShopReplay::play(Done done) {
    _done = std::move(done);
    _playing = true;
    // Outside the tree nothing animates: the rules see every action at once.
    if (!is_inside_tree()) {
        for (int i = _player.current_action() + 1; i < static_cast<int>(_player.actions().size()); ++i)
            if (_play) _play(_player.actions()[static_cast<size_t>(i)]);
        _finish();
        return;
    }
    process(0.0);
}

void PacedShopReplay::process(double) {
    if (!_playing) return;
    if (_player.can_execute_next()) {
        // Copied: the rules may set the next list once this one is over.
        const Action action = _player.actions()[static_cast<size_t>(_player.current_action() + 1)];
        if (_play) _play(action);
        _player.execute_next();
        if (_shown) _shown();
    }
    if (_list_finished) _finish();
}

void PacedShopReplay::_finish() {
    _playing = false;
    _list_finished = false;
    finishing.emit();
    if (auto done = std::move(_done)) done();
}

}  // namespace game
