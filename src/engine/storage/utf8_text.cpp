// Forgiving UTF-8 decoding after the Unicode table of well-formed byte sequences.
#include "engine/storage/utf8_text.h"

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// What a lead byte promises: the sequence's length and the range of its second
// byte, which rules out overlong forms, surrogates and code points past U+10FFFF.
struct Lead {
  std::size_t length = 0;  // 0: the byte cannot start a sequence
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
};

Lead leadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2};
  if (byte == 0xE0) return {3, 0xA0};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3};
  if (byte == 0xF0) return {4, 0x90};
  if (byte >= 0xF1 && byte <= 0xF3) return {4};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {};
}

// How many bytes from `at` belong to the sequence the lead byte starts: all of
// it when well-formed, otherwise the ill-formed piece (at least the lead byte).
std::size_t wellFormedPart(std::span<const std::uint8_t> bytes, std::size_t at, const Lead& lead) {
  std::size_t taken = 1;
  for (; taken < lead.length && at + taken < bytes.size(); ++taken) {
    const std::uint8_t next = bytes[at + taken];
    const std::uint8_t low = taken == 1 ? lead.low : 0x80;
    const std::uint8_t high = taken == 1 ? lead.high : 0xBF;
    if (next < low || next > high) break;
  }
  return taken;
}

}  // namespace

std::string decodeUtf8(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] < 0x80) {
      text += static_cast<char>(bytes[at++]);
      continue;
    }
    const Lead lead = leadOf(bytes[at]);
    const std::size_t taken = lead.length == 0 ? 1 : wellFormedPart(bytes, at, lead);
    if (taken == lead.length) {
      text.append(reinterpret_cast<const char*>(bytes.data() + at), taken);
    } else {
      text += kReplacement;
    }
    at += taken;
  }
  return text;
}

}  // namespace engine
