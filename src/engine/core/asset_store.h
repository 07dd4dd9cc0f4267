// Loads data assets and prefabs by resource path (a path under assets/ without ".json"),
// keeping one shared instance per path.
#pragma once

#include "engine/core/asset.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// An object template: the JSON of one object tree, built by World::instantiate.
class Prefab : public Asset {
 public:
  std::shared_ptr<const Json> object;  // by pointer, so that this header needs no JSON library
};

class AssetStore {
 public:
  explicit AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }
  // From now on saves go under `dir` instead of the root, and a data asset is read from there
  // when it was saved there: an overlay, so that a run which must change nothing (a replay)
  // leaves the assets folder as it found it.
  void setWriteRoot(std::filesystem::path dir) { writeRoot_ = std::move(dir); }
  // Whether content may name the path: relative, with no ".." part, so that a scene or an
  // asset reaches no file outside the root.
  static bool isResourcePath(const std::string& path);
  // The file a data asset is read from: the write root's copy when there is one.
  std::filesystem::path fileOf(const std::string& path) const;

  // Null, with one error line, when the path is not a resource path or the file is missing
  // or broken.
  std::shared_ptr<Asset> load(const std::string& path);
  template <class T>
  std::shared_ptr<T> load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(load(path));
  }
  // Resource paths as the game names them ("GesturesData" is Resources/GesturesData).
  template <class T>
  std::shared_ptr<T> resource(const std::string& name) {
    return load<T>("Resources/" + name);
  }
  std::shared_ptr<Prefab> prefab(const std::string& path) { return load<Prefab>(path); }

  // A content file holds its format's own keys at its top (`own`), and may hold "generatedBy",
  // naming the script under tools/ that writes it, which is for people and read by nothing.
  // False, with an error line for each, when it holds any other.
  static bool onlyKnownTopKeys(const std::string& label, const Json& doc, std::initializer_list<std::string_view> own);

  // Reads and parses a JSON file under the root; nullopt with an error line otherwise.
  std::optional<Json> readJson(const std::string& label, const std::filesystem::path& file) const;
  // The bytes of a file that content names by its path under the root (a clip's sound, a
  // texture's picture), held to the limits of the JSON files: a resource path, a regular file,
  // at most kMaxReadBytes. nullopt, with the reason in `why`, otherwise.
  std::optional<std::string> readContentFile(const std::string& path, std::string& why) const;

  void forget(const std::string& path) { cache_.erase(path); }

  // Writes the asset's fields back into its file as {"type": ..., "fields": {...}}. The
  // file is replaced atomically, so a failed or interrupted save leaves the old one whole.
  // False, with an error line, when the asset has no file, did not load whole from it, or
  // the file cannot be written.
  bool save(const Asset& asset);

 private:
  std::shared_ptr<Asset> build(const std::string& path, const Json& doc);
  // The asset, when a type that reads its own files' text takes this one; else null.
  std::shared_ptr<Asset> readWithoutTree(const std::string& path, std::string_view text);
  static std::optional<Json> parseText(const std::string& label, std::string_view text);

  std::filesystem::path root_;
  std::filesystem::path writeRoot_;  // empty: saves go to the root itself
  std::map<std::string, std::shared_ptr<Asset>> cache_;
  std::set<std::string> loading_;
};

}  // namespace engine
