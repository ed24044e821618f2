#include "library/Millisecond_delay.h"

#include <string>

#include "Compiler.h"
#include "library/Baud_divider.h"

namespace {

// The count is PP1:PP1H, stepped down by adding 255: no carry out means it was 0.
constexpr std::string_view kDelayMsCount = R"(dl@ms clrf {PP1H}
dly@w movwf {PP1}
dl@lp movlw 255
	addwf {PP1},f
	{skipc}
	addwf {PP1H},f
	{skipc}
	goto i@nt)";

// Beside another user of dlus@w: each remaining millisecond waits {msh}:{msl} microseconds in
// dlus@w, and the loop's own instructions make up the rest. The jump back reloads the 255 that
// steps the count, which the 12-bit dlus@w (returning W = 0) does not keep.
constexpr std::string_view kSharedMillisecond = R"(	movlw {msh}
	movwf {PP0H}
	movlw {msl}
	call dlus@w
	goto dl@lp)";

// Alone: each remaining millisecond is a count of exactly the crystal's cycles, its pad written
// before it.
constexpr std::string_view kOwnMillisecond = R"(	movlw {outer}
	movwf {PP0H}
	movlw {inner}
	movwf {PP0}
	decfsz {PP0},f
	goto $ - 1
	decfsz {PP0H},f
	goto $ - 3
	goto dl@lp)";

} // namespace

// The own loop takes a few words more than the shared one and saves the whole of dlus@w, a dozen
// words or more, where no other routine or statement needs it (all that do have requested it by
// now: it stands right after dl@ms).
void WriteMillisecondDelay(libtext::LibraryText& f, std::string_view skipOnCarry, bool crystalSupported, uint32_t sharedLoopMicroseconds) {
    libtext::Request(f, &LibraryRequests::NeedFin);
    libtext::WriteCode(f, kDelayMsCount, {{"skipc", std::string(skipOnCarry)}});
    if (crystalSupported && !f.c.need.NeedDelayus) {
        const MillisecondLoop loop = MillisecondLoopFor(static_cast<uint32_t>(f.c.XtalMHz), f.c.set.WatchdogEnabled, "goto $ + 1");
        libtext::WriteCode(f, loop.pad);
        return libtext::WriteCode(f, kOwnMillisecond, {{"outer", std::to_string(loop.outer & 255)}, {"inner", std::to_string(loop.inner & 255)}});
    }
    libtext::Request(f, &LibraryRequests::NeedDelayus);
    const uint32_t m = sharedLoopMicroseconds;
    libtext::WriteCode(f, kSharedMillisecond, {{"msh", std::to_string(m >> 8)}, {"msl", std::to_string(m & 255)}});
}
