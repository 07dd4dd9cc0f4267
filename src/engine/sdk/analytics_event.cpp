// Making the events: ids, the install record kept through the engine's atomic write, the time.
#include "engine/sdk/analytics_event.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <random>
#include <utility>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"

namespace engine::analytics_events {
namespace {

// An install record is two short fields; anything larger is not one of ours.
constexpr std::size_t kMaxInstallFileBytes = 4096;

// seq is the last number given out, not the next one: a fresh record holds 0 and its first event
// carries 1.
struct Install {
  std::string id;
  std::uint64_t seq = 0;
};

// One instance serves the whole process, and every function that reads or changes it holds mutex
// while doing so. install stays empty until an event needs it, so start() touches no file.
struct State {
  std::mutex mutex;
  bool started = false;
  Build build;
  std::string sessionId;
  std::int32_t lastMission = 0;
  std::optional<Install> install;  // read at the first event
  bool saveFailureLogged = false;
  std::function<void(std::string)> sink;
};

// A function-local static is built on the first call, and C++ makes that first call safe from
// several threads at once.
State& state() {
  static State s;
  return s;
}

std::string kindText(Kind kind) {
  switch (kind) {
    case Kind::Started: return "started";
    case Kind::Complete: return "complete";
    case Kind::Failed: return "failed";
  }
  // Reached only by a value outside the enumerators; it keeps a return on every path.
  return "failed";
}

// The kept record, or why it cannot be used.
std::optional<Install> parseInstall(const std::string& text, std::string& why) {
  const std::optional<nlohmann::json> parsed = parseJson(text);
  if (!parsed || !parsed->is_object()) {
    why = "it is not a JSON object";
    return std::nullopt;
  }
  const nlohmann::json& json = *parsed;
  const auto id = json.find("installId");
  const auto seq = json.find("seq");
  if (id == json.end() || !id->is_string() || !isUuid(id->get<std::string>())) {
    why = "\"installId\" is not a UUID";
    return std::nullopt;
  }
  // The JSON parser stores whole literals without a minus sign as unsigned, so 7 passes while -1
  // and 7.0 are refused.
  if (seq == json.end() || !seq->is_number_unsigned()) {
    why = "\"seq\" is not a whole number from 0";
    return std::nullopt;
  }
  return Install{id->get<std::string>(), seq->get<std::uint64_t>()};
}

// A missing file is the ordinary first launch and gives a new id without a warning. A file that is
// there but unreadable or malformed gives one too, with the reason logged. Nothing is written
// here; make() saves the record once it has raised the number.
Install loadInstall() {
  const std::filesystem::path file = installFile();
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and goes on to the
  // read below.
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
    return {randomUuid(), 0};
  std::string why;
  std::optional<Install> install;
  // Both the read and the parser put their reason into the same `why`, so the warning fits
  // whichever of them failed.
  if (const std::optional<std::string> text = readFileBytes(file, why, kMaxInstallFileBytes))
    install = parseInstall(*text, why);
  if (install) return *install;
  log::warning("ANALYTICS: The install record '" + file.string() + "' cannot be used (" + why +
               "); the events go on under a fresh install id");
  return {randomUuid(), 0};
}

// Kept after every event, so the next launch goes on with the next number. A failure is
// logged once; the events go on with the numbers held in memory.
void saveInstall(State& s) {
  const nlohmann::ordered_json record = {{"installId", s.install->id}, {"seq", s.install->seq}};
  try {
    writeTextFile(installFile(), record.dump() + "\n");
  } catch (const PlatformError& e) {
    // exchange returns the old flag and sets it in one step, so only the first failure logs;
    // start() clears the flag again.
    if (!std::exchange(s.saveFailureLogged, true))
      log::warning(std::string("ANALYTICS: The install record was not saved; later failures are not logged: ") +
                   e.what());
  }
}

std::string nowText() {
  return utcText(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                     .count());
}

// A missing "missionName", or one that is not a string, gives an empty map instead of an exception
// from get().
std::string mapOf(const SdkParams& params) {
  const auto name = params.find("missionName");
  return name != params.end() && name->second.is_string() ? name->second.get<std::string>() : std::string();
}

// Takes no lock itself: the caller must hold the state's mutex and have filled s.install, which is
// dereferenced unchecked. Each call draws a new eventId.
nlohmann::ordered_json eventOf(const State& s, std::string kind, std::int32_t mission, std::string map,
                               std::uint64_t seq) {
  return {{"eventId", randomUuid()},    {"installId", s.install->id}, {"sessionId", s.sessionId},
          {"version", s.build.version}, {"platform", s.build.platform}, {"mission", mission},
          {"map", std::move(map)},      {"kind", std::move(kind)},    {"time", nowText()},
          {"seq", seq}};
}

}  // namespace

void start(Build build) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.started = true;
  s.build = std::move(build);
  s.sessionId = randomUuid();
  s.lastMission = 0;
  // Forgotten so that the first event of this start reads the record again. The sink is left as it
  // is, so it may be set before or after start().
  s.install.reset();
  s.saveFailureLogged = false;
}

