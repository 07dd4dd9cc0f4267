// Four floats at once for the cached recognition paths: a GCC and Clang vector extension that
// maps to SSE, NEON or wasm SIMD. Lane arithmetic is plain IEEE float arithmetic, lane by lane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

inline constexpr std::size_t kLanes = 4;
typedef float Lanes __attribute__((vector_size(kLanes * sizeof(float))));
typedef std::int32_t IndexLanes __attribute__((vector_size(kLanes * sizeof(std::int32_t))));

inline Lanes LoadLanes(const float* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void StoreLanes(float* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

inline Lanes Splat(float x) { return Lanes{x, x, x, x}; }

inline std::size_t WholeLanes(std::size_t count) { return (count + kLanes - 1) / kLanes * kLanes; }
