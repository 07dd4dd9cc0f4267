// The frame loop, object lifetimes, scene loading and the sequence scheduler.
#include "engine/core/world.h"

#include "engine/core/assets_root.h"
#include "engine/core/json_text.h"
#include "engine/core/scene_builder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

// Runs a world frame by frame: step() samples input, runs fixed steps, updates, routines and
// services, then frees what was destroyed and loads a requested scene. Destroying runs the hooks
// and marks the object; flushDestroyed() later unlinks and releases it, so the raw pointers in the
// lists hold until then. Scenes and prefabs are built in a batch, which keeps creation hooks back
// until endBatch(). Worlds nest: each constructor remembers the current world and its destructor
// restores it, so they must be destroyed in reverse order.
World* currentWorld = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

World::World(std::filesystem::path assetsRoot) : assets_(std::move(assetsRoot)), previous_(currentWorld) {
  currentWorld = this;
  activeScene_ = {nextSceneId_++, "Untitled", ""};
}

World::~World() {
  // The hooks that quit() runs may still ask for the current world, so the previous one is
  // restored only afterwards.
  quit();
  currentWorld = previous_;
}

World* World::current() { return currentWorld; }

World& World::requiredCurrent() {
  if (!currentWorld) throw std::logic_error("no world is running to hold this state");
  return *currentWorld;
}

// By index: a stage may bring a later service into use, which then takes its turn at once.
template <class Stage>
void World::eachService(Stage stage) {
  for (std::size_t i = 0; i < services_.size(); ++i)
    if (services_[i]) stage(*services_[i]);
}

std::filesystem::path World::defaultAssetsRoot() {
  return chooseAssetsRoot(runningExecutable(), SPELLSTRIDE_DEFAULT_ASSETS_DIR);
}

// Records when a routine went to sleep, for resumeRoutines() to compare with the clock and pass
// count. With no current world only the kind of wait is stored.
void markSuspended(Routine::promise_type& promise, WaitKind kind, double seconds) {
  promise.wait = kind;
  if (!currentWorld) return;
  promise.frame = currentWorld->clock().frameCount;
  promise.pass = currentWorld->schedulerPass();
  promise.until = currentWorld->clock().time + seconds;
}

// Every component hook runs through here: an exception is logged with the component's type and
// object, and the remaining hooks still run.
void World::guarded(Component& c, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::error(c.typeName() + " on '" + c.object().name + "': " + e.what());
  } catch (...) {
    log::error(c.typeName() + " on '" + c.object().name + "': failed");
  }
}

// ---- objects ------------------------------------------------------------

Object& World::createObject(std::string name, Object* parent) {
  auto object = std::make_shared<Object>(*this, std::move(name));
  // A child takes its parent's scene, so one created under a persistent object carries the same
  // -1.
  object->sceneId_ = parent ? parent->sceneId_ : activeScene_.id;
  if (parent) object->transform().setParent(&parent->transform(), false);
  objects_.push_back(object);
  return *object;
}

// Marks the whole tree from its root, because loadScene() decides root by root what goes, and a
// root takes its children with it.
void World::makePersistent(Object& object) {
  Object* root = &object;
  while (root->parent()) root = root->parent();
  root->visit(true, [](Object& o) {
    o.sceneId_ = -1;
    return true;
  });
}

void World::componentAttached(Component& c) {
  structureChanged();
  components_.push_back(c.shared_from_this());
  // Each hook list holds just the components whose type has that hook, so a frame pass need not
  // visit the others.
  for (int hook = 0; hook < kFrameHooks; ++hook)
    if (c.frameHooks_ & frameHookBit(static_cast<FrameHook>(hook))) hooked_[hook].push_back(&c);
  // A list without a test has not been asked for yet; indexType() fills it on first use.
  for (TypeList& list : byType_)
    if (list.isA && list.isA(c)) list.members.push_back(&c);
  if (batchDepth_ > 0) {
    // The fields are not loaded yet, so onAwake() and onEnable() wait for endBatch().
    pendingAwake_.push_back(&c);
    return;
  }
  // Under an inactive object no hook runs now; activationChanged() wakes the component when the
  // object becomes active.
  if (!c.object().activeInHierarchy()) return;
  awaken(c);
  enableHooks(c);
}

