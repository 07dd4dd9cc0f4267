// Whether analytics events are made and where they are sent: "analytics" and
// "analyticsEndpoint" of settings.json in the data folder, read in this one place.
#pragma once

#include <filesystem>
#include <string>

struct AnalyticsSettings {
  // False: no events, no install record, nothing kept or sent beyond the kit's local lines.
  bool analytics = true;
  // The ClickHouse HTTP address the events are sent to; empty: nothing is sent.
  std::string analyticsEndpoint;
  // Empty when the file said what it meant; otherwise why a safer value stands in, for the log.
  std::string error;

  bool Sends() const { return analytics && !analyticsEndpoint.empty(); }

  // No file or no keys: analytics on, no endpoint. A file that cannot be read, or an
  // "analytics" that is not true or false, turns analytics off (the player may have said no);
  // an endpoint that is not an http:// or https:// address of at most 2048 bytes sends nothing.
  static AnalyticsSettings Load(const std::filesystem::path& dataDir);
};
