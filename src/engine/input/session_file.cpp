// Writing and reading session lines, every field checked against what a host can produce.
#include "engine/input/session_file.h"

#include "engine/core/json_text.h"
#include "engine/storage/cipher.h"
#include "engine/storage/platform_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <istream>
#include <set>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

using Json = nlohmann::json;
using Ordered = nlohmann::ordered_json;

// A file's Base64 and a little more; frame lines are far shorter.
constexpr std::size_t kMaxLineBytes = kMaxSessionFileBytes / 3 * 4 + 1024;
// Limits for the values read back; the writing functions put out what they are given. sideIn()
// accepts 1 to this many pixels.
constexpr int kMaxSide = 8192;
constexpr double kMaxCoordinate = 1'000'000.0;  // far off any screen, still exact as a float
// The messages for "dt" and "scale" in next() spell out 1 and 1000, so they must change along with
// these two.
constexpr double kMaxStep = 1.0;
constexpr double kMaxTimeScale = 1000.0;
constexpr std::int64_t kMaxTouches = 10;
constexpr std::size_t kMaxName = 255;

// In the order of TouchPhase: the writer indexes this with the enum and the reader turns the index
// back into it, so the two lists must stay in step.
constexpr std::array<std::string_view, 5> kPhases = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

// Floats go out as the double they widen to, which prints in full and reads back the same.
double wide(float value) { return static_cast<double>(value); }

std::string lineOf(const Ordered& value) {
  // No indent keeps a record on one line, and dump() escapes newlines inside strings. Bytes that
  // are not UTF-8 become the replacement character; by default dump() would throw.
  return value.dump(-1, ' ', false, Ordered::error_handler_t::replace) + "\n";
}

std::optional<float> numberIn(const Json& value, double lo, double hi) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // Compared as a double before it is narrowed, so 1e300 is refused instead of overflowing the
  // float. The negated test also refuses NaN.
  if (!(v >= lo && v <= hi)) return std::nullopt;
  return static_cast<float>(v);
}

std::optional<glm::vec2> pointIn(const Json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const auto x = numberIn(value[0], -kMaxCoordinate, kMaxCoordinate);
  const auto y = numberIn(value[1], -kMaxCoordinate, kMaxCoordinate);
  if (!x || !y) return std::nullopt;
  return glm::vec2(*x, *y);
}

std::optional<int> sideIn(const Json& value) {
  // Only whole JSON integers count: 1280 passes, 1280.0 does not. An unsigned value beyond int64
  // turns negative here and fails the lower bound.
  if (!value.is_number_integer() || value.get<std::int64_t>() < 1 || value.get<std::int64_t>() > kMaxSide)
    return std::nullopt;
  return static_cast<int>(value.get<std::int64_t>());
}

std::optional<Screen> screenIn(const Json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  const auto width = sideIn(value[0]);
  const auto height = sideIn(value[1]);
  if (!width || !height) return std::nullopt;
  return Screen{*width, *height};
}

bool isTrue(const Json& value) { return value.is_boolean() && value.get<bool>(); }

// A name in the data directory: one plain file, never a path out of it.
bool plainName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxName && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::string sessionStartText(const SessionStart& start) {
  Ordered header;
  header["session"] = kSessionVersion;
  header["scene"] = start.scene;
  header["screen"] = {start.screen.width, start.screen.height};
  header["host"] = start.host;
  std::string text = lineOf(header);
  for (const auto& [name, bytes] : start.files) {
    Ordered file;
    file["file"] = name;
    // Base64 carries any bytes through JSON, where lineOf() would replace those that are not
    // UTF-8.
    file["base64"] = base64_encode(toBytes(bytes));
    text += lineOf(file);
  }
  return text;
}

