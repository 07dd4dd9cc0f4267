// The template store: the raw and the processed list, loaded once in each world from its
// "GesturesData" asset and saved back into it by the authoring tool.
#pragma once

#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/GesturesDataFields.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class GestureTemplates {
 public:
  // Finds the loaded asset at a resource path; none when it is missing, not a GesturesData
  // or damaged, and then Save does nothing.
  // The engine installs it; until then the store finds nothing and stays empty.
  using DataLookup = std::function<std::shared_ptr<GesturesDataFields>(std::string_view path)>;

  static constexpr std::string_view gesturesDataFilePath = "GesturesData";

  // The current world's instance, made and loaded on the first call in that world.
  static GestureTemplates& Get();
  static void SetDataLookup(DataLookup lookup);

  explicit GestureTemplates(DataLookup lookup = {}) : _lookup(std::move(lookup)) {}

  // Entry i of both lists is the same template: as drawn, and normalised.
  std::vector<GestureTemplate> RawTemplates;
  std::vector<GestureTemplate> ProceedTemplates;

  const std::vector<GestureTemplate>& GetTemplates() const { return ProceedTemplates; }
  // Throws std::out_of_range, removing nothing, for an index outside the lists.
  void RemoveAtIndex(std::int32_t indexToRemove);
  // Ordinal, case-sensitive, in list order.
  std::vector<GestureTemplate> GetRawTemplatesByName(std::string_view name) const;
  // Writes both lists into the asset object; keeping them beyond the process is the asset
  // system's business.
  void Save();

 private:
  void Load();
  void FindData();

  DataLookup _lookup;
  std::shared_ptr<GesturesDataFields> gesturesData;
};
