// Outside JSON: a nesting limit that keeps crafted files from overflowing the stack, and
// short quotes of bad values.
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string nested(int depth, const std::string& inner = "0") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(JsonTextTest, NestingUpToTheLimitParsesAndBeyondIsRefused) {
  EXPECT_TRUE(engine::parseJson(nested(engine::kMaxJsonDepth)));
  std::string error;
  EXPECT_FALSE(engine::parseJson(nested(60000), &error));
  EXPECT_NE(error.find("nested deeper than 256"), std::string::npos) << error;
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(engine::parseJson("[\"" + std::string(60000, '[') + "\\\"[\"]"));
}

TEST(JsonTextTest, InvalidTextSaysWhy) {
  std::string error;
  EXPECT_FALSE(engine::parseJson("{\"a\": }", &error));
  EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
  EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
}

TEST(JsonTextTest, QuotesAreCutAtTheLimit) {
  EXPECT_EQ(engine::quoteJson(nlohmann::json::parse(R"({"a":[1,2]})")), R"({"a":[1,2]})");
  const auto big = *engine::parseJson(nested(200, "\"" + std::string(100000, 'x') + "\""));
  const std::string quoted = engine::quoteJson(big, 20);
  EXPECT_EQ(quoted, std::string(17, '[') + "...");
}

}  // namespace
