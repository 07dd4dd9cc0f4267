// The world: every loaded scene object, the frame loop in its fixed order, scene loading,
// the clock, input and the engine services.
#pragma once

#include "engine/core/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/service.h"
#include "engine/core/service_order.h"
#include "engine/input/input.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Prefab;

class World {
 public:
  explicit World(std::filesystem::path assetsRoot = defaultAssetsRoot());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the running frame loop belongs to; set by the newest World.
  static World* current();
  // current(), or std::logic_error when no world is there.
  static World& requiredCurrent();
  static std::filesystem::path defaultAssetsRoot();

  Clock& clock() { return clock_; }
  InputState& input() { return input_; }
  void setInputSource(InputSource* source) { inputSource_ = source; }
  Screen& screen() { return screen_; }
  AssetStore& assets() { return assets_; }

  // ---- objects ----
  Object& createObject(std::string name, Object* parent = nullptr);
  void destroy(Object& object);
  void destroy(Component& component);
  // The object (a root, or the root of its tree) survives scene changes.
  void makePersistent(Object& object);
  // A copy of the template under `parent`. The variants place it (world position, and rotation
  // or the template's own) before any of its creation hooks run, so they see the final pose.
  Object* instantiate(const Prefab& prefab, Object* parent = nullptr);
  Object* instantiate(const Prefab& prefab, glm::vec3 position, Object* parent = nullptr);
  Object* instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);

  template <class T>
  T* findFirst() const {
    for (Component* c : componentsOfType<T>())
      if (c->alive() && c->object().activeInHierarchy()) return componentAs<T>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (Component* c : componentsOfType<T>())
      if (c->alive() && c->object().activeInHierarchy()) out.push_back(componentAs<T>(c));
    return out;
  }
  Object* findObject(std::string_view name) const;
  std::size_t liveObjectCount() const;
  std::size_t liveComponentCount() const;

  // ---- scenes ----
  // Replaces every open scene (persistent objects stay). Returns false, with an
  // error line, when the scene cannot be found or read. Called inside a frame it
  // takes effect at the frame's end, so no hook is destroyed while it runs.
  // A scene the running game asks for (inside a frame or a scene's creation hooks) is
  // named by content and must be a resource path; the host's own request may name any file.
  bool loadScene(const std::string& pathOrName);
  // The same, at the end of the current frame.
  void requestSceneLoad(const std::string& pathOrName);
  bool sceneLoadPending() const { return pendingScene_.has_value(); }
  const std::string& activeSceneName() const { return activeScene_.name; }
  const std::string& activeScenePath() const { return activeScene_.path; }
  int activeSceneId() const { return activeScene_.id; }
  std::optional<std::string> resolveScenePath(const std::string& pathOrName) const;

  // ---- frame loop ----
  void step(float dt);
  void quit();  // app quit hooks, then everything is destroyed
  void pause(bool paused);

  // Made on first use, and placed in every stage by ServiceOrder, not by when it was made.
  template <class S>
  S& service() {
    std::unique_ptr<Service>& slot = services_[serviceRank<S>()];
    if (!slot) slot = std::make_unique<S>();
    return static_cast<S&>(*slot);
  }
  // The world's own copy of a plain state that takes no turn in the frame (a switch the game
  // reads), made on first use; services, which do take turns, are in ServiceOrder instead.
  template <class S>
  S& state() {
    std::shared_ptr<void>& slot = states_[std::type_index(typeid(S))];
    if (!slot) slot = std::make_shared<S>();
    return *static_cast<S*>(slot.get());
  }

  // state<S>() of the current world, for the names that must stay free functions or statics
  // (the SDK stand-ins, the game's single instances). Throws std::logic_error with no world.
  template <class S>
  static S& currentState() {
    return requiredCurrent().state<S>();
  }

  // Runs f for c, logging instead of letting a failure escape the frame loop.
  static void guarded(Component& c, const std::function<void()>& f);

  // ---- used by objects, components and the loader ----
  void componentAttached(Component& c);
  void activationChanged(Object& o, bool wasActive);
  void enabledChanged(Component& c);
  void startRoutine(Component& owner, Routine routine);
  void stopRoutines(Component& owner);
  std::uint64_t schedulerPass() const { return pass_; }
  // While a batch is open, added components wait for the batch's end for their
  // creation hooks, so a whole scene is created before any hook runs.
  void beginBatch() { ++batchDepth_; }
  void endBatch();
  // Counts changes to what the scene holds and how: components attached or destroyed,
  // objects (de)activated or reparented, components enabled or disabled. What is derived from
  // the hierarchy and kept between frames (the UI's layout) is derived again when it moves on.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void structureChanged() { ++structureVersion_; }

 private:
  struct Scene {
    int id = 0;
    std::string name;
    std::string path;
  };
  struct Running {
    std::weak_ptr<Component> owner;
    Routine::Handle handle;
    bool cancelled = false;
  };

  bool refusesScenePath(const std::string& pathOrName) const;
  Object* instantiatePlaced(const Prefab& prefab, Object* parent, const std::function<void(Transform&)>& place);
  void awaken(Component& c);
  void enableHooks(Component& c);
  void disableHooks(Component& c);
  void destroyHooks(Component& c);
  void runEndings(Component& c, Until until);
  void runStarts();
  void resumeRoutines(bool endOfFrame);
  void finishRoutine(Running& r);
  void flushDestroyed();
  void destroyTree(Object& o);
  // Which components a hook reaches: those started (frame hooks), or every enabled one.
  enum class Reach { Started, Enabled };
  template <class Hook>
  void forEachActive(Hook hook, Reach reach = Reach::Started);
  // The same over the components whose type overrides a frame hook.
  template <class Hook>
  void forEachHooked(FrameHook frameHook, Hook hook);
  template <class List, class Hook>
  void forEachIn(const List& list, Hook hook, Reach reach);

  // Every component that is a T, in attach order (destroyed ones until the frame's end). A
  // type's list is built by one scan when it is first asked for, then kept up to date as
  // components are attached and flushed: the game looks its collaborators up often, and a
  // scan with dynamic_cast each time showed in the profile.
  template <class T>
  const std::vector<Component*>& componentsOfType() const {
    const int lookup = lookupTypeOf<T>();
    if (static_cast<std::size_t>(lookup) < byType_.size() && byType_[lookup].isA) return byType_[lookup].members;
    return indexType(lookup, [](Component& c) { return c.as<T>() != nullptr; });
  }
  using TypeTest = bool (*)(Component&);
  const std::vector<Component*>& indexType(int lookup, TypeTest isA) const;
  struct TypeList {
    TypeTest isA = nullptr;  // null: not asked for yet
    std::vector<Component*> members;
  };
  mutable std::vector<TypeList> byType_;  // by look-up type

  Clock clock_;
  InputState input_;
  InputSource* inputSource_ = nullptr;
  Screen screen_;
  AssetStore assets_;
  double fixedAccumulator_ = 0.0;

  std::vector<std::shared_ptr<Object>> objects_;
  std::vector<std::shared_ptr<Component>> components_;  // creation order
  // For each frame hook, in creation order, the components whose type overrides it.
  std::vector<Component*> hooked_[kFrameHooks];
  std::vector<Component*> pendingAwake_;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  bool hasDestroyed_ = false;
  int batchDepth_ = 0;
  std::uint64_t structureVersion_ = 0;

  std::vector<std::unique_ptr<Running>> routines_;
  Running* runningRoutine_ = nullptr;
  std::uint64_t pass_ = 0;

  Scene activeScene_;
  int nextSceneId_ = 1;
  std::optional<std::string> pendingScene_;
  bool stepping_ = false;

  template <class Stage>
  void eachService(Stage stage);

  std::array<std::unique_ptr<Service>, ServiceOrder::size> services_;  // by rank; null until used
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
  World* previous_ = nullptr;
};

}  // namespace engine
