// Reading the templates file through nlohmann's SAX events: each point goes into its list as
// it is read, and anything the plain form does not hold stops the pass.
#include "spellstride/gesture/GesturesDataText.h"

#include "spellstride/gesture/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;

// The containers of the file's form, outermost first.
enum class Level { Document, Fields, TemplateList, Template, PointList, Point, Coordinates };

// The keys of every level; each is a bit of its object's mask, so a key given twice shows.
enum Key : std::uint8_t {
  kNone = 0,
  kFields = 1,
  kType = 2,
  kRaw = 1,
  kProceed = 2,
  kX = 4,
  kName = 1,
  kPoints = 2,
  kPointXY = 1,
  kStroke = 2,
};

class Reader {
 public:
  explicit Reader(GesturesDataFields& into) : into_(into) {}

  bool complete() const { return done_ && type_ == GesturesDataTypeName; }

  // Each event answers whether the file still has the plain form; false ends the pass.
  bool start_object(std::size_t /*elements*/) {
    if (levels_.empty()) return enter(Level::Document);
    switch (levels_.back()) {
      case Level::Document: return key_ == kFields && enter(Level::Fields);
      case Level::TemplateList:
        templateKeys_ = kNone;
        name_.clear();
        points_.clear();
        return enter(Level::Template);
      case Level::PointList:
        pointKeys_ = kNone;
        coordinates_.clear();
        stroke_ = 0;
        return enter(Level::Point);
      default: return false;
    }
  }

  bool key(std::string& k) {
    switch (levels_.back()) {
      case Level::Document: return take(documentKeys_, k == "fields" ? kFields : k == "type" ? kType : kNone);
      case Level::Fields:
        return take(fieldKeys_, k == "RawTemplates" ? kRaw : k == "ProceedTemplates" ? kProceed : k == "x" ? kX : kNone);
      case Level::Template: return take(templateKeys_, k == "Name" ? kName : k == "Points" ? kPoints : kNone);
      case Level::Point: return take(pointKeys_, k == "Point" ? kPointXY : k == "StrokeIndex" ? kStroke : kNone);
      default: return false;
    }
  }

  bool end_object() {
    const Level level = levels_.back();
    levels_.pop_back();
    switch (level) {
      case Level::Point:
        if (!(pointKeys_ & kPointXY)) return false;
        points_.emplace_back(coordinates_[0], coordinates_[1], stroke_);
        return true;
      case Level::Template:
        if (!(templateKeys_ & kName)) return false;
        list_->emplace_back(std::move(name_), std::move(points_));
        name_.clear();
        points_ = {};
        return true;
      case Level::Document: done_ = (documentKeys_ & kFields) && (documentKeys_ & kType); return done_;
      default: return true;
    }
  }

  bool start_array(std::size_t /*elements*/) {
    if (levels_.empty()) return false;
    switch (levels_.back()) {
      case Level::Fields:
        if (key_ != kRaw && key_ != kProceed) return false;
        list_ = key_ == kRaw ? &into_.RawTemplates : &into_.ProceedTemplates;
        return enter(Level::TemplateList);
      case Level::Template: return key_ == kPoints && enter(Level::PointList);
      case Level::Point: return key_ == kPointXY && enter(Level::Coordinates);
      default: return false;
    }
  }

  bool end_array() {
    const Level level = levels_.back();
    levels_.pop_back();
    return level != Level::Coordinates || coordinates_.size() == 2;
  }

  bool string(std::string& value) {
    if (levels_.empty()) return false;
    switch (levels_.back()) {
      case Level::Document: return key_ == kType && (type_ = std::move(value), true);
      case Level::Fields: return key_ == kX && (into_.x = std::move(value), true);
      case Level::Template: return key_ == kName && (name_ = std::move(value), true);
      default: return false;  // a coordinate as "NaN" or "Infinity" is the general reader's
    }
  }

  bool number_integer(json::number_integer_t value) { return number(json(value)); }
  bool number_unsigned(json::number_unsigned_t value) { return number(json(value)); }
  bool number_float(json::number_float_t value, const std::string& /*text*/) { return number(json(value)); }

  bool null() { return false; }
  bool boolean(bool /*value*/) { return false; }
  bool binary(json::binary_t& /*value*/) { return false; }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& /*e*/) {
    return false;
  }

 private:
  bool enter(Level level) {
    levels_.push_back(level);
    return true;
  }

  // A known key of the open object, not given before in it, as the value's meaning.
  bool take(std::uint8_t& seen, Key k) {
    if (k == kNone || (seen & k)) return false;
    seen |= k;
    key_ = k;
    return true;
  }

  // Converted as the general reader converts the same value in the tree, to the same bits.
  bool number(const json& value) {
    if (levels_.empty()) return false;
    if (levels_.back() == Level::Coordinates) {
      const std::optional<float> coordinate = FloatFromJson(value);
      if (!coordinate || coordinates_.size() == 2) return false;
      coordinates_.push_back(*coordinate);
      return true;
    }
    if (levels_.back() != Level::Point || key_ != kStroke) return false;
    const std::optional<std::int32_t> stroke = Int32FromJson(value);
    if (stroke) stroke_ = *stroke;
    return stroke.has_value();
  }

  GesturesDataFields& into_;
  std::vector<Level> levels_;
  Key key_ = kNone;  // the key whose value comes next
  std::uint8_t documentKeys_ = kNone, fieldKeys_ = kNone, templateKeys_ = kNone, pointKeys_ = kNone;
  std::vector<GestureTemplate>* list_ = nullptr;
  std::string type_;
  std::string name_;
  PointList points_;
  std::vector<float> coordinates_;
  std::int32_t stroke_ = 0;
  bool done_ = false;
};

}  // namespace

bool ReadGesturesDataText(std::string_view text, GesturesDataFields& into) {
  into = {};
  Reader reader(into);
  return json::sax_parse(text, &reader, json::input_format_t::json, true) && reader.complete();
}
