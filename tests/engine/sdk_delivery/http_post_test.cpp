// HttpPost's own limits: an answer past its cap ends the request, a redirect is only an answer.
#include "engine/sdk/delivery/http_post.h"

#include <gtest/gtest.h>

#include "../../support/http_peer.h"

namespace {

using test_support::HttpPeer;

TEST(HttpPost, AnEndlessAnswerStopsAtTheCapAndKeepsNothing) {
  HttpPeer peer(HttpPeer::Mode::Huge);
  engine::HttpLimits limits;
  // 100 * 1024 is the 102400 named in the error text below. The long request timeout makes sure
  // that the cap, not the clock, ends the request.
  limits.maxAnswerBytes = 100 * 1024;
  limits.requestTimeout = std::chrono::seconds(30);
  engine::HttpPost post;
  const engine::HttpAnswer answer = post.post(peer.url(), "{}\n", limits);
  // An answer that is cut off counts as no answer, and the part already read is dropped so that a
  // caller cannot take it for the whole.
  EXPECT_FALSE(answer.answered);
  EXPECT_EQ(answer.error, "the answer passed 102400 bytes");
  EXPECT_TRUE(answer.body.empty());
}

TEST(HttpPost, ARedirectIsReturnedNotFollowed) {
  HttpPeer peer(HttpPeer::Mode::Redirect);
  engine::HttpPost post;
  const engine::HttpAnswer answer = post.post(peer.url("/insert"), "{}\n", {});
  EXPECT_TRUE(answer.answered);
  EXPECT_EQ(answer.status, 302);
  // One request in total, and front() below needs at least that one to exist.
  ASSERT_EQ(peer.requestCount(), 1);
  EXPECT_EQ(peer.requests().front().target, "/insert");
}

TEST(HttpPost, OnlyHttpIsSpoken) {
  engine::HttpPost post;
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    // A refused scheme comes back as an ordinary result with an error text; nothing is thrown.
    const engine::HttpAnswer answer = post.post(url, "{}\n", {});
    EXPECT_FALSE(answer.answered) << url;
    EXPECT_FALSE(answer.error.empty()) << url;
  }
}

}  // namespace
