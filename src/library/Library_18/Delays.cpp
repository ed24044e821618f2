// The time base of the library: the millisecond delay dl@ms (DELAYMS) and the cycle-counted
// microsecond delay dl@us (DELAYUS and every routine that waits).
#include "Compiler.h"
#include "library/Baud_divider.h"
#include "library/Library_18/Library_18.h"
#include "library/Library_frame.h"

namespace lib18 {

namespace {

// The 16-bit count is decremented first (0 returns at once); each remaining millisecond waits
// {msh}:{msl} microseconds in dlus@w, and the loop's own 13 cycles make up the rest.
constexpr std::string_view kDelayMs = R"(dl@ms clrf {PP1H}
dly@w movwf {PP1}
dl@lp movlw 255
	addwf {PP1},f
	skpc
	addwf {PP1H},f
	skpc
	goto i@nt
	movlw {msh}
	movwf {PP0H}
	movlw {msl}
	rcall dlus@w
	bra dl@lp)";

// Alone: the count's decrement sets the carry itself (clear on a borrow), so the test takes 6 cycles
// either way, as MillisecondLoopFor counts; each remaining millisecond is a count of exactly the
// crystal's cycles, its pad before it.
constexpr std::string_view kOwnMillisecondCount = R"(dl@ms clrf {PP1H}
dly@w movwf {PP1}
dl@lp decf {PP1},f
	skpc
	decf {PP1H},f
	skpc
	goto i@nt)";

constexpr std::string_view kOwnMillisecond = R"(	movlw {outer}
	movwf {PP0H}
	movlw {inner}
	movwf {PP0}
	decfsz {PP0},f
	bra $ - 2
	decfsz {PP0H},f
	bra $ - 6
	bra dl@lp)";

// movlw N and call dl@us take N microseconds from a small N on; loading PP0H and W and calling dlus@w
// takes a 16-bit count. Every line is part of the cycle budget. The variants up to 24 MHz take an
// allowance for the call and their own entry and exit off the count (the addlw), keep PP0H
// complemented so that incfsz counts it up to zero, and spend S microseconds per pass of the inner
// loop (W = 256 - S); dl@h takes a borrow from the high byte, and the pads at the end add one
// microsecond per unit of the remainder modulo S. From 25 MHz on each pass takes one microsecond,
// with four passes unrolled where a microsecond is not a whole number of cycles; 3.58 MHz counts in
// steps of ten microseconds.
struct MicrosecondVariant {
    uint32_t xtalMHz;
    std::string_view text;
};

