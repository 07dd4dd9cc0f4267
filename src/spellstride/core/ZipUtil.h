// Archive helpers kept for their callers to come; they do nothing yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ZipUtil {
 public:
  static void Unzip(const std::string& zipFilePath, const std::string& location);
  static void Zip(const std::string& zipFileName, const std::vector<std::string>& files);
  static std::optional<std::vector<std::string>> ZipDirectoryContents(const std::string& zipFileName,
                                                                      const std::string& directoryPath);
};
