#pragma once
// The shared random source: uniform integers in a half-open range, floats, shuffles.
// Seedable so that tests are repeatable.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
 public:
  static void Seed(uint32_t seed) { Engine().seed(seed); }
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
  }
  // A uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Engine());
  }
  static float Value() { return Range(0.f, 1.f); }
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    std::shuffle(items.begin(), items.end(), Engine());
  }
  static std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
  }
};

}  // namespace engine
