#include "game/resolver/summon_pool.h"

#include <new>
#include <vector>

namespace game {

struct SummonPool::Store {
    ~Store() {
        for (void* block : blocks) ::operator delete(block);
    }

    // Count blocks are all of one size, that of the shared pointer's block for the deleter.
    void* take_block(size_t size) {
        if (size == block_size && !blocks.empty()) {
            void* block = blocks.back();
            blocks.pop_back();
            return block;
        }
        if (block_size == 0) block_size = size;
        return ::operator new(size);
    }
    void give_block(void* block, size_t size) {
        if (size != block_size) {
            ::operator delete(block);
            return;
        }
        try {
            blocks.push_back(block);
        } catch (...) {
            ::operator delete(block);
        }
    }
    void give_hero(Character* hero) {
        try {
            idle.emplace_back(hero);
        } catch (...) {
            delete hero;
        }
    }

    std::vector<std::unique_ptr<Character>> idle;
    std::vector<void*> blocks;
    size_t block_size = 0;
};

namespace {

// The count block's allocator; its copies in the block keep the store alive until the block is freed.
template <class T>
struct BlockAllocator {
    using value_type = T;
    explicit BlockAllocator(std::shared_ptr<SummonPool::Store> s) : store(std::move(s)) {}
    template <class U>
    BlockAllocator(const BlockAllocator<U>& other) : store(other.store) {}

    T* allocate(size_t n) { return static_cast<T*>(store->take_block(n * sizeof(T))); }
    void deallocate(T* block, size_t n) { store->give_block(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>& other) const {
        return store == other.store;
    }

    std::shared_ptr<SummonPool::Store> store;
};

// Runs while the count block, and with it the store, is still alive.
struct GiveBack {
    SummonPool::Store* store;
    void operator()(Character* hero) const { store->give_hero(hero); }
};

}  // namespace

SummonPool::SummonPool() : _store(std::make_shared<Store>()) {}

std::shared_ptr<Character> SummonPool::make(std::shared_ptr<const CharacterData> data) {
    std::unique_ptr<Character> hero;
    if (!_store->idle.empty()) {
        hero = std::move(_store->idle.back());
        _store->idle.pop_back();
        hero->renew(std::move(data));
    } else {
        hero = std::make_unique<Character>(std::move(data));
    }
    // Should the count block fail, the deleter takes the hero back.
    return std::shared_ptr<Character>(hero.release(), GiveBack{_store.get()}, BlockAllocator<Character>(_store));
}

size_t SummonPool::idle_count() const {
    return _store->idle.size();
}

}  // namespace game
