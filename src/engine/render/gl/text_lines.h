// Text broken into the lines a box shows: UTF-8 decoded, one paragraph per '\n', each
// wrapped at spaces to the box's width (a word wider than the box is broken between letters).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextLines {
 public:
  using Advance = std::function<float(char32_t)>;

  // Bytes that are not UTF-8 come out as U+FFFD, one each, so nothing is silently dropped.
  static std::u32string decode(std::string_view utf8);
  // `maxWidth` <= 0 wraps nothing. Spaces where a line breaks are dropped.
  static std::vector<std::u32string> wrap(const std::u32string& text, float maxWidth, const Advance& advance);
  static float width(const std::u32string& line, const Advance& advance);
};

}  // namespace engine
