// Depth-checked JSON parsing and short quoting.
#include "engine/core/json_text.h"

#include <new>

namespace engine {
namespace {

// The parser itself keeps its own stack, but destroying, copying and dumping a value recurse,
// so the depth is checked on the text before anything is built.
bool withinDepth(std::string_view text, std::string* error) {
  int depth = 0;
  bool inString = false;
  // Set for the one character after a backslash, so the quote in "a\"[" does not end the string
  // and the bracket after it is not counted.
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With the limit at 256, a text of 256 opening brackets passes here, and a 257th is refused
      // at byte 256.
      if (++depth > kMaxJsonDepth) {
        if (error)
          *error =
              "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels (at byte " + std::to_string(i) + ")";
        return false;
      }
    } else if (c == ']' || c == '}') {
      // Kinds of bracket are not matched and the depth may drop below zero; the parser rejects
      // such text itself.
      --depth;
    }
  }
  return true;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is the reason.
std::string reasonOf(const nlohmann::json::exception& e) {
  const std::string what = e.what();
  const auto end = what.find("] ");
  return end == std::string::npos ? what : what.substr(end + 2);
}

// Collects at most one character more than the limit. That extra character is how result tells a
// text that was cut from one that just fits.
class ShortWriter {
 public:
  explicit ShortWriter(std::size_t limit) : limit_(limit) {}

  void write(const nlohmann::json& value) {
    if (full()) return;
    if (value.is_object()) {
      put("{");
      bool first = true;
      // The loop ends once the text is full, and the recursion stops with it, so the rest of a
      // large value is never visited.
      for (auto it = value.begin(); it != value.end() && !full(); ++it) {
        if (!first) put(",");
        first = false;
        put(nlohmann::json(it.key()).dump());
        put(":");
        write(it.value());
      }
      put("}");
    } else if (value.is_array()) {
      put("[");
      bool first = true;
      for (const auto& item : value) {
        if (full()) break;
        if (!first) put(",");
        first = false;
        write(item);
      }
      put("]");
    } else {
      // Invalid UTF-8 is replaced instead of throwing, since the text being quoted may be the very
      // input an error message complains about.
      put(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
  }

  std::string result() const {
    // With a limit of 60, a text of 60 characters is returned as it is, while 61 collected
    // characters become the first 57 plus "...".
    if (text_.size() <= limit_) return text_;
    return text_.substr(0, limit_ > 3 ? limit_ - 3 : 0) + "...";
  }

 private:
  bool full() const { return text_.size() > limit_; }
  void put(const std::string& piece) {
    // When not full, the size is at most the limit, so the subtraction cannot wrap and leaves room
    // for at least one character.
    if (!full()) text_ += piece.substr(0, limit_ + 1 - text_.size());
  }

  std::size_t limit_;
  std::string text_;
};

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, std::string* error) {
  if (!withinDepth(text, error)) return std::nullopt;
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = "not valid JSON: " + reasonOf(e);
  } catch (const std::bad_alloc&) {
    if (error) *error = "too large to read into memory";
  }
  return std::nullopt;
}

std::string quoteJson(const nlohmann::json& value, std::size_t limit) {
  ShortWriter writer(limit);
  writer.write(value);
  return writer.result();
}

}  // namespace engine
