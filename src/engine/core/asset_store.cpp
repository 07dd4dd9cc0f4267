// Data asset loading: the {"type", "fields"} envelope, and prefabs as {"prefab": object}.
#include "engine/core/asset_store.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/storage/file_store.h"

#include <algorithm>

namespace engine {

// Works on the text of the path alone, part by part: "a..b" passes, while "a/../b" is refused even
// though it would end up inside the root.
bool AssetStore::isResourcePath(const std::string& path) {
  const std::filesystem::path p(path);
  // A NUL would end the name the system sees, whatever follows it.
  if (path.find('\0') != std::string::npos || p.has_root_path()) return false;
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

namespace {

// Appends the extension instead of replacing one, so "level.v2" becomes "level.v2.json" and
// "level.json" stays as it is. `fileOf` and `save` both go through here, so a saved asset is found
// again under the same name.
std::filesystem::path jsonFile(const std::string& path) {
  std::filesystem::path rel(path);
  if (rel.extension() != ".json") rel += ".json";
  return rel;
}

}  // namespace

std::filesystem::path AssetStore::fileOf(const std::string& path) const {
  const std::filesystem::path rel = jsonFile(path);
  // Decided file by file: an asset never saved to the write root still comes from the root.
  if (!writeRoot_.empty() && fileExists(writeRoot_ / rel)) return writeRoot_ / rel;
  return root_ / rel;
}

namespace {

// Every file the store reads, JSON or not, comes through here.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& why) {
  // With an error code `exists` does not throw; a path it cannot examine counts as not found.
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    why = "file not found (" + file.string() + ")";
    return std::nullopt;
  }
  return readFileBytes(file, why);
}

}  // namespace

std::optional<Json> AssetStore::readJson(const std::string& label, const std::filesystem::path& file) const {
  std::string why;
  const std::optional<std::string> text = readFile(file, why);
  if (!text) {
    log::contentError("ASSETS: " + label + ": " + why);
    return std::nullopt;
  }
  return parseText(label, *text);
}

std::optional<Json> AssetStore::parseText(const std::string& label, std::string_view text) {
  std::string why;
  auto doc = parseJson(text, &why);
  if (!doc) log::contentError("ASSETS: " + label + ": " + why);
  return doc;
}

std::optional<std::string> AssetStore::readContentFile(const std::string& path, std::string& why) const {
  if (!isResourcePath(path)) {
    why = "not a path inside the assets folder (no absolute path, no \"..\")";
    return std::nullopt;
  }
  // Takes the path as it stands, adding no ".json", and reads the root only, whatever the write
  // root holds.
  return readFile(root_ / path, why);
}

bool AssetStore::onlyKnownTopKeys(const std::string& label, const Json& doc,
                                  std::initializer_list<std::string_view> own) {
  constexpr std::string_view kGeneratedBy = "generatedBy";
  bool known = true;
  // Goes on after a bad key, so one load reports them all. `doc` must be an object, which `build`
  // checks before both of its calls.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == kGeneratedBy || std::find(own.begin(), own.end(), it.key()) != own.end()) continue;
    log::contentError("ASSETS: " + label + ": unknown top-level key " + quoteJson(it.key()));
    known = false;
  }
  return known;
}

std::shared_ptr<Asset> AssetStore::load(const std::string& path) {
  if (!isResourcePath(path)) {
    log::contentError("ASSETS: " + quoteJson(path) +
                      ": not a resource path (one inside the assets folder, without \"..\")");
    return nullptr;
  }
  // A failed load leaves nothing in the cache, so the next request reads the file again and logs
  // again.
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  // If A names B and B names A, loading A puts A in `loading_` and builds B, which asks for A: it
  // is not cached yet but is in the set, so B gets null instead of recursing without end.
  if (loading_.count(path)) {
    log::contentError("ASSETS: " + path + ": refers to itself through its fields");
    return nullptr;
  }
  std::string why;
  const std::optional<std::string> text = readFile(fileOf(path), why);
  if (!text) {
    log::contentError("ASSETS: " + path + ": " + why);
    return nullptr;
  }
  std::shared_ptr<Asset> asset = readWithoutTree(path, *text);
  if (!asset) {
    const auto doc = parseText(path, *text);
    if (!doc) return nullptr;
    loading_.insert(path);
    asset = build(path, *doc);
    loading_.erase(path);
  }
  if (asset) cache_[path] = asset;
  return asset;
}