constexpr MicrosecondVariant kMicrosecondVariants[] = {
    {3, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 226
	bra dl@h
dlus@lp movlw 246
dl@h {fill}
	addwf {PP0},f
	movlw 255
	skpc
	addwf {PP0H},f
	skpnc
	bra dlus@lp
	return)"},
    {4, R"(dl@us clrf {PP0H}
dlus@w addlw 232
	movwf {PP0}
	comf {PP0H},f
	movlw 252
	skpc
	bra dl@h
dlus@lp addwf {PP0},f
	skpnc
	bra dlus@lp
dl@h addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	bra dlus@lp
	btfsc {PP0},0
	bra $ + 2
	btfss {PP0},1
	bra dlus@d
	nop
	bra $ + 2
dlus@d return)"},
    {8, R"(dl@us clrf {PP0H}
dlus@w addlw 244
	movwf {PP0}
	comf {PP0H},f
	movlw 254
	skpc
	bra dl@h
dlus@lp addwf {PP0},f
	skpnc
	bra dlus@lp
dl@h addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	bra dlus@lp
	nop
	btfsc {PP0},0
	bra $ + 2
	btfsc {PP0},0
	bra $ + 2
	return)"},
    {10, R"(dl@us clrf {PP0H}
dlus@w addlw 246
	movwf {PP0}
	comf {PP0H},f
	skpc
	bra dl@h
dlus@lp0 movlw 254
dlus@lp nop
	addwf {PP0},f
	skpnc
	bra dlus@lp
	addwf {PP0},f
dl@h {fill}
	incfsz {PP0H},f
	bra dlus@lp0
	{fill}
	btfsc {PP0},0
	bra $ + 2
	btfsc {PP0},0
	bra $ + 2
	return)"},
    {12, R"(dl@us clrf {PP0H}
dlus@w addlw 247
	movwf {PP0}
	comf {PP0H},f
	skpc
	bra dl@h
dlus@lp0 movlw 254
dlus@lp bra $ + 2
	addwf {PP0},f
	skpnc
	bra dlus@lp
	addwf {PP0},f
dl@h {fill}
	nop
	incfsz {PP0H},f
	bra dlus@lp0
	bra $ + 2
	btfss {PP0},0
	bra dlus@rt
	bra $ + 2
	bra $ + 2
dlus@rt return)"},
    {16, R"(dl@us clrf {PP0H}
dlus@w addlw 251
	movwf {PP0}
	comf {PP0H},f
	movlw 255
	skpc
	bra dl@h
dlus@lp addwf {PP0},f
	skpnc
	bra dlus@lp
dl@h addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	bra dlus@lp
	nop
	return)"},
    {20, R"(dl@us clrf {PP0H}
dlus@w addlw 252
	movwf {PP0}
	comf {PP0H},f
	skpc
	bra dl@h
dlus@lp0 movlw 255
dlus@lp nop
	addwf {PP0},f
	skpnc
	bra dlus@lp
	addwf {PP0},f
dl@h {fill}
	incfsz {PP0H},f
	bra dlus@lp0
	return)"},
    {24, R"(dl@us clrf {PP0H}
dlus@w addlw 252
	movwf {PP0}
	comf {PP0H},f
	nop
	skpc
	bra	dl@h
dlus@lp0 movlw 255
dlus@lp bra $ + 2
	addwf {PP0},f
	skpnc
	bra	dlus@lp
	addwf {PP0},f
dl@h {fill}
	bra $ + 2
	incfsz {PP0H},f
	bra	dlus@lp0
	return)"},
    {25, R"(dl@us clrf {PP0H}
dlus@w addlw 253
	movwf {PP0}
	movlw 255
	bra dl@h
dlus@lp addwf {PP0},f
dl@h {fill}
	skpc
	addwf {PP0H},f
	skpc
	return
	nop
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	return
	nop
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	return
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	return
	bra dlus@lp)"},
    {32, R"(dl@us clrf {PP0H}
dlus@w addlw 253
	movwf {PP0}
	movlw 255
	nop
	bra dl@h
dlus@lp addwf {PP0},f
dl@h {fill}
	skpc
	addwf {PP0H},f
	skpc
	return
	bra dlus@lp)"},
    {33, R"(dl@us clrf {PP0H}
dlus@w addlw 253
	movwf {PP0}
	movlw 255
	bra dl@h
dlus@lp addwf {PP0},f
dl@h {fill}
	bra $ + 2
	skpc
	addwf {PP0H},f
	skpc
	return
	nop
	bra $ + 2
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	return
	nop
	bra $ + 2
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	return
	bra $ + 2
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	return
	bra dlus@lp)"},
    {40, R"(dl@us clrf {PP0H}
dlus@w addlw 253
	movwf {PP0}
	movlw 255
	bra $ + 2
	bra dl@h
dlus@lp addwf {PP0},f
dl@h {fill}
	bra $ + 2
	skpc
	addwf {PP0H},f
	skpc
	return
	bra dlus@lp)"},
};

// The own loop takes a few words more than the shared one and saves the whole of dlus@w, a dozen
// words or more, where no other routine or statement needs it (all that do have requested it by
// now: it stands right after dl@ms). An unsupported crystal is reported by dl@us.
void WriteDelayms(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    if (f.CrystalSupported && !f.c.need.NeedDelayus) {
        const MillisecondLoop loop = MillisecondLoopFor(static_cast<uint32_t>(f.c.XtalMHz), f.c.set.WatchdogEnabled, "bra $ + 2");
        WriteCode(f, kOwnMillisecondCount);
        WriteCode(f, loop.pad);
        return WriteCode(f, kOwnMillisecond, {{"outer", std::to_string(loop.outer & 255)}, {"inner", std::to_string(loop.inner & 255)}});
    }
    Request(f, &LibraryRequests::NeedDelayus);
    const uint32_t m = f.MillisecondLoopCount;
    WriteCode(f, kDelayMs, {{"msh", std::to_string(m >> 8)}, {"msl", std::to_string(m & 255)}});
}

// The microsecond delay written for the program's crystal; empty when none times it.
std::string_view MicrosecondText(const LibraryFile18& f) {
    for (const MicrosecondVariant& variant : kMicrosecondVariants)
        if (f.CrystalSupported && static_cast<uint32_t>(f.c.XtalMHz) == variant.xtalMHz) return variant.text;
    return {};
}

// Only the crystals of the table are timed; any other is reported here rather than left to the
// assembler's missing label.
void WriteDelayus(LibraryFile18& f) {
    if (const std::string_view text = MicrosecondText(f); !text.empty()) return WriteCode(f, text);
    libtext::ReportLibraryError(f.c, "Crystal Frequency of " + std::to_string(f.c.XtalMHz) +
                                         "MHz is not supported by the delay routines of 16-bit core devices (3.58, 4, 8, 10, 12, 16, 20, 24, 25, 32, "
                                         "33 or 40MHz)");
}

} // namespace

uint32_t MicrosecondAllowance(const LibraryFile18& f) { return DelayEntryAllowance(MicrosecondText(f)); }

namespace {

constexpr RoutineBlock kDelayBlocks[] = {
    {"dl@ms", &LibraryRequests::NeedDelayms, WriteDelayms},
    {"dl@us", &LibraryRequests::NeedDelayus, WriteDelayus},
};

} // namespace

std::span<const RoutineBlock> DelayBlocks() { return kDelayBlocks; }

} // namespace lib18
