// Editor-bound events: a list of calls configured in data, each naming a target and an
// operation (with an optional argument), plus listeners added from code.
//
//   "onClick": [{"target": "levelManager", "op": "StartNextLevel"},
//               {"target": "winPanel", "op": "SetActive", "arg": false}]
//
// "target" is a component id, or an object id (then "type" may pick the component;
// without it the first component that has the operation is used). "SetActive" on an
// object id switches the object itself.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/reflect.h"

#include <functional>
#include <vector>

namespace engine {

class EventList {
 public:
  void invoke() const;
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void clearListeners() { listeners_.clear(); }
  std::size_t size() const { return calls_.size() + listeners_.size(); }

  struct Call {
    std::weak_ptr<Component> component;
    std::weak_ptr<Object> object;
    BoundOp op;                             // for component calls
    std::function<void(Object&)> objectOp;  // for object calls
  };
  void addCall(Call call) { calls_.push_back(std::move(call)); }

 private:
  std::vector<Call> calls_;
  std::vector<std::function<void()>> listeners_;
};

template <>
struct Codec<EventList> {
  static bool load(const Json& j, EventList& v, LoadContext& c);
  static Json save(const EventList&);
};

}  // namespace engine
