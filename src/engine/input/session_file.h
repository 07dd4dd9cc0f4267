// A recorded session as text, one JSON object a line, so a player's run can be mailed in
// and replayed frame for frame:
//
//   {"session":1,"scene":"Scenes/Boot.json","screen":[1080,1920],"host":{"autoplay":true}}
//   {"file":"userPreferences.dat","base64":"..."}       a data file as it was at the start
//   {"dt":0.016666668,"at":[540,900],"held":true,"pressed":true,"touch":["Began"]}
//   ...                                                 one line per frame
//   {"end":1234}                                        the frame count, so a cut file shows
//
// A file without its end line is the recording of a run that was killed: its whole frames
// still read, and a torn last line is left out.
//
// A frame names only what is not at rest: "held", "pressed", "released" when true; "touches"
// and "touch" ([phase] at the pointer, or [phase, x, y]) when there is a touch; "keys", "text",
// "platform":"Touch"; "scale" when the clock's time scale is not 1; "screen" and "pause" (a
// list: true paused, false resumed) when the host changed them before the frame. Numbers are
// written so that they read back to the same float.
#pragma once

#include "engine/core/screen.h"
#include "engine/input/input.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

inline constexpr int kSessionVersion = 1;
// Limits a reader holds a file to, so a damaged or crafted one cannot run it out of memory.
inline constexpr std::int64_t kMaxSessionFrames = 1'000'000'000;
inline constexpr std::size_t kMaxSessionFileBytes = 4 << 20;
inline constexpr std::size_t kMaxSessionFiles = 16;
inline constexpr std::size_t kMaxSessionPauses = 16;  // between two frames
// A frame's keys and typed bytes: what every input source hands a frame at most (the rest
// waits for the next), so whatever the recorder writes its reader takes back.
inline constexpr std::size_t kMaxSessionKeys = kMaxFrameKeys;
inline constexpr std::size_t kMaxSessionText = kMaxFrameText;
// A recording that cannot be read twice from the disk (a fifo, `<(...)`) is held in memory.
inline constexpr std::size_t kMaxStreamedSessionBytes = 64 << 20;

struct SessionStart {
  std::string scene;
  Screen screen;
  nlohmann::json host = nlohmann::json::object();          // the options the host ran with, for people
  std::vector<std::pair<std::string, std::string>> files;  // name in the data directory, bytes
};

struct SessionFrame {
  float dt = 0.0f;  // the host's step, before the time scale
  float timeScale = 1.0f;
  std::optional<Screen> screen;  // the host reshaped the screen before this frame
  std::vector<bool> pauses;      // the app was paused (true) or resumed before this frame, in order
  InputState input;              // as the frame sampled it
};

// The start: the header line and one line per file.
std::string sessionStartText(const SessionStart& start);
std::string sessionFrameLine(const SessionFrame& frame);
std::string sessionEndLine(std::int64_t frames);

// Reads a session a line at a time, so a long one never sits in memory whole. Every fault
// becomes a message "line N: ..." and the reader stops there.
class SessionReader {
 public:
  explicit SessionReader(std::istream& in) : in_(in) {}

  bool readStart(SessionStart& start);
  // The next frame; false at the end (done()) or at a fault (error()).
  bool next(SessionFrame& frame);
  // Read to the end without a fault: to the end line, or to the end of a cut file.
  bool done() const { return done_; }
  // The file ends without its end line (its run was killed); `tornLine`: a last line cut in
  // the middle was left out.
  bool cut() const { return cut_; }
  bool tornLine() const { return !torn_.empty(); }
  const std::string& error() const { return error_; }
  std::int64_t frames() const { return frames_; }

 private:
  std::optional<nlohmann::json> nextLine();
  bool fail(std::string message);
  bool endedInStart();

  std::istream& in_;
  std::int64_t line_ = 0;
  std::int64_t frames_ = 0;
  bool done_ = false;
  bool ended_ = false;  // the input has no more lines
  bool cut_ = false;
  std::string torn_;  // why the torn last line is not JSON
  std::string error_;
  std::optional<nlohmann::json> pending_;  // read past the start's files
};

// A recording opened once, for its check and then its play: a file on disk is read again from
// its start; a fifo or a pipe is read whole into memory, at most kMaxStreamedSessionBytes. Null,
// with "FILE: why" in `error`, when it cannot be read.
std::unique_ptr<std::istream> openSession(const std::filesystem::path& file, std::string& error);

struct SessionCheck {
  SessionStart start;
  std::int64_t frames = 0;
  bool cut = false;        // no end line: only the whole frames play
  bool tornLine = false;   // and a torn last line is left out
};

// Reads `in` to its end to check it, keeping only its start and the frame count, then puts it
// back at its start; nullopt with "line N: ..." in `error` when it is damaged.
std::optional<SessionCheck> checkSession(std::istream& in, std::string& error);

}  // namespace engine
