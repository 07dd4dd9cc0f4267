// Template lists in asset files, through the readers the glyph tool uses too.
#include "spellstride/gesture/GestureTemplateListCodec.h"

#include "engine/core/reflect_json.h"
#include "spellstride/gesture/GesturesDataFields.h"

#include <utility>

namespace engine {

bool Codec<std::vector<GestureTemplate>>::load(const Json& j, std::vector<GestureTemplate>& v, LoadContext& c) {
  v.clear();
  // Runs once the whole file is read, when a fault in any later field is known too.
  c.defer([&v](LoadContext& done) {
    if (done.errors > 0) v.clear();
  });
  if (c.errors > 0) return false;
  auto read = ReadGestureTemplates(j, c.at.field);
  if (!read) {
    // The reader's message already names the field and the place inside it.
    const std::string field = std::exchange(c.at.field, {});
    c.error(read.Error + "; no template is loaded from this file");
    c.at.field = field;
    return false;
  }
  v = std::move(*read.Value);
  return true;
}

Json Codec<std::vector<GestureTemplate>>::save(const std::vector<GestureTemplate>& v) {
  return WriteGestureTemplates(v);
}

}  // namespace engine
