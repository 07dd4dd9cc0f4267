// The analytics report's funnel run in ClickHouse, over its HTTP interface: the same numbers
// as the SQLite report on the same events, each event id counted once.
#pragma once

#include <optional>
#include <string>

#include "app/analytics_funnel.h"

// `url` is the server's HTTP address and may carry user, password and database parameters
// (http://host:8123/?database=game&user=report). Nothing, with `error`, when the server
// cannot be reached, answers an error, or answers what is not a funnel.
std::optional<Funnel> clickHouseFunnel(const std::string& url, std::string& error);
