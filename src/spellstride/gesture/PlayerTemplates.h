// The templates a player changed against the ones a build shipped, and those changes carried
// over to another build's shipped templates, so a kept copy never hides a new build's samples.
#pragma once

#include "spellstride/gesture/GesturesDataFields.h"

// True when both hold the same templates (name and points, raw and processed) in the same order,
// however their files were written.
bool SameTemplates(const GesturesDataFields& a, const GesturesDataFields& b);

// `player` was `base` (the templates shipped when the player changed them) with some templates
// removed and others added; the same removals and additions made to `shipped`. A template is
// its raw and processed entries together, so the lists stay aligned; samples that occur more
// than once are counted. Without a base (a copy kept before bases were), every template of the
// player's that `shipped` lacks counts as added and none as removed, so nothing authored is lost.
GesturesDataFields CarryOverTemplates(const GesturesDataFields& player, const GesturesDataFields* base,
                                      const GesturesDataFields& shipped);