void stop() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.started = false;
  s.install.reset();
  s.sink = nullptr;
}

bool started() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.started;
}

void setSink(std::function<void(std::string line)> sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

// The lock is held from loading the record to building the event, so numbers are given out and
// saved in one order. With a kept seq of 41, Started for mission 3 saves 42 and returns an event
// with seq 42 and mission 3; a Failed without a number then gets seq 43 and again mission 3.
std::optional<nlohmann::ordered_json> make(Kind kind, std::optional<std::int32_t> mission, const SdkParams& params) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.started) return std::nullopt;
  if (!s.install) s.install = loadInstall();
  if (mission) s.lastMission = *mission;
  // Raised and saved before the event is returned: if the process ends in between, the sequence
  // has a gap, but a saved number is not used twice.
  ++s.install->seq;
  saveInstall(s);
  return eventOf(s, kindText(kind), s.lastMission, mapOf(params), s.install->seq);
}

void deliver(const nlohmann::ordered_json& event) {
  std::function<void(std::string)> sink;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Copied under the lock and called after it is released. The mutex is not recursive, so a sink
    // that called back into these functions would otherwise deadlock.
    sink = s.sink;
  }
  if (sink) sink(event.dump());
}

// Neither raises seq nor saves the record. If this call is the one that loads a fresh install id,
// the id stays in memory and the next make() saves it.
std::optional<std::string> droppedLine(std::uint64_t count) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.started) return std::nullopt;
  if (!s.install) s.install = loadInstall();
  nlohmann::ordered_json event = eventOf(s, "dropped", 0, "", 0);
  event["dropped"] = count;
  return event.dump();
}

std::string randomUuid() {
  // One generator per thread, so no lock is needed; each is seeded once, from eight draws of the
  // random device.
  static thread_local std::mt19937_64 rng = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  std::uint64_t high = rng();
  std::uint64_t low = rng();
  // Clears bits 12 to 15 and sets them to 4, which is the 13th hex digit of the text.
  high = (high & ~0xF000ull) | 0x4000ull;                          // version 4
  // Sets the top two bits to 10, so the 17th hex digit is 8, 9, a or b.
  low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);               // variant 10
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 32; ++i) {
    const std::uint64_t word = i < 16 ? high : low;
    // Takes the highest digit first: i = 0 shifts by 60, i = 15 by 0, and i = 16 starts again at
    // 60 in the low word.
    text += kHex[(word >> (60 - 4 * (i % 16))) & 0xF];
    if (i == 7 || i == 11 || i == 15 || i == 19) text += '-';
  }
  return text;
}

// Accepts lower-case hex only, as randomUuid writes it; the version and variant digits are not
// checked.
bool isUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string utcText(std::int64_t secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  // Fills the caller's own struct, where gmtime would share one buffer between threads. 0 seconds
  // comes out as "1970-01-01 00:00:00".
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

std::filesystem::path installFile() { return dataDirectory() / kInstallFile; }

}  // namespace engine::analytics_events
