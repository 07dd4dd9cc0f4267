// What a reader of authored data gives back: the value, or a message saying what is wrong and where.
#pragma once

#include <optional>
#include <string>

template <class T>
struct ReadResult {
  std::optional<T> Value;
  std::string Error;

  static ReadResult Ok(T value) { return {std::move(value), {}}; }
  static ReadResult Fail(std::string error) { return {std::nullopt, std::move(error)}; }
  explicit operator bool() const { return Value.has_value(); }
};
