// dl@ms, the millisecond delay of DELAYMS and PAUSE, which the 12- and 14-bit libraries write alike
// but for the skip on the carry (the 12-bit library writes it as the btfss it stands for).
#pragma once

#include <cstdint>
#include <string_view>

#include "library/Library_text.h"

// The 16-bit count in W (dl@ms) or W and PP1H (dly@w) is decremented first, and the routine leaves
// through i@nt when it was already 0. Each millisecond after that is a loop of the crystal's cycles
// exactly (MillisecondLoopFor) where nothing else needs the microsecond delay, and otherwise waits
// sharedLoopMicroseconds in dlus@w, which it requests; where no delay times the crystal (an error
// reported already) it takes dlus@w too, which is then left out.
void WriteMillisecondDelay(libtext::LibraryText& f, std::string_view skipOnCarry, bool crystalSupported, uint32_t sharedLoopMicroseconds);
