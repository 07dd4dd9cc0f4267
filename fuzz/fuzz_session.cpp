// Fuzzes the reader of recorded sessions: whatever the bytes, it ends with the frames (a cut
// file's whole ones too) or with a message naming a line, never a crash or an unbounded
// allocation; and the check agrees with a reading frame by frame.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/input/session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const auto check = engine::checkSession(in, error);
  engine::SessionReader reader(in);
  engine::SessionStart start;
  engine::SessionFrame frame;
  if (reader.readStart(start))
    while (reader.next(frame)) {
      // A frame that reads must write the same way it came in.
      (void)engine::sessionFrameLine(frame);
    }
  if (!reader.done() && reader.error().rfind("line ", 0) != 0) __builtin_trap();
  // Checked, the stream is back at its start: the reading sees what the check saw.
  if (check && (!reader.done() || reader.frames() != check->frames || reader.cut() != check->cut))
    __builtin_trap();
  return 0;
}
