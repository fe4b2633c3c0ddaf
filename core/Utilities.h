#pragma once
// Small shared helpers: the list shuffle, a two-level dictionary, a value holder and a use
// counter.

#include <map>
#include <random>
#include <utility>
#include <vector>

namespace extension {

// The one generator every shuffle shares; made once with the default seed.
inline std::mt19937& rng() {
  static std::mt19937 generator;
  return generator;
}

// Fisher-Yates from the end.
template <class T>
void Shuffle(std::vector<T>& list) {
  size_t n = list.size();
  while (n > 1) {
    size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(rng());
    --n;
    std::swap(list[k], list[n]);
  }
}

}  // namespace extension

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
 public:
  // The inner dictionary of key1, made empty when absent.
  std::map<K2, V>& operator[](const K1& key1) {
    return std::map<K1, std::map<K2, V>>::operator[](key1);
  }
  bool ContainsKey(const K1& key1, const K2& key2) const {
    auto it = this->find(key1);
    return it != this->end() && it->second.count(key2) > 0;
  }
};

// Holds one value that a callback can hand back to its caller.
template <class T>
class Ref {
 public:
  explicit Ref(T value) : Value(std::move(value)) {}
  T Value;
};

template <class T>
struct UsageControl {
  T Object{};
  int Value = 0;
  UsageControl() = default;
  explicit UsageControl(T object) : Object(std::move(object)) {}
  void Increase() { ++Value; }
};
