#pragma once
// The rules' random generator. Every draw is fixed exactly, so that a seeded
// battle gives the same result on every machine:
//   next()            one 64-bit output of std::mt19937_64
//   randi_range(a,b)  n = b-a+1; redraw while x < 2^64 mod n; a + x mod n
//   randf()           (next() >> 11) * 2^-53
//   shuffle(list)     for i = size-1 .. 1: swap(i, randi_range(0, i))
//   pick(list)        list[randi_range(0, size-1)]
// One generator per thread: never share one with the worker.

#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/assert.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed) : _engine(seed), _seed(seed) {}
    // Seeded from std::random_device: unrepeatable, as the game wants.
    static Random from_entropy();

    uint64_t seed() const { return _seed; }
    uint64_t next() { return _engine(); }

    int64_t randi_range(int64_t a, int64_t b);
    double randf();
    double randf_range(double a, double b) { return a + randf() * (b - a); }

    template <typename T>
    void shuffle(std::span<T> list) {
        if (list.size() < 2) return;
        for (size_t i = list.size() - 1; i >= 1; --i) {
            size_t j = static_cast<size_t>(randi_range(0, static_cast<int64_t>(i)));
            std::swap(list[i], list[j]);
        }
    }
    template <typename T>
    void shuffle(std::vector<T>& list) {
        shuffle(std::span<T>(list));
    }

    template <typename T>
    const T& pick(std::span<const T> list) {
        ENGINE_ASSERT(!list.empty(), "pick from an empty list");
        return list[static_cast<size_t>(randi_range(0, static_cast<int64_t>(list.size()) - 1))];
    }
    template <typename T>
    const T& pick(const std::vector<T>& list) {
        return pick(std::span<const T>(list));
    }
    // Index form of pick, for lists that are not contiguous or need the position.
    size_t pick_index(size_t size) {
        ENGINE_ASSERT(size > 0, "pick from an empty list");
        return static_cast<size_t>(randi_range(0, static_cast<int64_t>(size) - 1));
    }

private:
    std::mt19937_64 _engine;
    uint64_t _seed;
};

}  // namespace engine
