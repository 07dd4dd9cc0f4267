// A persistent service kept for values shared across scenes; it holds none yet.
#pragma once

#include "spellstride/shell/Singleton.h"

class GlobalVariables : public Singleton<GlobalVariables> {};