void World::endBatch() {
  // Batches nest, and only the outermost end runs the hooks.
  if (--batchDepth_ > 0) return;
  structureChanged();  // the batch's fields were loaded after their components were attached
  // Taken out first, since a hook may start a batch of its own and fill pendingAwake_ again during
  // the loop.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  // Creation hooks of the whole batch run before anything else sees it.
  for (Component* c : pending) {
    // An earlier hook in this loop may have destroyed or deactivated this one.
    if (!c->alive() || !c->object().activeInHierarchy()) continue;
    awaken(*c);
    enableHooks(*c);
  }
}

void World::awaken(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  c.awoken_ = true;
  guarded(c, [&] { c.onAwake(); });
}

void World::enableHooks(Component& c) {
  if (c.enableCalled_ || !c.enabled_ || c.destroyed_ || !c.object().activeInHierarchy()) return;
  // Set before the hook, so a nested call does not enable twice; disableHooks() runs only for a
  // component that has it set.
  c.enableCalled_ = true;
  guarded(c, [&] { c.onEnable(); });
  // A component disabled and enabled again before its start is queued twice; runStarts() skips the
  // second entry by started_.
  if (!c.started_) pendingStart_.push_back(c.weak_from_this());
}

void World::disableHooks(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  guarded(c, [&] { c.onDisable(); });
  runEndings(c, Until::Disable);
}

// Order matters: onDisable() and the end of the routines come while the component still counts as
// alive, onDestroy() after it is marked. A component that never awoke gets no onDestroy().
void World::destroyHooks(Component& c) {
  if (c.destroyed_) return;
  disableHooks(c);
  stopRoutines(c);
  c.destroyed_ = true;
  if (c.awoken_) guarded(c, [&] { c.onDestroy(); });
  runEndings(c, Until::Destroy);
}

void World::runEndings(Component& c, Until until) {
  // By index, so the loop stays valid whatever an ending does when it runs.
  for (std::size_t i = 0; i < c.endings_.size(); ++i)
    if (c.endings_[i]->until_ == until) c.endings_[i]->end();
}

void World::enabledChanged(Component& c) {
  if (!c.awoken_ || !c.object().activeInHierarchy()) return;
  if (c.enabled_)
    enableHooks(c);
  else
    disableHooks(c);
}

void World::activationChanged(Object& o, bool wasActive) {
  const bool now = o.activeInHierarchy();
  // Inside a batch the change needs no hooks, as endBatch() looks at the final active state.
  if (now == wasActive || batchDepth_ > 0) return;
  std::function<void(Object&)> propagate = [&](Object& target) {
    // Loops over copies, since a hook may add components or move children while the walk goes on.
    for (const auto& c : std::vector(target.components_)) {
      if (now) {
        awaken(*c);
        enableHooks(*c);
      } else {
        disableHooks(*c);
        stopRoutines(*c);
      }
    }
    // A child switched off itself was inactive before and stays so; its whole branch is left out.
    for (Transform* child : std::vector(target.transform().children()))
      if (child->object().activeSelf() && child->object().alive()) propagate(child->object());
  };
  propagate(o);
}

// The object's own component hooks run first, then its children's, and the services hear of it
// last. The mark is set before any hook, so destroying the same object again from a hook does
// nothing.
void World::destroyTree(Object& o) {
  if (o.destroyed_) return;
  o.destroyed_ = true;
  hasDestroyed_ = true;
  structureChanged();
  for (const auto& c : std::vector(o.components_)) destroyHooks(*c);
  for (Transform* child : std::vector(o.transform().children())) destroyTree(child->object());
  eachService([&](Service& s) { s.objectDestroyed(*this, o); });
}

void World::destroy(Object& object) { destroyTree(object); }

void World::destroy(Component& component) {
  destroyHooks(component);
  hasDestroyed_ = true;
  structureChanged();
}

void World::flushDestroyed() {
  if (!hasDestroyed_) return;
  hasDestroyed_ = false;
  for (auto& o : objects_) {
    if (o->alive()) {
      std::erase_if(o->components_, [](const auto& c) { return !c->alive(); });
      continue;
    }
    // Unlink before release, so no transform is left pointing at freed memory.
    for (Transform* child : std::vector(o->transform().children())) child->setParent(nullptr, false);
    o->transform().setParent(nullptr, false);
  }
  // Frees the objects, unless someone else still shares them; components_ holds its own share of
  // the components until the end.
  std::erase_if(objects_, [](const auto& o) { return !o->alive(); });
  // The lists first: erasing from components_ may free the last of a component.
  for (TypeList& list : byType_) std::erase_if(list.members, [](const Component* c) { return !c->alive(); });
  for (auto& list : hooked_) std::erase_if(list, [](const Component* c) { return !c->alive(); });
  std::erase_if(components_, [](const auto& c) { return !c->alive(); });
}

