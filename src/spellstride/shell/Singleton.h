// The generic base of the persistent single-instance services: finds or creates the one
// instance of T on first use and keeps one it created alive across scene changes. What it
// remembers belongs to the current world, so every world starts afresh.
#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <mutex>
#include <string>

template <class T>
class Singleton : public engine::Component {
 public:
  static T* instance() {
    const std::string& typeName = engine::typeInfoOf<T>().name;
    if (applicationIsQuitting()) {
      engine::log::warning("[Singleton] Instance '" + typeName +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (T* live = stored().get()) return live;

    engine::World& world = engine::World::requiredCurrent();
    T* found = world.findFirst<T>();
    stored() = found ? found->template ref<T>() : engine::Ref<T>();
    if (world.findAll<T>().size() > 1) {
      engine::log::error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
          "scene might fix it.");
      return found;
    }
    if (!found) {
      engine::Object& holder = world.createObject("(singleton) " + typeName);
      T& created = holder.addComponent<T>();
      stored() = created.template ref<T>();
      world.makePersistent(holder);
      engine::log::info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" + holder.describe() +
                        "' was created with makePersistent.");
      return &created;
    }
    engine::log::info("[Singleton] Using instance already created: " + found->object().name);
    return found;
  }

  // instance() for callers that cannot go on without it: rather than hand out a null
  // after the type's instance was destroyed, it throws engine::MissingReference, which
  // the frame loop logs before abandoning the caller's hook.
  static T& required() {
    if (T* found = instance()) return *found;
    throw engine::MissingReference("no " + engine::typeInfoOf<T>().name + " instance is left to use");
  }

  // Any destruction of an instance counts as the app ending for this type.
  void onDestroy() override { world().template state<Slot>().quitting = true; }

 protected:
  static bool& applicationIsQuitting() { return slot().quitting; }

 private:
  // What one world remembers of T: a new world starts with none found and none destroyed.
  struct Slot {
    std::recursive_mutex mutex;
    engine::Ref<T> instanceRef;
    bool quitting = false;
  };
  static Slot& slot() { return engine::World::currentState<Slot>(); }
  static engine::Ref<T>& stored() { return slot().instanceRef; }
  static std::recursive_mutex& lock() { return slot().mutex; }
};
