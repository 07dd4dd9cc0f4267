// UTF-8 decoding and greedy word wrap.
#include "engine/render/gl/text_lines.h"

namespace engine {

namespace {

// Text passes through two steps: decode turns UTF-8 bytes into code points, then wrap cuts those
// at each newline and fills lines word by word. Widths come only from the caller's advance
// function, so both steps work without a font.
constexpr char32_t kReplacement = 0xFFFD;

// The sequence length a lead byte announces, or 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

void wrapParagraph(const std::u32string& paragraph, float maxWidth, const TextLines::Advance& advance,
                   std::vector<std::u32string>& out) {
  std::u32string line;
  float lineWidth = 0.0f;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    if (paragraph[i] == U' ') {
      line += U' ';
      lineWidth += advance(U' ');
      ++i;
      continue;
    }
    // The last word has no space after it; min turns find's npos into the paragraph's end.
    const std::size_t end = std::min(paragraph.find(U' ', i), paragraph.size());
    const std::u32string word = paragraph.substr(i, end - i);
    const float wordWidth = TextLines::width(word, advance);
    // With every advance 1 and a width of 10, "aaaa bbbbbb" reaches 5 + 6 = 11 at the second word,
    // so "aaaa" goes out without its space and the word starts a new line.
    if (maxWidth > 0.0f && lineWidth + wordWidth > maxWidth && !line.empty()) {
      while (!line.empty() && line.back() == U' ') line.pop_back();
      if (!line.empty()) out.push_back(line);
      line.clear();
      lineWidth = 0.0f;
      // Spaces that led up to the break belong to no line.
    }
    for (char32_t c : word) {
      const float w = advance(c);
      // Breaks inside a word wider than the box: 12 letters of width 1 in a box of 5 give 5, 5 and
      // 2. The test for an empty line lets a letter wider than the box stand alone instead of
      // looping out empty lines.
      if (maxWidth > 0.0f && lineWidth + w > maxWidth && !line.empty()) {
        out.push_back(line);
        line.clear();
        lineWidth = 0.0f;
      }
      line += c;
      lineWidth += w;
    }
    i = end;
  }
  // Pushed even when empty, so a blank paragraph still takes up a line.
  out.push_back(line);
}

}  // namespace

std::u32string TextLines::decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = sequenceLength(lead);
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      out += kReplacement;
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: five, four or three for lengths 2, 3 and 4. C3 A9 gives
    // 3, then 3 << 6 | 0x29 = U+00E9.
    char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && c >= least[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
    out += valid ? c : kReplacement;
    // A bad sequence costs one byte only, so E2 28 A1 becomes U+FFFD, "(" and U+FFFD, and the
    // readable byte survives.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

std::vector<std::u32string> TextLines::wrap(const std::u32string& text, float maxWidth, const Advance& advance) {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(U'\n', start);
    wrapParagraph(text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start), maxWidth,
                  advance, lines);
    if (end == std::u32string::npos) break;
    // Text ending in a newline leaves start at its size, which yields one last empty line.
    start = end + 1;
  }
  return lines;
}

float TextLines::width(const std::u32string& line, const Advance& advance) {
  float w = 0.0f;
  for (char32_t c : line) w += advance(c);
  return w;
}

}  // namespace engine