// Builds the list for a type by scanning all components, and keeps the test so componentAttached()
// can extend it. Call it once per lookup number: a second call would add the same members again.
const std::vector<Component*>& World::indexType(int lookup, TypeTest isA) const {
  if (static_cast<std::size_t>(lookup) >= byType_.size()) byType_.resize(lookup + 1);
  TypeList& list = byType_[lookup];
  list.isA = isA;
  for (const auto& c : components_)
    if (c->alive() && isA(*c)) list.members.push_back(c.get());
  return list.members;
}

// Returns the earliest created match among living, active objects, or null.
Object* World::findObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->alive() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

std::size_t World::liveObjectCount() const {
  return static_cast<std::size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->alive(); }));
}

std::size_t World::liveComponentCount() const {
  return static_cast<std::size_t>(
      std::count_if(components_.begin(), components_.end(), [](const auto& c) { return c->alive(); }));
}

Object* World::instantiate(const Prefab& prefab, Object* parent) {
  return instantiatePlaced(prefab, parent, [](Transform&) {});
}

Object* World::instantiate(const Prefab& prefab, glm::vec3 position, Object* parent) {
  return instantiatePlaced(prefab, parent, [&](Transform& t) { t.setPosition(position); });
}

Object* World::instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation, Object* parent) {
  return instantiatePlaced(prefab, parent, [&](Transform& t) {
    t.setPosition(position);
    t.setRotation(rotation);
  });
}

// Placed inside the batch, before the creation hooks that the batch's end runs.
Object* World::instantiatePlaced(const Prefab& prefab, Object* parent, const std::function<void(Transform&)>& place) {
  beginBatch();
  SceneBuilder builder(*this, prefab.path());
  Object* root = builder.build(*prefab.object, parent);
  if (root) place(root->transform());
  // References are resolved before endBatch(), so onAwake() already sees them filled.
  builder.finish();
  // Reached for a null root too, so the batch depth returns to what it was.
  endBatch();
  return root;
}

// ---- scenes -------------------------------------------------------------

std::optional<std::string> World::resolveScenePath(const std::string& pathOrName) const {
  namespace fs = std::filesystem;
  if (pathOrName.empty()) return std::nullopt;
  fs::path asGiven(pathOrName);
  // "Level1" becomes "Level1.json", and "Level1.old" becomes "Level1.old.json".
  if (asGiven.extension() != ".json") asGiven += ".json";
  if (fs::is_regular_file(assets_.root() / asGiven)) return asGiven.generic_string();
  // A bare name: the scene of that name anywhere under Scenes/.
  const fs::path scenes = assets_.root() / "Scenes";
  // With an error code, a missing Scenes folder ends the search instead of throwing.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(scenes, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().stem() == pathOrName)
      return fs::relative(it->path(), assets_.root()).generic_string();
  return std::nullopt;
}

// True, with an error line, when the running game asks for a scene outside the assets folder.
bool World::refusesScenePath(const std::string& pathOrName) const {
  // Outside a frame and a scene's creation hooks only the host asks, for the command line.
  if (!stepping_ && batchDepth_ == 0) return false;
  if (AssetStore::isResourcePath(pathOrName)) return false;
  log::contentError("SCENE: " + quoteJson(pathOrName) + ": a scene the game asks for must be inside " +
                    assets_.root().string() + " (a relative path without \"..\")");
  return true;
}

void World::requestSceneLoad(const std::string& pathOrName) {
  // A later request replaces an earlier one; step() loads what is left at its end.
  if (!refusesScenePath(pathOrName)) pendingScene_ = pathOrName;
}

