// The gesture subsystem's types, by the names scene and asset files use.
#pragma once

// Also points the template store at the running world's asset store.
void registerGestureTypes();
