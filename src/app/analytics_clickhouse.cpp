// The funnel's SQL in ClickHouse's dialect (18.16 on), answers read as TabSeparated rows.
#include "app/analytics_clickhouse.h"

#include <curl/curl.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/sdk/analytics_event.h"

namespace {

// A funnel is a few rows a level; an answer larger than this is not one.
constexpr std::size_t kMaxAnswerBytes = 16 * 1024 * 1024;
// A long, because curl_easy_setopt is variadic and reads this option's argument as one.
constexpr long kTimeoutSeconds = 300;

struct Answer {
  std::string body;
  // Set by keep() when the size limit stops the transfer, so that post() can tell this from a
  // network failure.
  bool overflow = false;
};

// curl calls this for each piece of the body as it arrives. The limit is checked before appending,
// so the body never grows past it.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* into) {
  auto* answer = static_cast<Answer*>(into);
  if (answer->body.size() + size * count > kMaxAnswerBytes) {
    answer->overflow = true;
    // Any count other than the one offered makes curl_easy_perform fail with a write error.
    return 0;  // curl stops the transfer
  }
  answer->body.append(data, size * count);
  return size * count;
}

std::string post(const std::string& url, const std::string& sql) {
  CURL* curl = curl_easy_init();
  if (!curl) throw std::runtime_error("cannot start an HTTP request");
  Answer answer;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Keeps a URL with another scheme, such as file, from being read as if it were a server.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // curl does not copy this text, so `sql` has to outlive the transfer; it does, being the
  // caller's string. The size is given separately, so curl need not measure it.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, sql.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sql.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  // Timeouts then work without signals, which would be delivered to the whole process.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // Released before the checks below, so none of their throws leaks the handle.
  curl_easy_cleanup(curl);
  // Has to come before the `code` check: an overflow also fails the transfer, and curl's own text
  // would only speak of a write error.
  if (answer.overflow) throw std::runtime_error("the answer is larger than 16 MiB");
  if (code != CURLE_OK) throw std::runtime_error(curl_easy_strerror(code));
  // The transfer itself succeeded, so the body holds the server's explanation; its first 500 bytes
  // go into the message.
  if (status != 200)
    throw std::runtime_error("HTTP " + std::to_string(status) + ": " + answer.body.substr(0, 500));
  return answer.body;
}

// Undoes TabSeparated's backslash escapes, turning a backslash and t into a tab. A character
// outside the list stands for itself, which covers the doubled backslash, and a lone backslash at
// the end is kept.
std::string unescaped(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      text += field[i];
      continue;
    }
    const char next = field[++i];
    text += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next == '0' ? '\0' : next;
  }
  return text;
}

std::int64_t whole(const std::string& field) {
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an older error would otherwise be taken
  // for one here.
  errno = 0;
  const long long value = std::strtoll(field.c_str(), &end, 10);
  // The whole field must be digits after an optional sign: "12x" stops at the x and is refused.
  // The empty field needs its own test, since strtoll reads it as 0 with nothing left over.
  if (field.empty() || *end != '\0' || errno != 0) throw std::runtime_error("not a number in the answer: " + field.substr(0, 40));
  return value;
}

// Each row of the answer, its fields unescaped; every row must have `columns` fields.
void eachRow(const std::string& url, const std::string& sql, std::size_t columns,
             const std::function<void(const std::vector<std::string>&)>& row) {
  std::istringstream lines(post(url, sql + " FORMAT TabSeparated"));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t');; tab = line.find('\t', start)) {
      // Splitting comes before unescaping: a tab inside a value arrives escaped, so a raw tab is
      // always a separator. Unescaping first would cut such a value in two.
      fields.push_back(unescaped(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
      // The piece after the last tab is a field too, even when empty, hence the exit only after
      // the push.
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    // Checked before the callback runs, so callbacks may index their columns without testing the
    // size.
    if (fields.size() != columns) throw std::runtime_error("the answer is not the funnel's rows");
    row(fields);
  }
}

// The address without its parameters or user part, which may hold a password.
std::string shown(const std::string& url) {
  // The parameters go first, so an "@" inside one is not mistaken for the end of the user part.
  std::string text = url.substr(0, url.find('?'));
  const std::size_t host = text.find("://");
  const std::size_t at = text.find('@');
  // The count includes the "@" itself. With "://" at 4 and "@" at 14, 8 characters go, starting at
  // 7.
  if (host != std::string::npos && at != std::string::npos) text.erase(host + 3, at - host - 2);
  return text;
}

}  // namespace