bool World::loadScene(const std::string& pathOrName) {
  if (refusesScenePath(pathOrName)) return false;
  const auto path = resolveScenePath(pathOrName);
  if (!path) {
    log::contentError("SCENE: no scene '" + pathOrName + "' under " + assets_.root().string());
    return false;
  }
  // Mid-frame, true means only that the scene was found. Loading waits until the frame is over, as
  // it would free objects the frame is still using, and can still fail then.
  if (stepping_) {
    pendingScene_ = *path;
    return true;
  }
  // The file is read and checked before anything is destroyed, so an unusable one leaves the open
  // scene running.
  auto doc = assets_.readJson(*path, assets_.root() / *path);
  if (!doc) return false;
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
    log::contentError("SCENE: " + *path + ": expected {\"objects\": [...]}");
    return false;
  }
  AssetStore::onlyKnownTopKeys(*path, *doc, {"objects"});
  // Single mode: the open scene goes, persistent objects stay.
  for (const auto& o : std::vector(objects_))
    if (o->alive() && !o->persistent() && !o->parent()) destroy(*o);
  flushDestroyed();

  // Set before building, because createObject() stamps new root objects with the active scene's
  // id.
  activeScene_ = {nextSceneId_++, std::filesystem::path(*path).stem().string(), *path};
  beginBatch();
  // One builder serves all entries, and references are resolved after the last, so an object may
  // refer to one further down the file.
  SceneBuilder builder(*this, *path);
  for (const auto& entry : (*doc)["objects"]) builder.build(entry, nullptr);
  builder.finish();
  endBatch();
  return true;
}

// ---- frame loop ---------------------------------------------------------

template <class Hook>
void World::forEachActive(Hook hook, Reach reach) {
  forEachIn(components_, hook, reach);
}

template <class Hook>
void World::forEachHooked(FrameHook frameHook, Hook hook) {
  forEachIn(hooked_[static_cast<int>(frameHook)], hook, Reach::Started);
}

// Components added meanwhile wait for the next pass.
template <class List, class Hook>
void World::forEachIn(const List& list, Hook hook, Reach reach) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Works for both kinds of list, shared pointers and raw ones.
    Component* c = std::to_address(list[i]);
    if (c->alive() && c->enableCalled_ && (c->started_ || reach == Reach::Enabled)) guarded(*c, [&] { hook(*c); });
  }
}

void World::runStarts() {
  // Components enabled by an onStart() go into the fresh list and start at the next call.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (const auto& weak : pending) {
    auto c = weak.lock();
    // One disabled before its start is dropped here; enableHooks() queues it again when it is
    // enabled.
    if (!c || !c->alive() || !c->enableCalled_ || c->started_) continue;
    c->started_ = true;
    guarded(*c, [&] { c->onStart(); });
  }
}

void World::step(float dt) {
  World* outer = currentWorld;
  currentWorld = this;
  stepping_ = true;
  clock_.frameCount += 1;
  clock_.unscaledDeltaTime = dt;
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += dt;

  if (inputSource_) inputSource_->sample(input_, clock_.frameCount);

  runStarts();
  // Time short of a full step carries over: 0.05 s at a fixed step of 0.02 s runs two steps and
  // leaves 0.01 s.
  fixedAccumulator_ += clock_.deltaTime;
  const float frameDelta = clock_.deltaTime;
  int steps = 0;
  // The small tolerance keeps rounding from delaying a step that is due, and the second test
  // prevents an endless loop at a step of zero.
  while (fixedAccumulator_ + 1e-9 >= clock_.fixedDeltaTime && clock_.fixedDeltaTime > 0.0f) {
    // The ninth pass stops here after eight steps: at 0.02 s each, a 0.5 s frame simulates 0.16 s
    // and drops the other 0.34 s.
    if (steps++ == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0.0;  // falling behind: drop time rather than spiral
      break;
    }
    // During fixed steps the hooks and services read the fixed step as deltaTime; the frame's own
    // value is put back after the loop.
    clock_.deltaTime = clock_.fixedDeltaTime;
    forEachHooked(FrameHook::FixedUpdate, [](Component& c) { c.onFixedUpdate(); });
    eachService([this](Service& s) { s.fixedStep(*this); });
    fixedAccumulator_ -= clock_.fixedDeltaTime;
  }
  clock_.deltaTime = frameDelta;

  // A second round, so components enabled during the fixed steps start before this frame's
  // updates.
  runStarts();
  forEachHooked(FrameHook::Update, [](Component& c) { c.onUpdate(); });
  resumeRoutines(false);
  eachService([this](Service& s) { s.animate(*this); });
  forEachHooked(FrameHook::LateUpdate, [](Component& c) { c.onLateUpdate(); });
  eachService([this](Service& s) { s.lateStep(*this); });
  eachService([this](Service& s) { s.tweens(*this); });
  eachService([this](Service& s) { s.render(*this); });
  resumeRoutines(true);
  flushDestroyed();
  // Cleared before the load below, or loadScene() would only queue the scene again.
  stepping_ = false;
  if (pendingScene_) {
    const std::string next = *pendingScene_;
    // Emptied before loading, so a request made by the new scene's creation hooks survives for the
    // next frame.
    pendingScene_.reset();
    loadScene(next);
  }
  currentWorld = outer ? outer : this;
}

