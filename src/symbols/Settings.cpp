#include "Compiler.h"

void ResetSettings(Compiler& c) { c.set = Settings{}; }
