// Fuzzes the analytics outbox reader: any file (and, first byte odd, a sent mark beside it)
// loads as event lines only, and what loads is written, acknowledged and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/sdk/delivery/event_outbox.h"
#include "engine/storage/platform_error.h"
#include "scratch_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDir dir;
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto file = dir.write("outbox.jsonl", bytes);
  std::filesystem::remove(dir.path() / "outbox.jsonl.sent");
  if (data[0] & 1) dir.write("outbox.jsonl.sent", std::to_string(data[0] >> 1));
  engine::EventOutbox outbox(file);
  engine::EventOutbox::Contents kept;
  try {
    kept = outbox.load();
  } catch (const engine::PlatformError&) {
    return 0;
  }
  for (const std::string& line : kept.lines) {
    if (!engine::isEventLine(line)) std::abort();
  }
  outbox.replace(kept.lines);
  if (engine::EventOutbox(file).load().lines != kept.lines) std::abort();
  const std::span<const std::string> lines(kept.lines);
  const std::size_t sent = lines.size() / 3;
  outbox.acknowledge(lines.first(sent), lines.subspan(sent));
  const std::vector<std::string> rest(lines.begin() + static_cast<std::ptrdiff_t>(sent), lines.end());
  if (engine::EventOutbox(file).load().lines != rest) std::abort();
  return 0;
}