// The app's pause and resume reach every enabled component, started or not: a resume that
// comes before the first frame (a window restored at once) still counts.
void World::pause(bool paused) {
  forEachActive([paused](Component& c) { c.onAppPause(paused); }, Reach::Enabled);
}

void World::quit() {
  forEachActive([](Component& c) { c.onAppQuit(); });
  // Unlike loadScene(), this takes persistent objects too.
  for (const auto& o : std::vector(objects_))
    if (o->alive() && !o->parent()) destroy(*o);
  flushDestroyed();
  routines_.clear();
}

// ---- sequences ----------------------------------------------------------

void World::startRoutine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  // Held by pointer, so runningRoutine_ stays valid when a running routine starts another and the
  // vector grows.
  auto running = std::make_unique<Running>(Running{owner.weak_from_this(), h, false});
  // A routine already finished, or whose owner is dead or inactive, is ended at once and never
  // queued.
  if (h.done() || !owner.alive() || !owner.object().activeInHierarchy()) {
    finishRoutine(*running);
    return;
  }
  routines_.push_back(std::move(running));
}

void World::finishRoutine(Running& r) {
  if (!r.handle) return;
  // Rethrown only to get at its message; the failure is logged and goes no further.
  if (r.handle.done() && r.handle.promise().failure) {
    try {
      std::rethrow_exception(r.handle.promise().failure);
    } catch (const std::exception& e) {
      auto owner = r.owner.lock();
      log::error((owner ? owner->typeName() + " on '" + owner->object().name + "'" : std::string("sequence")) + ": " +
                 e.what());
    } catch (...) {
      log::error("sequence failed");
    }
  }
  r.handle.destroy();
  // The null handle makes a second call harmless and marks the entry for the sweep in
  // resumeRoutines().
  r.handle = {};
}

void World::stopRoutines(Component& owner) {
  for (auto& r : routines_) {
    if (!r->handle || r->owner.lock().get() != &owner) continue;
    if (r.get() == runningRoutine_)
      r->cancelled = true;  // it is on the stack: end it once it suspends
    else
      finishRoutine(*r);
  }
}

void World::resumeRoutines(bool endOfFrame) {
  ++pass_;
  // Routines started during this pass are first considered in the next one.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Running* r = routines_[i].get();
    if (!r->handle) continue;
    auto owner = r->owner.lock();
    // Deactivating the owner ends its routines for good; they do not continue when it is active
    // again.
    if (!owner || !owner->alive() || !owner->object().activeInHierarchy()) {
      finishRoutine(*r);
      continue;
    }
    // A wait never ends in the frame it began, even one of zero seconds. Second waits follow
    // scaled time, so they stand still at a time scale of 0. An end-of-frame wait begun in pass 12
    // needs a later pass, so a routine that waits again at once does not run twice.
    const auto& p = r->handle.promise();
    bool ready = false;
    if (endOfFrame)
      ready = p.wait == WaitKind::EndOfFrame && p.pass < pass_;
    else if (p.wait == WaitKind::NextFrame)
      ready = p.frame < clock_.frameCount;
    else if (p.wait == WaitKind::Seconds)
      ready = p.frame < clock_.frameCount && clock_.time >= p.until;
    if (!ready) continue;
    runningRoutine_ = r;
    r->handle.resume();
    runningRoutine_ = nullptr;
    if (r->cancelled || r->handle.done()) finishRoutine(*r);
  }
  // Ended entries are removed only here, so the indexes above stay right while routines stop each
  // other.
  std::erase_if(routines_, [](const auto& r) { return !r->handle; });
}

}  // namespace engine
