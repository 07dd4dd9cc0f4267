// What a batch of events is to ClickHouse's HTTP interface: a POST of JSON lines to the endpoint
// with the INSERT in its query, and an answer that says whether they are in the table.
#pragma once

#include <string>
#include <string_view>

#include "engine/sdk/delivery/http_post.h"

namespace engine {

// The endpoint with `query=INSERT INTO <table> FORMAT JSONEachRow` added, unless it names a
// query itself. Its own parameters (user, password, database) stay as they are. Unknown fields
// are skipped, so a newer game's events still reach an older table.
std::string clickHouseInsertUrl(std::string_view endpoint, std::string_view table);

// Empty when the server took the batch: a 200 with an empty body, which is how ClickHouse
// answers an INSERT. Anything else (another status, a body, no answer) says why not.
std::string whyNotInserted(const HttpAnswer& answer);

}  // namespace engine