// "dt" and "at" are written in every line, other fields only when they differ from what next()
// assumes without them, so both functions must agree on the defaults. A step of 0.5 with the
// pointer at the origin and nothing else to tell gives {"dt":0.5,"at":[0.0,0.0]}.
std::string sessionFrameLine(const SessionFrame& frame) {
  Ordered line;
  line["dt"] = wide(frame.dt);
  if (frame.timeScale != 1.0f) line["scale"] = wide(frame.timeScale);
  if (frame.screen) line["screen"] = {frame.screen->width, frame.screen->height};
  if (!frame.pauses.empty()) line["pause"] = frame.pauses;
  const InputState& in = frame.input;
  if (in.platform == InputPlatform::Touch) line["platform"] = "Touch";
  line["at"] = {wide(in.pointerPosition.x), wide(in.pointerPosition.y)};
  if (in.pointerHeld) line["held"] = true;
  if (in.pointerPressed) line["pressed"] = true;
  if (in.pointerReleased) line["released"] = true;
  if (in.touchCount != 0) line["touches"] = in.touchCount;
  // The position is left out when it equals the pointer's: a touch that began there is ["Began"],
  // one elsewhere ["Began",x,y]. An ended touch at the pointer needs no field at all.
  if (in.touch0.phase != TouchPhase::Ended || in.touch0.position != in.pointerPosition) {
    Ordered touch = {kPhases[static_cast<std::size_t>(in.touch0.phase)]};
    if (in.touch0.position != in.pointerPosition) {
      touch.push_back(wide(in.touch0.position.x));
      touch.push_back(wide(in.touch0.position.y));
    }
    line["touch"] = touch;
  }
  if (!in.keysDown.empty()) {
    Ordered keys = Ordered::array();
    for (const Key key : in.keysDown) keys.push_back(keyName(key));
    line["keys"] = keys;
  }
  if (!in.typedText.empty()) line["text"] = in.typedText;
  return lineOf(line);
}

std::string sessionEndLine(std::int64_t frames) { return lineOf(Ordered{{"end", frames}}); }

// Keeps the first message only and returns false, so a caller can return its result directly. A
// non-empty error_ also stops next() for good.
bool SessionReader::fail(std::string message) {
  if (error_.empty()) error_ = "line " + std::to_string(line_) + ": " + message;
  return false;
}

