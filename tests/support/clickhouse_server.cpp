// Starting and stopping the test's ClickHouse process, and talking to it over HTTP with curl.
#include "clickhouse_server.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test_support {
namespace fs = std::filesystem;
namespace {

// Runs a real ClickHouse server as a child process and talks to it with HTTP POSTs. The
// constructor makes a private folder, fills in the config template with free ports and a random
// token, forks the server and polls until it returns that token, then runs the schema file. The
// methods share pid_: positive while a child is held, -1 otherwise, and kill, start and stop look
// at it first. A restart goes through launch alone, so config, ports and data stay the same. A
// start or query that fails throws std::runtime_error.
constexpr auto kStartTimeout = std::chrono::seconds(60);
constexpr auto kStopTimeout = std::chrono::seconds(30);
constexpr int kStartAttempts = 3;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeAll(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("ClickHouse: cannot write " + file.string());
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the placeholder is
  // not expanded again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A port nothing listens on now. Another process may take it before the server does; the
// start then fails and is tried again with other ports.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port in the address is still 0, so the kernel picks a free one at bind and getsockname
  // tells which.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("ClickHouse: no free port on 127.0.0.1");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

// curl takes a return value other than size * count as a write error and aborts the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

struct HttpAnswer {
  long status = 0;  // 0: no answer at all
  std::string body;
};

HttpAnswer post(const std::string& url, const std::string& body, long timeoutSeconds) {
  HttpAnswer answer;
  CURL* curl = curl_easy_init();
  if (!curl) return answer;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // curl keeps only the pointer, so body has to live until the transfer ends; the explicit size
  // below lets it contain zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Without this, a proxy named in the environment could be asked for the loopback address.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // A transfer that fails leaves status at 0, which launch takes as not up yet and query reports
  // as no answer.
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  curl_easy_cleanup(curl);
  return answer;
}

std::string randomToken() {
  std::random_device device;
  return std::to_string(device()) + std::to_string(device());
}

// The statements of one of our .sql files: split at ';', comments dropped.
std::vector<std::string> statementsOf(const std::string& text) {
  std::vector<std::string> statements;
  std::string current;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Only a line that begins with -- is dropped; a semicolon in an indented or trailing comment,
    // or inside a quoted string, still splits the statement.
    if (line.starts_with("--")) continue;
    current += line + "\n";
  }
  std::size_t start = 0;
  // For "A;" followed by a line "B", the first pass cuts at 1 and gives "A"; the next starts at 2,
  // finds no further semicolon, takes the rest and stops.
  for (std::size_t end = current.find(';'); start < current.size(); end = current.find(';', start)) {
    const std::string statement = current.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (statement.find_first_not_of(" \n\t") != std::string::npos) statements.push_back(statement);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return statements;
}

}  // namespace

fs::path ClickHouseServer::binary() {
  const char* chosen = std::getenv("SPELLSTRIDE_CLICKHOUSE_SERVER");
  return chosen && *chosen ? fs::path(chosen) : fs::path("/usr/sbin/clickhouse-server");
}

fs::path ClickHouseServer::schemaFolder() { return fs::path(SPELLSTRIDE_SOURCE_DIR) / "analytics"; }

ClickHouseServer::ClickHouseServer() {
  static std::atomic<int> counter{0};
  if (!fs::exists(binary()))
    throw std::runtime_error("ClickHouse: " + binary().string() +
                             " is missing; install the Debian package clickhouse-server (scripts/deps does)");
  // The pid keeps test processes apart and the counter keeps servers of one process apart: process
  // 4242 gets a folder ending in 4242-0, then 4242-1.
  folder_ = fs::temp_directory_path() /
            ("spellstride-clickhouse-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  std::string why;
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    httpPort_ = freePort();
    tcpPort_ = freePort();
    instance_ = randomToken();
    writeConfig();
    if (launch(why)) {
      runFile(schemaFolder() / "clickhouse.sql");
      return;
    }
  }
  // The destructor does not run when the constructor throws, so the folder is removed here.
  fs::remove_all(folder_);
  throw std::runtime_error("ClickHouse: the test server did not start: " + why);
}

ClickHouseServer::~ClickHouseServer() {
  // The server must be gone before its files are. The error_code form below keeps a failed removal
  // from throwing out of the destructor.
  stop();
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

void ClickHouseServer::writeConfig() {
  const fs::path templates = fs::path(SPELLSTRIDE_SOURCE_DIR) / "tests" / "support" / "clickhouse";
  std::string config = readAll(templates / "config.xml");
  replaceAll(config, "@FOLDER@", folder_.string());
  replaceAll(config, "@HTTP_PORT@", std::to_string(httpPort_));
  replaceAll(config, "@TCP_PORT@", std::to_string(tcpPort_));
  replaceAll(config, "@INSTANCE@", instance_);
  writeAll(folder_ / "config.xml", config);
  writeAll(folder_ / "users.xml", readAll(templates / "users.xml"));
}

bool ClickHouseServer::launch(std::string& why) {
  const std::string config = "--config-file=" + (folder_ / "config.xml").string();
  const std::string output = (folder_ / "server.out").string();
  pid_ = ::fork();
  // The child either becomes the server or leaves with _exit, so it never returns into the test's
  // own code.
  if (pid_ == 0) {
    if (::chdir(folder_.c_str()) != 0) ::_exit(126);
    if (!std::freopen("/dev/null", "r", stdin) || !std::freopen(output.c_str(), "a", stdout) ||
        !std::freopen(output.c_str(), "a", stderr))
      ::_exit(126);
    ::execl(binary().c_str(), binary().c_str(), config.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // WNOHANG polls without blocking. A hit also reaps the child, so pid_ is cleared to keep a
    // later kill or stop from signalling a number the system may reuse.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      why = "it ended at once: " + readAll(folder_ / "server.err.log") + readAll(folder_ / "server.out");
      return false;
    }
    // Our server, not another one on the port: it knows this start's token.
    const HttpAnswer answer = post(url(), "SELECT substitution FROM system.macros WHERE macro = 'instance'", 5);
    if (answer.status == 200) {
      if (answer.body == instance_ + "\n") return true;
      why = "another server answers on port " + std::to_string(httpPort_);
      kill();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  why = "no answer within 60 s on port " + std::to_string(httpPort_);
  kill();
  return false;
}

std::string ClickHouseServer::url() const { return "http://127.0.0.1:" + std::to_string(httpPort_) + "/"; }

std::string ClickHouseServer::query(const std::string& sql, const std::string& parameters) const {
  const HttpAnswer answer = post(parameters.empty() ? url() : url() + "?" + parameters, sql, 120);
  if (answer.status == 200) return answer.body;
  throw std::runtime_error("ClickHouse: " +
                           (answer.status == 0 ? std::string("no answer") : "HTTP " + std::to_string(answer.status)) +
                           " to " + sql.substr(0, 200) + ": " + answer.body);
}

void ClickHouseServer::runFile(const fs::path& file, const std::string& database) const {
  // Each statement is its own request; the first one that fails throws and the rest are not run.
  for (const std::string& statement : statementsOf(readAll(file))) query(statement, "database=" + database);
}

void ClickHouseServer::kill() {
  // A pid of 0 or -1 would send the signal to a whole process group or to every process we may
  // signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void ClickHouseServer::start() {
  if (pid_ > 0) return;
  std::string why;
  if (!launch(why)) throw std::runtime_error("ClickHouse: the test server did not start again: " + why);
}

void ClickHouseServer::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The blocking wait in kill reaps the child and resets pid_, so running() is false on this path
  // too.
  kill();
}

}  // namespace test_support
