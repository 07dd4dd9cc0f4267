// One HTTP POST at a time through libcurl, with limits a hostile or broken endpoint cannot get
// past: a connect timeout, a timeout on the whole request, no redirects, a capped answer.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct HttpLimits {
  std::chrono::milliseconds connectTimeout{3000};
  std::chrono::milliseconds requestTimeout{10000};
  std::size_t maxAnswerBytes = 64 * 1024;
};

struct HttpAnswer {
  bool answered = false;  // a whole HTTP answer came back within the limits
  long status = 0;
  std::string body;       // never more than HttpLimits::maxAnswerBytes
  std::string error;      // why there is no answer; never holds the URL
};

// The URL with any password in it (user:password@, or a password= parameter) replaced by ***,
// for log lines and errors.
std::string redactedUrl(std::string_view url);

class HttpPost {
 public:
  HttpPost();
  HttpPost(const HttpPost&) = delete;
  HttpPost& operator=(const HttpPost&) = delete;
  ~HttpPost();

  // Sends `body` and waits for the answer, at most limits.requestTimeout. `abort`, when set,
  // is asked now and then while the request runs; true ends it at once. A redirect is an
  // answer like any other (3xx), never followed. Only http and https are spoken.
  HttpAnswer post(const std::string& url, std::string_view body, const HttpLimits& limits,
                  const std::function<bool()>& abort = {});

 private:
  void* curl_ = nullptr;  // CURL*, kept so connections are reused between batches
};

}  // namespace engine