// Hands out the next JSON object, or nothing for one of three reasons the callers tell apart:
// error_ is set, torn_ is set, or the input ended cleanly.
std::optional<Json> SessionReader::nextLine() {
  // A line that readStart() read too far comes first; it is already counted in line_. Moving from
  // an optional leaves it engaged, hence the reset.
  if (pending_) {
    std::optional<Json> line = std::move(pending_);
    pending_.reset();
    return line;
  }
  if (ended_) return std::nullopt;
  std::string text;
  auto* buffer = in_.rdbuf();
  int c = 0;
  // Read byte by byte so that the limit stops an endless line before it fills the memory; a line
  // of exactly kMaxLineBytes still passes.
  while ((c = buffer->sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
    if (text.size() == kMaxLineBytes) {
      ++line_;
      fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
      return std::nullopt;
    }
    text.push_back(static_cast<char>(c));
  }
  const bool last = c == std::char_traits<char>::eof();
  ended_ = last;
  if (last && text.empty()) return std::nullopt;
  ++line_;
  if (!text.empty() && text.back() == '\r') text.pop_back();
  // torn_ must not stay empty for a torn line, as endedInStart() takes empty to mean there was
  // none; hence a text even without a reason.
  std::string why;
  auto value = parseJson(text, &why);
  if (!value) {
    // A last line without its newline that does not parse is one a killed run left half written.
    if (last) torn_ = why.empty() ? "not JSON" : why;
    else fail("not JSON (" + why + ")");
    return std::nullopt;
  }
  if (!value->is_object()) {
    fail("expected one JSON object, got " + quoteJson(*value));
    return std::nullopt;
  }
  return value;
}

// The input ended before the first frame: a damaged file, unless the start is whole (a run
// killed before its first frame).
bool SessionReader::endedInStart() {
  if (!error_.empty()) return false;
  if (!torn_.empty()) return fail("not JSON (" + torn_ + "): the file was cut short");
  if (line_ == 0) {
    line_ = 1;
    return fail("the file is empty");
  }
  // The header and files are whole: the start counts as read, with no frames to follow.
  cut_ = true;
  return true;
}

bool SessionReader::readStart(SessionStart& start) {
  const auto header = nextLine();
  if (!header) return endedInStart() && fail("the file holds no header");
  const auto version = header->find("session");
  if (version == header->end()) return fail("not a Spellstride session: no \"session\" version");
  // Tested before the other fields, so another version is reported as such and not as an unknown
  // field.
  if (*version != kSessionVersion)
    return fail("a session of version " + quoteJson(*version) + "; this build replays version " +
                std::to_string(kSessionVersion));
  for (const auto& [key, value] : header->items()) {
    if (key == "session") continue;
    if (key == "scene") {
      if (!value.is_string() || value.get<std::string>().empty()) return fail("\"scene\" must be a scene's path");
      start.scene = value.get<std::string>();
    } else if (key == "screen") {
      const auto screen = screenIn(value);
      if (!screen) return fail("\"screen\" must be [width, height], each 1 to " + std::to_string(kMaxSide));
      start.screen = *screen;
    } else if (key == "host") {
      if (!value.is_object()) return fail("\"host\" must be an object");
      start.host = value;
    } else {
      return fail("unknown field \"" + key + "\" in the header");
    }
  }
  if (start.scene.empty()) return fail("the header names no \"scene\"");

  std::set<std::string> names;
  for (;;) {
    auto line = nextLine();
    if (!line) return endedInStart();
    // The first line that is no file belongs to the frames; it is kept in pending_ for next() to
    // read.
    if (!line->contains("file")) {
      pending_ = std::move(line);
      return true;
    }
    const Json& name = (*line)["file"];
    if (!name.is_string() || !plainName(name.get<std::string>()))
      return fail("\"file\" must be a plain file name, got " + quoteJson(name));
    if (line->size() != 2 || !line->contains("base64") || !(*line)["base64"].is_string())
      return fail("a file line is {\"file\": NAME, \"base64\": TEXT}");
    if (names.size() == kMaxSessionFiles) return fail("more than " + std::to_string(kMaxSessionFiles) + " files");
    if (!names.insert(name.get<std::string>()).second) return fail("the file " + quoteJson(name) + " comes twice");
    try {
      const Bytes bytes = base64_decode((*line)["base64"].get<std::string>());
      // The line limit leaves room for slightly more than a full file, so the decoded size is
      // checked as well.
      if (bytes.size() > kMaxSessionFileBytes)
        return fail("the file " + quoteJson(name) + " is larger than " + std::to_string(kMaxSessionFileBytes) +
                    " bytes");
      start.files.emplace_back(name.get<std::string>(), toText(bytes));
    } catch (const PlatformError& e) {
      return fail("the file " + quoteJson(name) + " is not Base64: " + e.what());
    }
  }
}

// Returns false at the end, at a cut and on an error alike; done_ and error_ tell them apart, and
// further calls keep returning false.
bool SessionReader::next(SessionFrame& frame) {
  if (done_ || !error_.empty()) return false;
  const auto line = nextLine();
  if (!line) {
    if (!error_.empty()) return false;
    // The whole frames of a file that stops without its end line are the run as far as it went.
    cut_ = done_ = true;
    return false;
  }
  if (const auto end = line->find("end"); end != line->end()) {
    // The count shows up missing or repeated frames: after 120 frames only {"end":120} fits. The
    // parser does not class -1 or 120.0 as unsigned integers.
    if (line->size() != 1 || !end->is_number_unsigned() ||
        end->get<std::uint64_t>() != static_cast<std::uint64_t>(frames_))
      return fail("the end line says " + quoteJson(*line) + " but " + std::to_string(frames_) +
                  " frames came before it");
    // Anything after the end is a file joined to another, or damage.
    if (in_.rdbuf()->sgetc() != std::char_traits<char>::eof()) {
      ++line_;
      return fail("text after the end line");
    }
    done_ = true;
    return false;
  }
  // Comes after the end line's test, so a session of exactly kMaxSessionFrames frames can still
  // close.
  if (frames_ == kMaxSessionFrames) return fail("more than " + std::to_string(kMaxSessionFrames) + " frames");
  // checkSession() passes the same frame again and again; without the reset, a field missing from
  // this line would keep the last line's value.
  frame = SessionFrame{};
  InputState& in = frame.input;
  bool sawDt = false;
  bool sawTouch = false;
  for (const auto& [key, value] : line->items()) {
    if (key == "dt") {
      const auto dt = numberIn(value, 0.0, kMaxStep);
      if (!dt) return fail("\"dt\" must be seconds from 0 to 1, got " + quoteJson(value));
      frame.dt = *dt;
      sawDt = true;
    } else if (key == "scale") {
      const auto scale = numberIn(value, 0.0, kMaxTimeScale);
      if (!scale) return fail("\"scale\" must be a time scale from 0 to 1000, got " + quoteJson(value));
      frame.timeScale = *scale;
    } else if (key == "screen") {
      frame.screen = screenIn(value);
      if (!frame.screen) return fail("\"screen\" must be [width, height], each 1 to " + std::to_string(kMaxSide));
    } else if (key == "pause") {
      const bool shaped = value.is_array() && value.size() <= kMaxSessionPauses &&
                          std::all_of(value.begin(), value.end(), [](const Json& p) { return p.is_boolean(); });
      if (!shaped)
        return fail("\"pause\" must be a list of at most " + std::to_string(kMaxSessionPauses) + " true or false");
      for (const Json& p : value) frame.pauses.push_back(p.get<bool>());
    } else if (key == "platform") {
      if (value != "Touch") return fail("\"platform\" can only be \"Touch\"");
      in.platform = InputPlatform::Touch;
    } else if (key == "at") {
      const auto at = pointIn(value);
      if (!at) return fail("\"at\" must be [x, y] in pixels, got " + quoteJson(value));
      in.pointerPosition = *at;
    } else if (key == "held" || key == "pressed" || key == "released") {
      // The writer expresses false by leaving the field out, so "held": false is refused.
      if (!isTrue(value)) return fail("\"" + key + "\" is written only as true");
      (key == "held" ? in.pointerHeld : key == "pressed" ? in.pointerPressed : in.pointerReleased) = true;
    } else if (key == "touches") {
      if (!value.is_number_unsigned() || value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxTouches))
        return fail("\"touches\" must be a count from 0 to " + std::to_string(kMaxTouches) + ", got " +
                    quoteJson(value));
      in.touchCount = static_cast<int>(value.get<std::uint64_t>());
    } else if (key == "touch") {
      const bool shaped = value.is_array() && (value.size() == 1 || value.size() == 3) && value[0].is_string();
      // A wrong shape is treated as an unknown phase, so one message covers both; value[0] is only
      // read here once the shape is known.
      const auto phase =
          shaped ? std::find(kPhases.begin(), kPhases.end(), value[0].get<std::string>()) : kPhases.end();
      const auto at = shaped && value.size() == 3 ? pointIn(Json::array({value[1], value[2]})) : std::nullopt;
      if (phase == kPhases.end() || (value.size() == 3 && !at))
        return fail(
            "\"touch\" must be [phase] or [phase, x, y], the phase one of Began, Moved, Stationary, Ended, "
            "Canceled; got " +
            quoteJson(value));
      in.touch0.phase = static_cast<TouchPhase>(phase - kPhases.begin());
      if (at) in.touch0.position = *at;
      sawTouch = value.size() == 3;
    } else if (key == "keys") {
      if (!value.is_array() || value.size() > kMaxSessionKeys)
        return fail("\"keys\" must be a list of at most " + std::to_string(kMaxSessionKeys) + " key names");
      for (const Json& name : value) {
        const auto k = name.is_string() ? keyNamed(name.get<std::string>()) : std::nullopt;
        if (!k) return fail("unknown key " + quoteJson(name));
        in.keysDown.push_back(*k);
      }
    } else if (key == "text") {
      if (!value.is_string() || value.get<std::string>().size() > kMaxSessionText)
        return fail("\"text\" must be a string of at most " + std::to_string(kMaxSessionText) + " bytes");
      in.typedText = value.get<std::string>();
    } else {
      return fail("unknown field \"" + key + "\" in a frame");
    }
  }
  if (!sawDt) return fail("a frame needs its \"dt\"");
  // Left until the whole line is read, because "at" and "touch" may come in either order.
  if (!sawTouch) in.touch0.position = in.pointerPosition;
  ++frames_;
  return true;
}

