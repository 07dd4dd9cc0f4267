// Each template's normalised points, computed once per point array instead of on every call.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

// Keyed by the identity of the shared, never modified point array and the point count; an
// entry whose array has been freed is never mistaken for a new array at the same address.
// Prepared is whatever form of the normalised points the recogniser reads fastest.
template <class Prepared>
class NormalizedTemplateCache {
 public:
  // prepare(points, n) runs only when the array has no entry yet. The reference stays valid
  // until the next Trim.
  template <class Prepare>
  const Prepared& Get(const std::shared_ptr<const PointList>& points, std::int32_t n, Prepare&& prepare) {
    Entry& entry = _entries[Key{points.get(), n}];
    if (entry.owner.expired()) {
      entry.prepared = prepare(*points, n);
      entry.owner = points;
    }
    return entry.prepared;
  }

  // Forgets freed arrays once the cache holds far more entries than `inUse`.
  void Trim(std::size_t inUse) {
    if (_entries.size() <= 2 * inUse + 32) return;
    std::erase_if(_entries, [](const auto& item) { return item.second.owner.expired(); });
  }

  std::size_t Size() const { return _entries.size(); }

 private:
  struct Key {
    const PointList* points;
    std::int32_t n;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.points) ^ (std::hash<std::int32_t>()(k.n) * 0x9e3779b9u);
    }
  };
  struct Entry {
    std::weak_ptr<const PointList> owner;
    Prepared prepared;
  };

  std::unordered_map<Key, Entry, KeyHash> _entries;
};
