// The JSON side of reflection: what Fields::field and Fields::op store, and the codec of
// each field type. Included by the .cpp files that hold reflect bodies or read JSON.
#pragma once

#include "engine/core/reflect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <tuple>

namespace engine {

// The stored closures know T, C and V, while FieldInfo sees only void*, so one table type serves
// every class. The pointer handed to them is read back as T*, not as C*, so a caller must pass the
// address of the T itself even when the member is inherited from C.
template <class T>
template <class C, class V>
requires std::is_base_of_v<C, T> Fields<T>
&Fields<T>::field(std::string name, V C::*member, FieldFlag flag) {
  FieldInfo fi;
  fi.name = std::move(name);
  fi.required = flag == Required;
  fi.load = [member](void* o, const Json& j, LoadContext& c) {
    return Codec<V>::load(j, static_cast<T*>(o)->*member, c);
  };
  fi.save = [member](const void* o) { return Codec<V>::save(static_cast<const T*>(o)->*member); };
  // Any type that converts to bool gets this test, numbers included, where 0 reads as unset.
  // Strings, lists and glm vectors do not convert and leave it empty, so check `unset` before
  // calling it.
  if constexpr (requires(const V& v) { static_cast<bool>(v); })
    fi.unset = [member](const void* o) { return !static_cast<bool>(static_cast<const T*>(o)->*member); };
  info_.fields.push_back(std::move(fi));
  return *this;
}

// Binding and calling are separate steps: `bind` reads the JSON argument once and reports a bad
// one then, and the BoundOp it returns can be called many times without touching JSON. With no
// parameters the JSON argument is ignored.
template <class T>
template <class C, class R, class... A>
requires std::is_base_of_v<C, T> &&
    (sizeof...(A) <= 1) Fields<T>& Fields<T>::op(std::string name, R (C::*method)(A...)) {
  OpInfo oi;
  oi.name = std::move(name);
  oi.arity = sizeof...(A);
  if constexpr (sizeof...(A) == 0) {
    oi.bind = [method](const Json&, LoadContext&) -> std::optional<BoundOp> {
      return BoundOp([method](void* o) { (static_cast<T*>(o)->*method)(); });
    };
  } else {
    using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
    oi.bind = [method](const Json& j, LoadContext& c) -> std::optional<BoundOp> {
      // Shared because std::function must be copyable: all copies of the BoundOp pass this one
      // object. Its address also stays put, so a Ref argument resolved later is filled in here,
      // provided a copy of the BoundOp still lives.
      auto arg = std::make_shared<Arg>();
      if (!Codec<Arg>::load(j, *arg, c)) return std::nullopt;
      return BoundOp([method, arg](void* o) { (static_cast<T*>(o)->*method)(*arg); });
    };
  }
  info_.ops.push_back(std::move(oi));
  return *this;
}

// ---- codecs -------------------------------------------------------------

namespace codec {
bool expect(bool ok, LoadContext& c, const char* what, const Json& j);
}

template <>
struct Codec<bool> {
  static bool load(const Json& j, bool& v, LoadContext& c) {
    if (!codec::expect(j.is_boolean(), c, "true or false", j)) return false;
    v = j.get<bool>();
    return true;
  }
  static Json save(bool v) { return v; }
};

// Only JSON integers pass: 3.0 is stored as a floating-point number and is refused.
template <class V>
struct Codec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static bool load(const Json& j, V& v, LoadContext& c) {
    if (!codec::expect(j.is_number_integer(), c, "a whole number", j)) return false;
    const auto wide = j.get<long long>();
    // The lower bound is compared signed and the upper one unsigned, since the maximum of a 64-bit
    // unsigned V would turn into -1 as a long long. A negative value skips the upper test, where
    // its cast would look huge. For an 8-bit unsigned V, 300 fails the upper test and -1 the
    // lower.
    if (!codec::expect(wide >= static_cast<long long>(std::numeric_limits<V>::min()) &&
                           (wide < 0 || static_cast<unsigned long long>(wide) <=
                                            static_cast<unsigned long long>(std::numeric_limits<V>::max())),
                       c, "a whole number in range", j))
      return false;
    v = static_cast<V>(wide);
    return true;
  }
  static Json save(V v) { return v; }
};