std::optional<Funnel> clickHouseFunnel(const std::string& url, std::string& error) {
  // One row per event id, whichever copies of it are stored (unmerged parts, several shards).
  const std::string events = "(SELECT eventId, any(installId) AS installId, any(mission) AS mission, any(map) AS map, "
                             "any(kind) AS kind, any(seq) AS seq, any(dropped) AS dropped FROM " +
                             std::string(engine::analytics_events::kTable) + " GROUP BY eventId)";
  // Leaves out the 'dropped' records, which carry a count of lost events and are no play; the last
  // query sums them separately.
  const std::string play = " WHERE kind IN ('started', 'complete', 'failed')";
  Funnel funnel;
  try {
    eachRow(url,
            "SELECT mission, min(map), uniqExactIf(installId, kind = 'started'), uniqExactIf(installId, kind = "
            "'complete'), countIf(kind = 'started'), countIf(kind = 'failed') FROM " + events + play +
                " GROUP BY mission",
            6, [&](const std::vector<std::string>& row) {
              // The mission number is the key that joins the queries: each one fills its own
              // fields of the same level, creating the entry if it is not there yet.
              FunnelLevel& level = funnel.levels[whole(row[0])];
              level.map = row[1];
              level.startedInstalls = whole(row[2]);
              level.finishedInstalls = whole(row[3]);
              level.attempts = whole(row[4]);
              level.failures = whole(row[5]);
            });
    // Attempts to the first win: the install's starts of the level before that win.
    eachRow(url,
            "SELECT mission, count(), sum(toWin) FROM (SELECT installId, mission, countIf(kind = 'complete') AS "
            "wins, minIf(seq, kind = 'complete') AS firstWin, arrayCount(s -> s < firstWin, groupArrayIf(seq, kind "
            "= 'started')) AS toWin FROM " + events + play + " GROUP BY installId, mission HAVING wins > 0) GROUP BY mission",
            3, [&](const std::vector<std::string>& row) {
              FunnelLevel& level = funnel.levels[whole(row[0])];
              // Installs that finished the level at least once; the others are filtered out by the
              // HAVING. For an install with starts at seq 1, 4 and 7 and its first win at 5, toWin
              // is 2, and attemptsToWin is the sum of these over the winners.
              level.winners = whole(row[1]);
              level.attemptsToWin = whole(row[2]);
            });
    // Where players stop: the install's last event is a failure.
    eachRow(url,
            "SELECT lastMission, count() FROM (SELECT installId, argMax(kind, seq) AS lastKind, argMax(mission, seq) "
            "AS lastMission FROM " + events + play + " GROUP BY installId) WHERE lastKind = 'failed' GROUP BY lastMission",
            2, [&](const std::vector<std::string>& row) { funnel.levels[whole(row[0])].stoppedHere = whole(row[1]); });
    // No GROUP BY, so the answer is one row of totals. An install is counted once here however
    // many levels it played, which adding up the levels would not give.
    eachRow(url, "SELECT uniqExact(installId), count() FROM " + events + play, 2,
            [&](const std::vector<std::string>& row) {
              funnel.installs = whole(row[0]);
              funnel.events = whole(row[1]);
            });
    eachRow(url, "SELECT sum(dropped) FROM " + events + " WHERE kind = 'dropped'", 1,
            [&](const std::vector<std::string>& row) { funnel.dropped = whole(row[0]); });
  } catch (const std::runtime_error& e) {
    // A failure in any query lands here and the partly filled funnel is given up, so a caller
    // never sees numbers from only some of the queries.
    error = "ClickHouse at " + shown(url) + ": " + e.what();
    return std::nullopt;
  }
  return funnel;
}
