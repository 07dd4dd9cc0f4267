// HttpPost on libcurl's easy interface.
#include "engine/sdk/delivery/http_post.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <regex>

namespace engine {
namespace {

// What the two curl callbacks share with post(); it lives on post()'s stack for one transfer.
struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool overflowed = false;
  const std::function<bool()>* abort = nullptr;
};

std::size_t keepAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // A chunk that would pass the limit is refused whole, so the body can reach maxBytes exactly but
  // never exceed it.
  if (transfer.body.size() + bytes > transfer.maxBytes) {
    transfer.overflowed = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

int askAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(user);
  // An unset or empty function means "go on"; a nonzero return makes curl end with
  // CURLE_ABORTED_BY_CALLBACK.
  return transfer.abort && *transfer.abort && (*transfer.abort)() ? 1 : 0;
}

// A proxy of the environment is used, except for the hosts its no_proxy names and this machine.
const std::string& noProxyHosts() {
  // Built once, so later changes to the environment go unseen. Setting CURLOPT_NOPROXY overrides
  // curl's own reading of no_proxy, hence the merge here; the first of the two names that is not
  // empty wins.
  static const std::string hosts = [] {
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
      if (const char* more = std::getenv(name); more && *more) return list + "," + more;
    }
    return list;
  }();
  return hosts;
}

void initCurlOnce() {
  static std::once_flag once;
  // The global set-up is for the whole process, so call_once guards it when several HttpPost
  // objects are made, even on different threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The name before the colon and the other parameters stay readable: user:pw@ becomes user:***@,
// and ?password=x&database=d becomes ?password=***&database=d. A key= parameter is masked too, in
// either case.
std::string redactedUrl(std::string_view url) {
  static const std::regex userinfo(R"(^([A-Za-z][A-Za-z0-9+.-]*://[^/?#@:]*):[^/?#@]*@)");
  static const std::regex password(R"(([?&](password|key)=)[^&#]*)", std::regex::icase);
  std::string text = std::regex_replace(std::string(url), userinfo, "$1:***@");
  return std::regex_replace(text, password, "$1***");
}

HttpPost::HttpPost() {
  initCurlOnce();
  // May be null on failure; post() then answers with an error.
  curl_ = curl_easy_init();
}

HttpPost::~HttpPost() { curl_easy_cleanup(static_cast<CURL*>(curl_)); }

HttpAnswer HttpPost::post(const std::string& url, std::string_view body, const HttpLimits& limits,
                          const std::function<bool()>& abort) {
  HttpAnswer answer;
  CURL* curl = static_cast<CURL*>(curl_);
  if (!curl) {
    answer.error = "libcurl could not be started";
    return answer;
  }
  Transfer transfer;
  transfer.maxBytes = limits.maxAnswerBytes;
  transfer.abort = &abort;
  char why[CURL_ERROR_SIZE] = {};
  // No "Expect: 100-continue": a peer that never answers it would cost a second per batch.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  headers = curl_slist_append(headers, "Content-Type: application/x-ndjson");

  // Clears the last call's options, which point at that call's locals, but keeps the open
  // connections for reuse.
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its timeouts, which would be unsound in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxyHosts().c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.requestTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  // curl does not copy the body, so it must outlive the perform call. The size is given as well
  // because a string_view need not end in a zero byte.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepAnswer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Without this curl never calls askAbort.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, askAbort);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, why);

  const CURLcode result = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  // Tested before the result code, which for an overflow would only say that writing failed.
  if (transfer.overflowed) {
    answer.error = "the answer passed " + std::to_string(limits.maxAnswerBytes) + " bytes";
  } else if (result == CURLE_ABORTED_BY_CALLBACK) {
    answer.error = "stopped while sending";
  } else if (result != CURLE_OK) {
    answer.error = why[0] ? why : curl_easy_strerror(result);
  } else {
    // Any status counts as answered, a 500 included, so callers must check status too.
    answer.answered = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.body = std::move(transfer.body);
  }
  return answer;
}

}  // namespace engine
