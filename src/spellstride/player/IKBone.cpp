// Pins the chosen limb goal to the bone's world pose, fully weighted.
#include "spellstride/player/IKBone.h"

#include "engine/core/reflect_json.h"

// Looks up the Animator on its own object once, at awake, then copies the bone's world position
// and rotation into the chosen goal on each IK pass. If either reference is empty, the pass sets
// nothing.
void IKBone::onAwake() {
  if (auto* a = getComponent<engine::Animator>()) anim = a->ref<engine::Animator>();
}

void IKBone::onAnimatorIK(int) {
  engine::Animator* animator = anim.get();
  engine::Object* target = bone.get();
  if (!animator || !target) return;
  animator->setIKPositionWeight(ikBone, 1.0f);
  animator->setIKRotationWeight(ikBone, 1.0f);
  animator->setIKPosition(ikBone, target->transform().position());
  animator->setIKRotation(ikBone, target->transform().rotation());
}

void IKBone::reflect(engine::Fields<IKBone>& f) {
  f.field("ikBone", &IKBone::ikBone).field("bone", &IKBone::bone, engine::Required);
}
