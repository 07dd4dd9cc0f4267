// A particle effect: emits particles from its object at a rate and in bursts, and simulates
// them (motion, gravity, lifetime) in the particle service, so tests can count them and a
// renderer can draw them.
//
// Play, Stop and Clear act on the effect and on every effect below it, as one composite
// effect. Stop ends emission and lets live particles finish; Clear removes live particles.
// A non-looping effect stops emitting after `duration` and stops playing once its last
// particle is gone. Play on an effect already playing carries on.
#pragma once

#include "engine/core/component.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_random.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Local: particles ride along when the effect moves. World: they stay where they were emitted.
enum class SimulationSpace { Local, World };
const std::array<std::string_view, 2>& enumNames(SimulationSpace);

// What happens to the object once the effect has stopped and its particles are gone.
enum class StopAction { None, Disable, Destroy };
const std::array<std::string_view, 3>& enumNames(StopAction);

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;  // plays whenever the object becomes active
  bool loop = true;
  float duration = 5.0f;       // seconds of one emission cycle
  float emissionRate = 10.0f;  // particles per second
  int burstCount = 0;          // particles at the start of each cycle
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;  // times 9.81 downwards in the world
  float spreadAngle = 25.0f;     // degrees around the object's forward (+z); 180 emits all around
  float startRadius = 0.0f;      // particles start up to this far out along their direction
  SimulationSpace simulationSpace = SimulationSpace::Local;
  // Live particles at once; a file may ask for up to kMostParticles, far beyond any effect
  // worth drawing, and the simulation holds a value set in code to the same bounds.
  int maxParticles = 1000;
  static constexpr int kMostParticles = 10000;
  std::uint32_t randomSeed = 0;  // 0: a seed from the service at each Play, the same every run
  StopAction stopAction = StopAction::None;

  void play();
  void stop();
  void clear();
  // Keeps the world pose; the effect then outlives whatever it was attached to.
  void detachToRoot();

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  glm::vec3 worldPosition(const Particle& p) const;

  // One simulation step, run by the particle service.
  void simulate(float dt);
  // Nothing to move, emit or finish: a step would change nothing.
  bool idle() const { return particles_.empty() && !playing_ && !emitting_ && !stopActionDue_; }

  void onEnable() override;
  void onDisable() override;

  static void reflect(Fields<ParticleSystem>& f);

 private:
  void playSelf();
  void stopSelf() { playing_ = emitting_ = false; }
  void moveParticles(float dt);
  void emitFor(float dt);
  void emit(int count);
  int capacity() const;
  void finishIfDone();

  std::vector<Particle> particles_;
  ParticleRandom random_;
  double cycleTime_ = 0.0;
  double owed_ = 0.0;  // fractional particles carried to the next step
  bool playing_ = false;
  bool emitting_ = false;
  bool burstDue_ = false;
  bool stopActionDue_ = false;
};

}  // namespace engine
