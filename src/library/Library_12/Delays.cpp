// The delays of the 12-bit library: the millisecond delay dl@ms (DELAYMS, PAUSE) and the cycle-exact
// microsecond delay dl@us (DELAYUS, PAUSEUS, and every routine that waits), one hand-timed variant
// per crystal. The core has no ADDLW, so the counts are stepped down through W and addwf.
#include "Compiler.h"
#include "library/Baud_divider.h"
#include "library/Millisecond_delay.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

// movlw N and call dl@us take N microseconds from the entry allowance up; loading PP0H and W and
// calling dlus@w takes a 16-bit count to within a cycle or so. Each variant subtracts the allowance at
// the entry, keeps PP0H complemented so that incfsz counts it up, subtracts a step of S microseconds
// per pass of an inner loop that takes exactly S microseconds (W = 256 - S), and on the borrow
// subtracts S once more and counts the high byte; the remainder pads at the end add what the step
// leaves over. Every line is part of the cycle budget.
struct MicrosecondVariant {
    uint32_t xtalMHz;
    std::string_view text;
};

constexpr MicrosecondVariant kMicrosecondVariants[] = {
    {4, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 231
	addwf {PP0},f
	comf {PP0H},f
	movlw 252
	btfss {STATUS},0
	goto $ + 5
	addwf {PP0},f
	btfsc {STATUS},0
	goto $ - 2
	addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 6
	btfsc {PP0},0
	goto $ + 1
	btfss {PP0},1
	goto $ + 3
	{fill}
	goto $ + 1
	retlw 0)"},
    {8, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 244
	addwf {PP0},f
	comf {PP0H},f
	movlw 254
	btfss {STATUS},0
	goto $ + 5
	addwf {PP0},f
	btfsc {STATUS},0
	goto $ - 2
	addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 6
	btfsc {PP0},0
	goto $ + 1
	btfsc {PP0},0
	goto $ + 1
	retlw 0)"},
    {10, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 246
	addwf {PP0},f
	comf {PP0H},f
	btfss {STATUS},0
	goto $ + 7
	movlw 254
	{fill}
	addwf {PP0},f
	btfsc {STATUS},0
	goto $ - 3
	addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 8
	btfsc {PP0},0
	goto $ + 1
	btfsc {PP0},0
	goto $ + 1
	retlw 0)"},
    {12, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 247
	addwf {PP0},f
	comf {PP0H},f
	btfss {STATUS},0
	goto $ + 7
	movlw 254
	goto $ + 1
	addwf {PP0},f
	btfsc {STATUS},0
	goto $ - 3
	addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 8
	goto $ + 1
	btfss {PP0},0
	goto $ + 3
	goto $ + 1
	goto $ + 1
	retlw 0)"},
    {16, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 251
	addwf {PP0},f
	comf {PP0H},f
	movlw 255
	btfss {STATUS},0
	goto $ + 5
	addwf {PP0},f
	btfsc {STATUS},0
	goto $ - 2
	addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 6
	retlw 0)"},
    {20, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 252
	addwf {PP0},f
	comf {PP0H},f
	btfss {STATUS},0
	goto $ + 7
	movlw 255
	{fill}
	addwf {PP0},f
	btfsc {STATUS},0
	goto $ - 3
	addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 8
	retlw 0)"},
    // Six cycles a microsecond: the inner loop is two fillers and the count's three instructions. A
    // count whose low byte is below the allowance of 4 borrows at the entry: that path takes one
    // microsecond off the low byte for the cycles it spends, and the borrow off the high byte.
    {24, R"(dl@us clrf {PP0H}
dlus@w movwf {PP0}
	movlw 252
	addwf {PP0},f
	comf {PP0H},f
	{fill}
	btfss {STATUS},0
	goto dlus@lo
dlus@hi movlw 255
	{fill}
	{fill}
	addwf {PP0},f
	btfsc {STATUS},0
	goto $ - 4
	addwf {PP0},f
	goto $ + 1
	incfsz {PP0H},f
	goto dlus@hi
	retlw 0
dlus@lo decf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto dlus@hi
	retlw 0)"},
};

void WriteDelayms(LibraryFile& f) { WriteMillisecondDelay(f, "btfss " + AddressText(f, "STATUS") + ",0", f.CrystalSupported, f.MillisecondLoopCount); }

// The microsecond delay written for the program's crystal; empty when none times it.
std::string_view MicrosecondText(const LibraryFile& f) {
    for (const MicrosecondVariant& variant : kMicrosecondVariants)
        if (f.CrystalSupported && static_cast<uint32_t>(f.c.XtalMHz) == variant.xtalMHz) return variant.text;
    return {};
}

// An unsupported crystal has been reported; no variant is written for it.
void WriteDelayus(LibraryFile& f) {
    if (const std::string_view text = MicrosecondText(f); !text.empty()) WriteCode(f, text);
}

} // namespace

uint32_t MicrosecondAllowance(const LibraryFile& f) { return DelayEntryAllowance(MicrosecondText(f)); }

namespace {

constexpr RoutineBlock kDelayBlocks[] = {
    {"dl@ms", &LibraryRequests::NeedDelayms, WriteDelayms},
    {"dl@us", &LibraryRequests::NeedDelayus, WriteDelayus},
};

} // namespace

std::span<const RoutineBlock> DelayBlocks() { return kDelayBlocks; }

} // namespace lib12
