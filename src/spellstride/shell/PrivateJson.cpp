// Parsing the player's files through the engine, with the parser's quotes cut out.
#include "spellstride/shell/PrivateJson.h"

#include "engine/core/json_text.h"

namespace {

// The parser quotes the text it stopped at after one of these; what comes before
// them is its own words.
std::string WithoutQuotedText(std::string reason) {
  for (const std::string_view marker : {"; last read: '", " parsing '"}) {
    if (const auto at = reason.find(marker); at != std::string::npos) reason.resize(at);
  }
  return reason;
}

}  // namespace

std::optional<nlohmann::json> ParsePrivateJson(std::string_view text, std::string& error) {
  std::optional<nlohmann::json> parsed = engine::parseJson(text, &error);
  if (!parsed) error = WithoutQuotedText(error);
  return parsed;
}
