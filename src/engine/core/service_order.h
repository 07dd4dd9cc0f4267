// The order the engine's services take their turn inside each stage of a frame, declared once
// so it never depends on which component happened to ask for a service first.
#pragma once

#include <cstddef>
#include <type_traits>

namespace engine {

class PhysicsService;
class AnimatorService;
class EventSystem;
class ParticleService;
class CameraRig;
class TweenService;
class RenderService;
class AudioService;
class FramePacing;

template <class... Services>
struct ServiceList {
  static constexpr std::size_t size = sizeof...(Services);
};

// Within the late step: UI events first (a click may start effects), then the particles they
// started, then the camera rig, which follows whatever moved. In the render stage the picture
// is drawn before the frame's sound is mixed. The UI's layout (UILayout) takes no turn: it runs
// when the event system, the renderer or a pointer test asks for it.
using ServiceOrder = ServiceList<PhysicsService, AnimatorService, EventSystem, ParticleService, CameraRig, TweenService,
                                 RenderService, AudioService, FramePacing>;

template <class S, class... Services>
constexpr std::size_t rankIn(ServiceList<Services...>) {
  constexpr bool matches[] = {std::is_same_v<S, Services>...};
  for (std::size_t i = 0; i < sizeof...(Services); ++i)
    if (matches[i]) return i;
  return sizeof...(Services);
}

// The service's place in the order; a service missing from the table does not compile.
template <class S>
constexpr std::size_t serviceRank() {
  constexpr std::size_t rank = rankIn<S>(ServiceOrder{});
  static_assert(rank < ServiceOrder::size, "every service has its place in ServiceOrder");
  return rank;
}

}  // namespace engine
