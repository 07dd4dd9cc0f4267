// Fuzzes the analytics readers: a file of event lines through the report's SQLite funnel, or
// (first byte odd) the install record the next event reads and must leave whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/analytics_event_file.h"
#include "app/analytics_sqlite.h"
#include "engine/core/world.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/sdk/analytics_event.h"
#include "engine/sdk/publisher_kit.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "scratch_dir.h"

namespace {

void installRecord(const ScratchDir& dir, const std::string& text) {
  engine::setDataDirectory(dir.path());
  // Its own world each run: the calls kept in memory go with it, so nothing grows run after run.
  engine::World world;
  dir.write("analyticsInstall.json", text);
  engine::analytics_events::start({.version = "0", .platform = "native"});
  engine::publisher_kit::missionStarted(1, {{"missionName", "1 Level"}});
  engine::analytics_events::stop();
  std::filesystem::remove(engine::sdk_log::file());  // nor the log
  // Whatever was there, a good record is there now.
  const nlohmann::json record = nlohmann::json::parse(engine::readTextFile(engine::analytics_events::installFile()));
  if (!engine::analytics_events::isUuid(record.at("installId").get<std::string>()) || record.at("seq").get<std::uint64_t>() < 1)
    std::abort();
}

void eventFile(const ScratchDir& dir, const std::string& text) {
  const auto file = dir.write("events.jsonl", text);
  SqliteEvents store;
  EventFileTally tally;
  std::string error;
  if (!readEventFile(file, [&](const StoredEvent& e) { store.add(e); }, tally, error)) std::abort();
  if (tally.events + tally.damaged > tally.lines) std::abort();
  const Funnel funnel = store.funnel();
  for (const auto& [mission, level] : funnel.levels)
    if (level.finishedInstalls > funnel.installs || level.stoppedHere > funnel.installs || level.attemptsToWin < 0)
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchDir dir;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) installRecord(dir, text);
  else eventFile(dir, text);
  return 0;
}