// After the whole-number codec, which it reads with.
template <class T>
template <class C, class V>
requires std::is_base_of_v<C, T> && std::is_integral_v<V> Fields<T>
&Fields<T>::field(std::string name, V C::*member, Within<V> range) {
  // The two-argument call picks the FieldFlag overload, which appends an optional field with the
  // usual save and unset. The entry is then the last one, and only its load is replaced.
  field(std::move(name), member);
  info_.fields.back().load = [member, range](void* o, const Json& j, LoadContext& c) {
    // Read wide, so a value past the type's own limits is told the field's range too.
    long long v = 0;
    if (!Codec<long long>::load(j, v, c)) return false;
    const std::string what = "a whole number from " + std::to_string(range.least) + " to " + std::to_string(range.most);
    if (!codec::expect(v >= range.least && v <= range.most, c, what.c_str(), j)) return false;
    static_cast<T*>(o)->*member = static_cast<V>(v);
    return true;
  };
  return *this;
}

// Whole numbers are accepted too, so 2 and 2.0 both load.
template <class V>
struct Codec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static bool load(const Json& j, V& v, LoadContext& c) {
    if (!codec::expect(j.is_number(), c, "a number", j)) return false;
    v = j.get<V>();
    return true;
  }
  // JSON has no NaN or infinity, so either is written as null.
  static Json save(V v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }
};

template <>
struct Codec<std::string> {
  static bool load(const Json& j, std::string& v, LoadContext& c) {
    if (!codec::expect(j.is_string(), c, "a string", j)) return false;
    v = j.get<std::string>();
    return true;
  }
  static Json save(const std::string& v) { return v; }
};

// Enumerations load from their number or, when the type lists names with
// `enumNames(E{})`, from the name.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  enumNames(e);
};

// A name's position in `enumNames` is its value: the third name loads as 2. The list must
// therefore follow the enumerators from 0 without gaps, or names and values drift apart.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool load(const Json& j, E& v, LoadContext& c) {
    if constexpr (NamedEnum<E>) {
      if (j.is_string()) {
        const auto names = enumNames(E{});
        for (std::size_t i = 0; i < names.size(); ++i)
          if (names[i] == j.get<std::string>()) {
            v = static_cast<E>(i);
            return true;
          }
        c.error("unknown value " + j.dump());
        return false;
      }
    }
    if (!codec::expect(j.is_number_integer(), c, "an enumeration value", j)) return false;
    v = static_cast<E>(j.get<int>());
    return true;
  }
  static Json save(E v) {
    if constexpr (NamedEnum<E>) {
      const auto names = enumNames(E{});
      // A negative value becomes a huge index here, so it fails the bounds test and is saved as
      // its number, like any value past the last name.
      const auto i = static_cast<std::size_t>(v);
      if (i < names.size()) return std::string(names[i]);
    }
    return static_cast<int>(v);
  }
};

