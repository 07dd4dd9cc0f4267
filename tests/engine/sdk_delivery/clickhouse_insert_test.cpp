// What a batch is to ClickHouse, and what the log may say about an endpoint.
#include "engine/sdk/delivery/clickhouse_insert.h"

#include <gtest/gtest.h>

namespace {

using engine::HttpAnswer;

// The insert's parameters follow a "?" when the endpoint has none and an "&" when it has some. An
// endpoint that brings its own query is returned unchanged: the table name is not used and no
// setting is added.
TEST(ClickHouseInsert, TheInsertJoinsTheEndpointsOwnParameters) {
  // The setting lets ClickHouse accept events with fields the table has no column for.
  const std::string insert = "input_format_skip_unknown_fields=1&query=INSERT%20INTO%20db.events%20FORMAT%20JSONEachRow";
  EXPECT_EQ(engine::clickHouseInsertUrl("http://h:8123/", "db.events"), "http://h:8123/?" + insert);
  EXPECT_EQ(engine::clickHouseInsertUrl("http://h:8123/?user=u&password=p", "db.events"),
            "http://h:8123/?user=u&password=p&" + insert);
  EXPECT_EQ(engine::clickHouseInsertUrl("http://h/?query=INSERT%20INTO%20x%20FORMAT%20JSONEachRow", "db.events"),
            "http://h/?query=INSERT%20INTO%20x%20FORMAT%20JSONEachRow");
}

HttpAnswer answered(long status, std::string body) {
  return {.answered = true, .status = status, .body = std::move(body), .error = ""};
}

// An empty reason means inserted, which takes status 200 and a body with nothing but a line break
// at most. Other 2xx codes such as 204 count as failures. Of an error body only the first line is
// kept, so "stack" is cut off, and with no answer at all the connection error is the reason.
TEST(ClickHouseInsert, OnlyAnEmptyOkCountsAsInserted) {
  struct Case {
    HttpAnswer answer;
    std::string why;
  };
  const Case cases[] = {
      {answered(200, ""), ""},
      {answered(200, "\n"), ""},
      {answered(200, "Ok."), "the server answered 200 with something else than an insert's empty answer: Ok."},
      {answered(500, "Code: 27, DB::Exception\nstack"), "the server answered 500: Code: 27, DB::Exception"},
      {answered(302, ""), "the server answered 302: "},
      {answered(204, ""), "the server answered 204: "},
      {{.answered = false, .status = 0, .body = "", .error = "Connection refused"}, "Connection refused"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::whyNotInserted(c.answer), c.why) << c.answer.body;
}

TEST(ClickHouseInsert, PasswordsNeverReachALogLine) {
  // Covers a password before the host and the values of password and key parameters. The parameter
  // name matches in capitals too, and the user name, the other parameters and the fragment stay
  // readable.
  const std::pair<std::string, std::string> cases[] = {
      {"http://studio:s3cret@h:8123/?database=d", "http://studio:***@h:8123/?database=d"},
      {"https://h/?user=u&password=s3cret&database=d", "https://h/?user=u&password=***&database=d"},
      {"http://h/?PASSWORD=s3cret", "http://h/?PASSWORD=***"},
      {"http://h/?key=s3cret#x", "http://h/?key=***#x"},
      {"http://h:8123/", "http://h:8123/"},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(engine::redactedUrl(url), shown);
}

}  // namespace
