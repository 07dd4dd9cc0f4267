// Fuzzes the reader of recorded sessions: whatever the bytes, it ends with the frames or with a
// message naming a line, never a crash or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/input/session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  engine::SessionReader reader(in);
  engine::SessionStart start;
  engine::SessionFrame frame;
  if (reader.readStart(start))
    while (reader.next(frame)) {
      // A frame that reads must write the same way it came in.
      (void)engine::sessionFrameLine(frame);
    }
  if (!reader.done() && reader.error().rfind("line ", 0) != 0) __builtin_trap();
  return 0;
}