// Writes N consecutive floats from `out`, relying on the glm components lying next to each other
// from x on. Elements are stored as they are read: [1, "a", 3] sets x to 1, then fails and leaves
// y and z as they were.
template <int N>
bool loadFloats(const Json& j, float* out, LoadContext& c) {
  if (!codec::expect(j.is_array() && j.size() == N, c, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a]", j))
    return false;
  for (int i = 0; i < N; ++i) {
    if (!codec::expect(j[i].is_number(), c, "numbers", j)) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

template <>
struct Codec<glm::vec2> {
  static bool load(const Json& j, glm::vec2& v, LoadContext& c) { return loadFloats<2>(j, &v.x, c); }
  static Json save(glm::vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<glm::vec3> {
  static bool load(const Json& j, glm::vec3& v, LoadContext& c) { return loadFloats<3>(j, &v.x, c); }
  static Json save(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
// A colour's channels go in order: r to x, g to y, b to z and a to w.
template <>
struct Codec<glm::vec4> {
  static bool load(const Json& j, glm::vec4& v, LoadContext& c) { return loadFloats<4>(j, &v.x, c); }
  static Json save(glm::vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <class V>
struct Codec<std::vector<V>> {
  static bool load(const Json& j, std::vector<V>& v, LoadContext& c) {
    if (!codec::expect(j.is_array(), c, "a list", j)) return false;
    v.clear();
    // Reserving is required, not just faster: a Ref element's deferred fixup keeps a reference to
    // its slot, and growing the vector would move the slots. For the same reason the list must not
    // be resized or reloaded before references resolve.
    v.reserve(j.size());
    bool ok = true;
    for (const auto& item : j) {
      v.emplace_back();
      // The load stands before `&& ok` so that later items are still read, and their errors
      // reported, after one has failed. A failed item keeps its slot, so the others keep their
      // indexes.
      ok = Codec<V>::load(item, v.back(), c) && ok;
    }
    return ok;
  }
  static Json save(const std::vector<V>& v) {
    Json out = Json::array();
    for (const auto& item : v) out.push_back(Codec<V>::save(item));
    return out;
  }
};

// Plain records: a JSON object of their reflected fields.
template <class V>
struct Codec<V, std::enable_if_t<Reflected<V> && !std::is_base_of_v<Component, V> && !std::is_base_of_v<Asset, V>>> {
  static bool load(const Json& j, V& v, LoadContext& c) {
    if (!codec::expect(j.is_object(), c, "an object", j)) return false;
    // The nested load may move the location to its own fields. Putting it back lets later messages
    // name the enclosing field again.
    const Location outer = c.at;
    const bool ok = loadFields(typeInfoOf<V>(), &v, j, c);
    c.at = outer;
    return ok;
  }
  static Json save(const V& v) { return saveFields(typeInfoOf<V>(), &v); }
};

// References by id: resolved once every object of the file exists.
Object* resolveObjectId(const std::string& id, LoadContext& c);
Component* resolveComponentId(const std::string& id, LoadContext& c, const std::function<Component*(Object&)>& pick,
                              const std::function<bool(Component&)>& fits);
std::shared_ptr<Object> sharedOf(Object& o);
std::shared_ptr<Component> sharedOf(Component& c);
Component* firstComponentWhere(Object& o, const std::function<bool(Component&)>& fits);
Json assetPathJson(const Asset* asset);

// A true result means only that the value was null or a string. Whether the id leads to anything
// is known when the fixup runs, and until then the reference is empty.
template <class T>
struct Codec<Ref<T>> {
  static bool load(const Json& j, Ref<T>& v, LoadContext& c) {
    // Emptied first, so null or a value of the wrong kind clears an earlier reference instead of
    // keeping it.
    v.reset();
    if (j.is_null()) return true;
    if (!codec::expect(j.is_string(), c, "an id string or null", j)) return false;
    // The id is copied because the JSON may be gone by the time this runs, but `v` is held by
    // reference: the Ref must stay alive at the same address until then.
    c.defer([&v, id = j.get<std::string>()](LoadContext& cc) {
      if constexpr (std::is_same_v<T, Object>) {
        if (Object* o = resolveObjectId(id, cc)) v = Ref<Object>(sharedOf(*o));
      } else {
        // These callbacks carry the type test into the resolver, which is not a template: `fits`
        // checks a component itself, and `pick` searches an object with the same test. The static
        // cast below relies on the result having passed it.
        const auto fits = [](Component& x) { return dynamic_cast<T*>(&x) != nullptr; };
        Component* found = resolveComponentId(
            id, cc, [&](Object& o) { return firstComponentWhere(o, fits); }, fits);
        if (found) v = Ref<T>(std::static_pointer_cast<T>(sharedOf(*found)));
      }
    });
    return true;
  }
  static Json save(const Ref<T>&) { return nullptr; }  // ids belong to the file, not the live object
};

// Assets by resource path, one instance per path.
template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static bool load(const Json& j, std::shared_ptr<T>& v, LoadContext& c) {
    v.reset();
    if (j.is_null()) return true;
    if (!codec::expect(j.is_string(), c, "a resource path or null", j)) return false;
    auto any = c.loadAsset(j.get<std::string>());
    if (!any) return false;
    // The loader returns a plain Asset, so a path may lead to another kind than the field holds.
    // The cast then gives null, which is reported and leaves the field empty.
    v = std::dynamic_pointer_cast<T>(any);
    if (!v) c.error("asset '" + j.get<std::string>() + "' is not a " + typeInfoOf<T>().name);
    return v != nullptr;
  }
  static Json save(const std::shared_ptr<T>& v) { return assetPathJson(v.get()); }
};

}  // namespace engine
