// The SDK stand-ins' shared record of calls.
#include "engine/sdk/sdk_call_log.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"

namespace engine {
namespace {

// failureLogged is kept per world, so each new world can log its first write failure again.
struct State {
  std::vector<SdkCall> calls;
  std::string lastError;
  bool failureLogged = false;
};

// One record per world, so a new world (a test, the next soak run) starts with none.
State& state() { return World::currentState<State>(); }

}  // namespace

std::string SdkCall::toLine() const {
  nlohmann::ordered_json line = {{"sdk", sdk}, {"call", call}};
  // The arguments follow "sdk" and "call" on the same level, so an argument with one of those
  // names would replace that value.
  for (const auto& [key, value] : args.items()) line[key] = value;
  return line.dump() + "\n";
}

namespace sdk_log {

bool record(std::string_view sdk, std::string_view call, nlohmann::json args) {
  // Kept in memory before the file is tried, so calls() holds the call even when the write fails.
  state().calls.push_back({.sdk = std::string(sdk), .call = std::string(call), .args = std::move(args)});
  // Built from the stored call, as args has been moved from.
  const std::string line = state().calls.back().toLine();
  try {
    appendTextFile(file(), line);
    return true;
  } catch (const PlatformError& e) {
    state().lastError = e.what();
    // exchange() returns the old flag, so only the first failure logs; each one still updates
    // lastError, which a later success does not clear.
    if (!std::exchange(state().failureLogged, true)) {
      log::warning(std::string("SDK: Reports are kept in memory only; later failures to write "
                               "them are not logged: ") +
                   e.what());
    }
    return false;
  }
}

const std::vector<SdkCall>& calls() { return state().calls; }

std::filesystem::path file() { return dataDirectory() / kSdkLogFile; }

const std::string& lastError() { return state().lastError; }

}  // namespace sdk_log
}  // namespace engine
