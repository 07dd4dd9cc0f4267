// A ClickHouse server of a test's own: a small config in a temporary folder, 127.0.0.1 on free
// ports, the shipped events table made; killed, restarted on the same data, and stopped.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace test_support {

class ClickHouseServer {
 public:
  // Starts a server and makes the shipped table (analytics/clickhouse.sql). Throws
  // std::runtime_error saying what is wrong when the binary is missing or the server does
  // not come up: a test that needs ClickHouse fails, it is never skipped.
  ClickHouseServer();
  ~ClickHouseServer();
  ClickHouseServer(const ClickHouseServer&) = delete;
  ClickHouseServer& operator=(const ClickHouseServer&) = delete;

  // http://127.0.0.1:PORT/, where the HTTP interface answers.
  std::string url() const;
  // The answer to one statement, with URL `parameters` ("database=x&insert_distributed_sync=1")
  // if any; throws std::runtime_error with the server's message when it fails or the server is down.
  std::string query(const std::string& sql, const std::string& parameters = "") const;
  // Runs every statement of a file of ours (analytics/*.sql), in `database`.
  void runFile(const std::filesystem::path& file, const std::string& database = "default") const;

  // SIGKILL, as a crash: nothing is flushed. Waits until the process is gone.
  void kill();
  // Starts it again on the same data and ports and waits until it answers.
  void start();
  // A polite stop (SIGTERM, SIGKILL after 30 s); the data stays until the destructor.
  void stop();
  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Where the server binary is looked for: $SPELLSTRIDE_CLICKHOUSE_SERVER, else Debian's place.
  static std::filesystem::path binary();
  // The repository's analytics/ folder and the config template's folder.
  static std::filesystem::path schemaFolder();

 private:
  void writeConfig();
  bool launch(std::string& why);

  std::filesystem::path folder_;
  int httpPort_ = 0;
  int tcpPort_ = 0;
  std::string instance_;
  pid_t pid_ = -1;
};

}  // namespace test_support