std::shared_ptr<Asset> AssetStore::readWithoutTree(const std::string& path, std::string_view text) {
  for (const TypeRegistry::AssetType* type : types().assetsReadingText()) {
    // A new asset for each try, so nothing a refusing type wrote into it carries over to the next.
    std::shared_ptr<Asset> asset = type->create();
    if (!type->readText(text, *asset)) continue;
    asset->path_ = path;
    asset->type_ = type->info;
    asset->onLoaded(*this);
    return asset;
  }
  return nullptr;
}

bool AssetStore::save(const Asset& asset) {
  // Prefabs are refused here too: `build` gives them a path but no type.
  if (asset.path().empty() || !asset.type()) {
    log::error("ASSETS: save: the asset was not loaded from a file, so it has none to go back to");
    return false;
  }
  // Saving would write the part that loaded over the whole that is on disk.
  if (!asset.loadedWhole()) {
    log::error("ASSETS: " + asset.path() + ": not saved, as its file did not load whole; the file is left as it is");
    return false;
  }
  // Only these two keys are written, so a "generatedBy" in the old file is gone after a save.
  const Json doc = {{"type", asset.type()->name}, {"fields", saveFields(*asset.type(), &asset)}};
  try {
    writeTextFile((writeRoot_.empty() ? root_ : writeRoot_) / jsonFile(asset.path()), doc.dump() + "\n");
    return true;
  } catch (const std::exception& e) {
    log::error("ASSETS: " + asset.path() + ": could not be saved: " + e.what());
    return false;
  }
}

std::shared_ptr<Asset> AssetStore::build(const std::string& path, const Json& doc) {
  if (doc.is_object() && doc.contains("prefab")) {
    if (!doc["prefab"].is_object()) {
      log::contentError("ASSETS: " + path + ": \"prefab\" must be an object");
      return nullptr;
    }
    // The result is not used: a prefab with an unknown key is reported and still loads.
    onlyKnownTopKeys(path, doc, {"prefab"});
    auto prefab = std::make_shared<Prefab>();
    prefab->object = std::make_shared<const Json>(doc["prefab"]);
    prefab->path_ = path;
    return prefab;
  }
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    log::contentError("ASSETS: " + path + ": expected {\"type\": ..., \"fields\": {...}} or {\"prefab\": {...}}");
    return nullptr;
  }
  const std::string typeName = doc["type"].get<std::string>();
  const auto* type = types().findAsset(typeName);
  if (!type) {
    log::contentError("ASSETS: " + path + ": unknown asset type '" + typeName + "'");
    return nullptr;
  }
  const bool keysKnown = onlyKnownTopKeys(path, doc, {"type", "fields"});
  auto asset = type->create();
  asset->path_ = path;
  asset->type_ = type->info;
  LoadContext ctx;
  ctx.at.file = path;
  ctx.at.component = typeName;
  // Assets named by fields go through `load`, so they share the cache and the check for cycles.
  ctx.assetLoader = [this](const std::string& p, LoadContext&) { return load(p); };
  const Json fields = doc.value("fields", Json::object());
  loadFields(*type->info, asset.get(), fields, ctx);
  ctx.resolveDeferred(IdTable{});
  // An asset with faults is still returned and cached, but `save` refuses it. One unknown
  // top-level key is enough, even with `ctx.errors` at 0. `resolveDeferred` runs first so that
  // this reads the final count.
  asset->loadedWhole_ = ctx.errors == 0 && keysKnown;
  asset->onLoaded(*this);
  return asset;
}

}  // namespace engine
