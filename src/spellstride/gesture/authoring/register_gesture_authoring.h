// The authoring scene's component types, by the names scene files use.
#pragma once

void registerGestureAuthoringTypes();
