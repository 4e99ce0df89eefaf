#pragma once
// The heroes a resolver summons, made anew once nobody holds them any more.
//
// A summon is handed out as a shared pointer whose deleter brings the hero back
// to the pool instead of freeing it, and whose count block comes from the pool
// too: the next summon renews the hero in place, its lists keeping their
// memory, so battle after battle needs no new memory for summons. The pool's
// store lives as long as the pool or any hero still out, so a caller may keep
// its summons past the resolver. Heroes go back on the resolver's thread.

#include <cstddef>
#include <memory>

#include "game/data/character.h"
#include "game/data/character_data.h"

namespace game {

class SummonPool {
public:
    SummonPool();
    SummonPool(const SummonPool&) = delete;
    SummonPool& operator=(const SummonPool&) = delete;

    // A hero of the definition as Character::create makes it: one that came back, renewed,
    // or a new one.
    std::shared_ptr<Character> make(std::shared_ptr<const CharacterData> data);
    // Heroes back in the pool, waiting for the next summons.
    size_t idle_count() const;

    // What the handed-out heroes share with the pool; its own file's business.
    struct Store;

private:
    std::shared_ptr<Store> _store;
};

}  // namespace game
