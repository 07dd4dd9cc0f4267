// The ClickHouse side of a batch.
#include "engine/sdk/delivery/clickhouse_insert.h"

#include <cctype>

namespace engine {
namespace {

// Percent-encodes each byte outside the unreserved set, so a space becomes %20. The bytes are read
// as unsigned because a negative char would index kHex out of range.
std::string urlEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'%', kHex[c >> 4], kHex[c & 15]};
    }
  }
  return out;
}

// The name must follow ? or &, so a parameter such as "subquery=" does not count.
bool namesQuery(std::string_view endpoint) {
  const std::size_t start = endpoint.find('?');
  if (start == std::string_view::npos) return false;
  const std::string_view params = endpoint.substr(start);
  return params.find("?query=") != std::string_view::npos || params.find("&query=") != std::string_view::npos;
}

// The answer's first line, short and printable, for a log line.
std::string gist(std::string_view body) {
  std::string text;
  for (const char c : body.substr(0, body.find('\n'))) {
    if (text.size() >= 160) return text + "...";
    text.push_back(std::isprint(static_cast<unsigned char>(c)) ? c : '?');
  }
  return text;
}

}  // namespace

// An endpoint ending in "?user=a" goes on with "&input_format...", one without parameters with
// "?input_format...".
std::string clickHouseInsertUrl(std::string_view endpoint, std::string_view table) {
  std::string url(endpoint);
  if (namesQuery(endpoint)) return url;
  url += endpoint.find('?') == std::string_view::npos ? '?' : '&';
  url += "input_format_skip_unknown_fields=1&query=";
  url += urlEncoded("INSERT INTO " + std::string(table) + " FORMAT JSONEachRow");
  return url;
}

// The checks run in order: status and body count only once an answer came.
std::string whyNotInserted(const HttpAnswer& answer) {
  if (!answer.answered) return answer.error;
  if (answer.status != 200) return "the server answered " + std::to_string(answer.status) + ": " + gist(answer.body);
  // Whitespace alone still passes as empty. The body matters even with a 200, since ClickHouse can
  // meet an error after it has sent the status.
  if (answer.body.find_first_not_of(" \r\n\t") != std::string::npos) {
    return "the server answered 200 with something else than an insert's empty answer: " + gist(answer.body);
  }
  return {};
}

}  // namespace engine
