// One declaration per type lists its fields and callable operations; the same table loads
// authored JSON, saves it back and calls operations by name (buttons, animation events).
//
//   // Enemy.h
//   static void reflect(engine::Fields<Enemy>& f);
//
//   // Enemy.cpp, which includes engine/core/reflect_json.h
//   void Enemy::reflect(engine::Fields<Enemy>& f) {
//     f.field("DistanceToAttack", &Enemy::DistanceToAttack);
//     f.field("animator", &Enemy::animator, engine::Required);
//     f.field("Hits", &Enemy::Hits, engine::Within<int>{0, 10});
//     f.op("CastMeleeAttack", &Enemy::CastMeleeAttack);
//   }
//
// Headers only declare reflect: the JSON library and the codecs (reflect_json.h) then cost
// only the .cpp files that read or write JSON.
#pragma once

#include "engine/core/handle.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;

class Object;
class Component;
class Asset;

// Where in a file a value is, for messages that lead a designer straight to it.
struct Location {
  std::string file, object, component, field;
  // The id prefix of the prefab instance being read: its own ids are found before the file's.
  std::string scope;
  std::string describe() const;
};

struct IdTable {
  std::unordered_map<std::string, Object*> objects;
  std::unordered_map<std::string, Component*> components;
};

class LoadContext {
 public:
  using Fixup = std::function<void(LoadContext&)>;

  Location at;
  const IdTable* ids = nullptr;  // set while references resolve
  int errors = 0;

  void error(std::string_view message);
  void warning(std::string_view message);
  // Runs the fixup once every object of the file exists (at once when they already do).
  void defer(Fixup fixup);
  void resolveDeferred(const IdTable& ids);
  std::shared_ptr<Asset> loadAsset(const std::string& path);
  // The id as the table knows it: scoped to the current prefab instance when it is one of its own.
  std::string localId(const std::string& id) const;

  std::function<std::shared_ptr<Asset>(const std::string&, LoadContext&)> assetLoader;

 private:
  std::vector<std::pair<Location, Fixup>> pending_;
};

struct TypeInfo;

template <class V, class Enable = void>
struct Codec;

template <class T>
concept Reflected = requires(T* t) {
  T::reflect;
};

using BoundOp = std::function<void(void*)>;

struct FieldInfo {
  std::string name;
  bool required = false;
  std::function<bool(void*, const Json&, LoadContext&)> load;
  std::function<Json(const void*)> save;
  std::function<bool(const void*)> unset;  // only for references
};

struct OpInfo {
  std::string name;
  int arity = 0;
  std::function<std::optional<BoundOp>(const Json& arg, LoadContext&)> bind;
};

struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

enum FieldFlag { Optional = 0, Required = 1 };

// The values a whole-number field may take, both ends included: a value outside them is
// refused like a value of the wrong kind, and the field keeps what it held.
template <class V>
struct Within {
  V least;
  V most;
};

std::string demangle(const char* mangled);

template <class T>
class Fields {
 public:
  explicit Fields(TypeInfo& info) : info_(info) {}

  // Defined in reflect_json.h: only the .cpp files that hold reflect bodies pay for the codecs.
  template <class C, class V>
  requires std::is_base_of_v<C, T> Fields& field(std::string name, V C::*member, FieldFlag flag = Optional);
  template <class C, class V>
  requires std::is_base_of_v<C, T> && std::is_integral_v<V> Fields& field(std::string name, V C::*member,
                                                                          Within<V> range);

  template <class C, class R, class... A>
  requires std::is_base_of_v<C, T> &&(sizeof...(A) <= 1) Fields& op(std::string name, R (C::*method)(A...));

 private:
  TypeInfo& info_;
};

// The table of T, built on first use from T::reflect (empty for types without one).
template <class T>
TypeInfo& typeInfoOf() {
  static TypeInfo info = [] {
    TypeInfo t;
    t.name = demangle(typeid(T).name());
    if constexpr (Reflected<T>) {
      Fields<T> f(t);
      T::reflect(f);
    }
    return t;
  }();
  return info;
}

// Loads every key of `fields` into obj; unknown keys and bad values are errors, the rest still load.
bool loadFields(const TypeInfo& type, void* obj, const Json& fields, LoadContext& ctx);
Json saveFields(const TypeInfo& type, const void* obj);
// Warns about required references that are still empty after resolution.
void warnUnsetRequired(const TypeInfo& type, const void* obj, LoadContext& ctx);

}  // namespace engine
