// Names the shell's components and data assets for scene and asset files.
#pragma once

void registerShellTypes();
