// Which component types a component's exact type is: asked once per pair of types with
// dynamic_cast, then remembered, so look-ups by type cost a byte compare per component.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// A type that components are looked up by, numbered on first use.
int nextLookupType();
template <class T>
int lookupTypeOf() {
  static const int id = nextLookupType();
  return id;
}

// c as a T, once it is known to be one: a plain cast for component types, a cross cast for
// interfaces that are no component.
template <class T>
T* componentAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

// One exact dynamic type of component. Like the rest of the engine, single-threaded.
class ComponentKind {
 public:
  // The kind of c's exact dynamic type, the same record for every component of that type.
  static ComponentKind& of(const Component& c);

  // Whether c, of this kind, is a T.
  template <class T>
  bool is(Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;  // every component is one
    } else {
      const int lookup = lookupTypeOf<T>();
      if (static_cast<std::size_t>(lookup) >= answers_.size()) answers_.resize(lookup + 1, Answer::Unknown);
      Answer& answer = answers_[lookup];
      if (answer == Answer::Unknown) answer = dynamic_cast<T*>(&c) ? Answer::Yes : Answer::No;
      return answer == Answer::Yes;
    }
  }

 private:
  enum class Answer : std::uint8_t { Unknown, Yes, No };
  std::vector<Answer> answers_;  // by look-up type
};

}  // namespace engine
