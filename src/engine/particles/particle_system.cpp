// Emission cycles, bursts and the motion of live particles.
#include "engine/particles/particle_system.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_service.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Each simulate call ages and moves the live particles, emits new ones, then checks whether the
// effect has finished, so a new particle first moves in the following step. Emission and playing
// end separately: a non-looping cycle ends emission, and playing lasts until no particle is left.
// playSelf resets the cycle, the owed fraction and the random sequence, and arms the burst and the
// stop action that later steps use up.
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};
// A frame far longer than a short cycle would loop over cycles whose particles are long
// dead by its end; only this many cycles are emitted per step.
constexpr int kMaxCyclesPerStep = 64;

}  // namespace

const std::array<std::string_view, 2>& enumNames(SimulationSpace) {
  static constexpr std::array<std::string_view, 2> names = {"Local", "World"};
  return names;
}

const std::array<std::string_view, 3>& enumNames(StopAction) {
  static constexpr std::array<std::string_view, 3> names = {"None", "Disable", "Destroy"};
  return names;
}

void ParticleSystem::onEnable() {
  world().service<ParticleService>().add(*this);
  if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
  world().service<ParticleService>().remove(*this);
  // An inactive effect is not drawn; when it comes back it starts afresh.
  stopSelf();
  particles_.clear();
  // Disarmed, so that only another play can bring the stop action about.
  stopActionDue_ = false;
}

void ParticleSystem::play() {
  for (auto* effect : object().getComponentsInChildren<ParticleSystem>()) effect->playSelf();
}

void ParticleSystem::stop() {
  for (auto* effect : object().getComponentsInChildren<ParticleSystem>()) effect->stopSelf();
}

void ParticleSystem::clear() {
  for (auto* effect : object().getComponentsInChildren<ParticleSystem>()) effect->particles_.clear();
}

void ParticleSystem::detachToRoot() { transform().setParent(nullptr, true); }

void ParticleSystem::playSelf() {
  // Only an effect still emitting carries on. One whose last cycle is over but whose particles
  // live on starts again here and keeps those particles.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  burstDue_ = true;
  // Armed by playing alone: an effect that never played is also empty and idle, and must not
  // disable or destroy its object.
  stopActionDue_ = true;
  cycleTime_ = 0.0;
  owed_ = 0.0;
  random_ = ParticleRandom(randomSeed != 0 ? randomSeed : world().service<ParticleService>().nextSeed());
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::Local ? transform().transformPoint(p.position) : p.position;
}

int ParticleSystem::capacity() const { return std::clamp(maxParticles, 0, kMostParticles); }

void ParticleSystem::emit(int count) {
  const int room = std::max(0, capacity() - static_cast<int>(particles_.size()));
  count = std::min(count, room);
  const bool local = simulationSpace == SimulationSpace::Local;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 direction = random_.inCone(spreadAngle);
    Particle p;
    const glm::vec3 heading = local ? direction : transform().rotation() * direction;
    p.position = local ? glm::vec3(0.0f) : transform().position();
    // Drawn only when asked for, so effects without a radius keep their numbers.
    if (startRadius > 0.0f) p.position += heading * (startRadius * random_.next01());
    p.velocity = heading * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.colour = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::moveParticles(float dt) {
  if (particles_.empty()) return;  // spares the walk up the hierarchy for the rotation
  for (auto& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  glm::vec3 gravity = kGravity * gravityModifier;
  if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
  for (auto& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
}

void ParticleSystem::emitFor(float dt) {
  if (burstDue_) {
    burstDue_ = false;
    emit(burstCount);
  }
  const auto emitOver = [&](double seconds) {
    // Owing more than the system can hold changes nothing, and a rate of any size (a scene may
    // say 1e38) must not overflow the count.
    const double most = static_cast<double>(capacity()) + 1.0;
    owed_ = std::min(owed_ + std::max(0.0f, emissionRate) * seconds, most);
    const double whole = std::floor(owed_);
    owed_ -= whole;
    emit(static_cast<int>(whole));
  };
  if (duration <= 0.0f) {
    // No cycle to repeat: a one-shot burst, or a steady stream when looping.
    if (loop)
      emitOver(dt);
    else
      emitting_ = false;
    return;
  }
  double remaining = dt;
  for (int cycles = 0; remaining > 0.0 && cycles < kMaxCyclesPerStep; ++cycles) {
    const double step = std::min(remaining, duration - cycleTime_);
    emitOver(step);
    cycleTime_ += step;
    remaining -= step;
    if (cycleTime_ < duration) break;
    if (!loop) {
      emitting_ = false;
      return;
    }
    cycleTime_ = 0.0;
    emit(burstCount);
  }
}

void ParticleSystem::finishIfDone() {
  // Live particles hold everything back, so after a stop the action still waits for the last one
  // to die or be cleared.
  if (!particles_.empty()) return;
  if (playing_ && !emitting_) playing_ = false;
  if (playing_ || !stopActionDue_) return;
  // Disarmed before acting, so one play leads to at most one stop action.
  stopActionDue_ = false;
  if (stopAction == StopAction::Disable) object().setActive(false);
  if (stopAction == StopAction::Destroy) world().destroy(object());
}

void ParticleSystem::simulate(float dt) {
  // A negative step counts as 0, which moves nothing but can still fire a due burst or finish the
  // effect.
  dt = std::max(0.0f, dt);
  moveParticles(dt);
  if (emitting_) emitFor(dt);
  finishIfDone();
}

void ParticleSystem::reflect(Fields<ParticleSystem>& f) {
  f.field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("loop", &ParticleSystem::loop)
      .field("duration", &ParticleSystem::duration)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("spreadAngle", &ParticleSystem::spreadAngle)
      .field("startRadius", &ParticleSystem::startRadius)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("maxParticles", &ParticleSystem::maxParticles, Within<int>{0, kMostParticles})
      .field("randomSeed", &ParticleSystem::randomSeed)
      .field("stopAction", &ParticleSystem::stopAction);
  f.op("Play", &ParticleSystem::play)
      .op("Stop", &ParticleSystem::stop)
      .op("Clear", &ParticleSystem::clear)
      .op("DetachToRoot", &ParticleSystem::detachToRoot);
}

}  // namespace engine
