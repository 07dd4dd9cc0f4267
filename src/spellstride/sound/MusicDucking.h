// The level's music steps back under the win and lose panels, so the panel's moment is heard
// over it. The next level or the retry loads a scene whose music starts at its own volume.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

namespace engine {
class AudioSource;
}

class MusicDucking : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> Music;

  // The music glides down under a panel, and back up when play goes on under none: what
  // another panel that covers the level (a pause) calls when it opens and closes.
  void Duck();
  void Restore();

  void onEnable() override;

  static void reflect(engine::Fields<MusicDucking>& f);

 private:
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
