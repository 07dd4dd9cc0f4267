// Recursive descent over the text, numbers by from_chars, so no character is copied twice.
#include "engine/core/plain_json_reader.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {
namespace {

class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : text_(text) {}

  std::optional<nlohmann::json> document() {
    nlohmann::json value;
    if (!read(value)) return std::nullopt;
    skipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }

  bool take(char c) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  bool read(nlohmann::json& out) {
    skipSpace();
    if (at_ >= text_.size()) return false;
    switch (text_[at_]) {
      case '{': return readObject(out);
      case '[': return readArray(out);
      case '"': {
        std::string s;
        if (!readString(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return readLiteral("true", out, true);
      case 'f': return readLiteral("false", out, false);
      case 'n': return readLiteral("null", out, nullptr);
      default: return readNumber(out);
    }
  }

  template <class V>
  bool readLiteral(std::string_view word, nlohmann::json& out, V value) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    out = value;
    return true;
  }

  // Printable ASCII only; an escape or any other byte is the full parser's to judge.
  bool readString(std::string& out) {
    const std::size_t start = ++at_;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        out.assign(text_.substr(start, at_ - start));
        ++at_;
        return true;
      }
      if (c == '\\' || c < 0x20 || c > 0x7e) return false;
      ++at_;
    }
    return false;
  }

  bool readArray(nlohmann::json& out) {
    ++at_;
    out = nlohmann::json::array();
    if (take(']')) return true;
    do {
      nlohmann::json item;
      if (!read(item)) return false;
      out.push_back(std::move(item));
    } while (take(','));
    return take(']');
  }

  bool readObject(nlohmann::json& out) {
    ++at_;
    out = nlohmann::json::object();
    if (take('}')) return true;
    do {
      skipSpace();
      std::string key;
      if (at_ >= text_.size() || text_[at_] != '"' || !readString(key) || !take(':')) return false;
      // The last of a repeated key wins, as with the full parser.
      if (!read(out[key])) return false;
    } while (take(','));
    return take('}');
  }

  // JSON's grammar exactly: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. Whole numbers become
  // unsigned or signed integers when they fit, as the full parser makes them; anything
  // out of range is left to it.
  bool readNumber(nlohmann::json& out) {
    const std::size_t start = at_;
    const bool negative = text_[at_] == '-';
    if (negative) ++at_;
    if (at_ >= text_.size() || !isDigit(text_[at_])) return false;
    if (text_[at_] == '0')
      ++at_;
    else
      skipDigits();
    bool whole = true;
    if (at_ < text_.size() && text_[at_] == '.') {
      whole = false;
      if (!digitsFollow()) return false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      whole = false;
      if (at_ + 1 < text_.size() && (text_[at_ + 1] == '+' || text_[at_ + 1] == '-')) ++at_;
      if (!digitsFollow()) return false;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    if (whole && !negative) return parsed<std::uint64_t>(first, last, out);
    if (whole) return parsed<std::int64_t>(first, last, out);
    return parsed<double>(first, last, out);
  }

  void skipDigits() {
    while (at_ < text_.size() && isDigit(text_[at_])) ++at_;
  }

  // Steps over the mark before the digits, then the digits; false when there are none.
  bool digitsFollow() {
    ++at_;
    const std::size_t digits = at_;
    skipDigits();
    return at_ > digits;
  }

  template <class T>
  static bool parsed(const char* first, const char* last, nlohmann::json& out) {
    T value{};
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return false;
    out = value;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<nlohmann::json> readPlainJson(std::string_view text) { return PlainReader(text).document(); }

}  // namespace engine