std::unique_ptr<std::istream> openSession(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Tested first because on some platforms a folder opens like a file and only reading it fails.
  // With ec a failed test does not throw; the open below then decides.
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": is a folder, not a recording";
    return nullptr;
  }
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*in) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  // tellg() gives -1 for a pipe. A stream that can seek is returned unread, as checkSession() can
  // rewind it.
  if (in->tellg() != std::streampos(-1)) return in;
  // Not seekable: read it once, whole.
  std::string text;
  char chunk[1 << 16];
  // The last read is usually short: it sets the fail state but leaves bytes in gcount(), which
  // still have to be appended.
  while (in->read(chunk, sizeof chunk) || in->gcount() > 0) {
    if (text.size() + static_cast<std::size_t>(in->gcount()) > kMaxStreamedSessionBytes) {
      error = file.string() + ": a recording read from a pipe may hold at most " +
              std::to_string(kMaxStreamedSessionBytes) + " bytes";
      return nullptr;
    }
    text.append(chunk, static_cast<std::size_t>(in->gcount()));
  }
  if (in->bad()) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  return std::make_unique<std::istringstream>(std::move(text));
}

// Reads the whole session once, dropping the frames, so that errors are known before the stream is
// used again from its start.
std::optional<SessionCheck> checkSession(std::istream& in, std::string& error) {
  SessionReader reader(in);
  SessionCheck check;
  SessionFrame frame;
  if (reader.readStart(check.start))
    while (reader.next(frame)) {
    }
  // A refused start or frame leaves the reader not done; a session that is merely cut short is
  // done, and check.cut tells.
  if (!reader.done()) {
    error = reader.error();
    return std::nullopt;
  }
  // seekg() does nothing on a stream in a failed state, so the flags go first.
  in.clear();
  if (!in.seekg(0)) {
    error = "cannot be read again from its start";
    return std::nullopt;
  }
  check.frames = reader.frames();
  check.cut = reader.cut();
  check.tornLine = reader.tornLine();
  return check;
}

}  // namespace engine
