// The win panel's grade: the level's time, first-stroke casts, stopped blows and stars, kept in
// the best results when they beat the record; on the last level, every level's best stars.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "spellstride/shell/BestResults.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LevelContainer;
class LevelScore;

class LevelResultPanel : public engine::Component {
 public:
  std::shared_ptr<::LevelContainer> LevelContainer;  // the catalogue the level flow numbers
  engine::Ref<::LevelScore> Score;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Text> CastsText;
  engine::Ref<engine::Text> HitsText;
  engine::Ref<engine::Text> AllLevelsText;        // filled on the last level only
  std::vector<engine::Ref<engine::Image>> Stars;  // lit from the first, one per star earned
  glm::vec4 EarnedColor{1.0f, 0.82f, 0.2f, 1.0f};
  glm::vec4 MissedColor{0.35f, 0.35f, 0.4f, 0.8f};

  // "Level 1: 3 stars" per level of the catalogue, and the total out of the most there is.
  static std::string AllLevelsSummary(const BestResultsTable& table, std::size_t levelCount);

  // The panel is shown by activating its object, once the level is won.
  void onEnable() override;

  static void reflect(engine::Fields<LevelResultPanel>& f);

 private:
  void Show(const LevelResult& result, int acceptedCasts);
};
