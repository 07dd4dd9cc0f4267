// Line by line through a bounded buffer, so a huge line or file costs no more memory than one event.
#include "app/analytics_event_file.h"

#include "engine/core/json_text.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>

namespace {

// Applies to the whole tally, not to each file: a caller passing one tally through several files
// gets ten named lines in total.
constexpr std::size_t kNamedDamagedLines = 10;
constexpr std::size_t kMaxTextField = 256;

using Json = nlohmann::json;

bool textField(const Json& event, const char* name, std::string& into, std::string& why) {
  const auto field = event.find(name);
  // The order of the tests matters: get_ref throws on a value that is not a string. Taking a
  // reference lets the size be checked without copying a long text.
  if (field == event.end() || !field->is_string() || field->get_ref<const std::string&>().size() > kMaxTextField) {
    why = std::string("\"") + name + "\" is not a text of at most 256 bytes";
    return false;
  }
  into = field->get<std::string>();
  return true;
}

// `low` is at most 0 and `high` at least 0 for every field of ours.
bool inRange(const Json& value, std::int64_t low, std::int64_t high) {
  // The parser stores numbers without a minus sign as unsigned. Comparing them unsigned keeps 2^63
  // too large for any `high`; converted to int64_t first, it would turn negative. `low` needs no
  // test here, as no unsigned value is below it.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
  // Only negative numbers from the parser get this far as integers. Fractions, and forms such as
  // 1.0, are floating point and are refused.
  return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

bool wholeField(const Json& event, const char* name, std::int64_t low, std::int64_t high, std::int64_t& into,
                std::string& why) {
  const auto field = event.find(name);
  // With the range checked here, the conversion to int64_t below cannot change the value.
  if (field == event.end() || !inRange(*field, low, high)) {
    why = std::string("\"") + name + "\" is not a whole number from " + std::to_string(low) + " to " +
          std::to_string(high);
    return false;
  }
  into = field->get<std::int64_t>();
  return true;
}

// "YYYY-MM-DD hh:mm:ss", digits where digits go.
bool isEventTime(const std::string& text) {
  static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  // Has to precede the loop, which indexes `text` by the shape's positions.
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (kShape[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != kShape[i]) return false;
  return true;
}

// Gives the event or the reason it is damaged; the empty alternative comes only from
// parseEventLine.
std::variant<StoredEvent, std::monostate, std::string> eventOf(const Json& event) {
  if (!event.is_object()) return std::string("\"event\" is not an object");
  StoredEvent e;
  std::string why;
  constexpr std::int64_t kInt32Low = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kInt32High = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int64_t>::max();
  // The chain stops at the first field that fails, so `why` names that one alone.
  if (!textField(event, "eventId", e.eventId, why) || !textField(event, "installId", e.installId, why) ||
      !textField(event, "sessionId", e.sessionId, why) || !textField(event, "version", e.version, why) ||
      !textField(event, "platform", e.platform, why) || !wholeField(event, "mission", kInt32Low, kInt32High, e.mission, why) ||
      !textField(event, "map", e.map, why) || !textField(event, "kind", e.kind, why) ||
      !textField(event, "time", e.time, why) || !wholeField(event, "seq", 0, kHigh, e.seq, why))
    return why;
  // Both tell records apart: copies are recognised by the event id and players by the install id,
  // so empty ones would merge unrelated events.
  if (e.eventId.empty() || e.installId.empty()) return std::string("\"eventId\" or \"installId\" is empty");
  if (e.platform != "native" && e.platform != "browser") return std::string("\"platform\" is not native or browser");
  if (e.kind != "started" && e.kind != "complete" && e.kind != "failed" && e.kind != "dropped")
    return std::string("\"kind\" is not started, complete, failed or dropped");
  if (!isEventTime(e.time)) return std::string("\"time\" is not YYYY-MM-DD hh:mm:ss");
  // Required only for this kind; on other kinds a "dropped" field is not looked at.
  if (e.kind == "dropped" && !wholeField(event, "dropped", 0, kHigh, e.dropped, why)) return why;
  return e;
}

void noteDamaged(EventFileTally& tally, const std::filesystem::path& file, std::int64_t line, const std::string& why) {
  // The count always rises, while the list of texts stops at its limit, so a file full of damage
  // does not fill memory.
  ++tally.damaged;
  if (tally.firstDamaged.size() < kNamedDamagedLines)
    tally.firstDamaged.push_back(file.string() + ":" + std::to_string(line) + ": " + why);
}

}  // namespace

std::variant<StoredEvent, std::monostate, std::string> parseEventLine(std::string_view line) {
  // Tested before parsing, so the JSON parser never works on more than the limit.
  if (line.size() > kMaxEventLineBytes) return std::string("longer than 65536 bytes");
  const std::optional<Json> json = engine::parseJson(line);
  if (!json || !json->is_object()) return std::string("not a JSON object");
  // A log line wraps the event in an "event" field, while a file of events as sent has it bare.
  // The wrapper is tried first, and once present it must hold a good event or the line is damaged.
  if (const auto event = json->find("event"); event != json->end()) return eventOf(*event);
  if (json->contains("eventId")) return eventOf(*json);
  // A good JSON object that is no event is neither an event nor damage; the caller only counts its
  // line.
  return std::monostate{};
}

bool readEventFile(const std::filesystem::path& file, const std::function<void(const StoredEvent&)>& take,
                   EventFileTally& tally, std::string& error) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) {
    error = "'" + file.string() + "' cannot be read: no such file";
    return false;
  }
  // Opening a directory can succeed on Linux, and a pipe could wait for a writer, so both are
  // refused up front.
  if (status.type() != std::filesystem::file_type::regular) {
    error = "'" + file.string() + "' is not a regular file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "'" + file.string() + "' cannot be read";
    return false;
  }
  std::string line;
  bool overlong = false;
  std::int64_t number = 0;
  // Closes the line gathered so far: counts it, hands on its event or notes the damage, then
  // resets the state for the next. Empty lines are counted and otherwise ignored.
  const auto finishLine = [&] {
    ++number;
    ++tally.lines;
    if (overlong) {
      noteDamaged(tally, file, number, "longer than 65536 bytes");
    } else if (!line.empty()) {
      auto parsed = parseEventLine(line);
      if (auto* event = std::get_if<StoredEvent>(&parsed)) {
        ++tally.events;
        take(*event);
      } else if (auto* why = std::get_if<std::string>(&parsed)) {
        noteDamaged(tally, file, number, *why);
      }
    }
    line.clear();
    overlong = false;
  };
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually falls short and sets the stream's fail state, yet its bytes are in the
    // buffer; gcount tells how many, so they are handled before the loop ends.
    const std::string_view chunk(buffer.data(), static_cast<std::size_t>(in.gcount()));
    std::size_t start = 0;
    for (std::size_t end = chunk.find('\n'); ; end = chunk.find('\n', start)) {
      const std::string_view piece = chunk.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      // `line` carries an unfinished line from one chunk to the next. With 60000 bytes held, a
      // piece of 6000 would make 66000, over the 65536 limit, so the line turns overlong.
      if (!overlong && line.size() + piece.size() <= kMaxEventLineBytes) line.append(piece);
      else {
        // Once set, further pieces are discarded until the newline, so the rest of a huge line is
        // neither stored nor taken for a new one.
        overlong = true;
        line.clear();
      }
      // No newline in the remainder: the line stays open for the next chunk to continue.
      if (end == std::string_view::npos) break;
      finishLine();
      start = end + 1;
    }
  }
  // A last line without a newline still counts. After a final newline `line` is empty, so no extra
  // line is added.
  if (!line.empty() || overlong) finishLine();
  // The loop ends on a read error as well as at the end of the file; only `bad` tells them apart.
  // Events before the error have already gone to `take`.
  if (in.bad()) {
    error = "'" + file.string() + "' could not be read to its end";
    return false;
  }
  return true;
}
