// Names the spell and spell-catalogue asset types for asset files.
#pragma once

void registerModelTypes();
