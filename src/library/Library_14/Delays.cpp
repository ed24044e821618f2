// The time base of the library: the power-down nap sn@ze (NAP), the sleep of whole seconds dl@s
// (SLEEP), the millisecond delay dl@ms (DELAYMS) and the cycle-exact microsecond delay dl@us
// (DELAYUS and every routine that waits).
#include "Compiler.h"
#include "library/Baud_divider.h"
#include "library/Millisecond_delay.h"
#include "library/Library_14/Library_14.h"
#include "symbols/Operands.h"

namespace lib14 {

namespace {

// OPTION_REG lies in bank 1; {opt} is its address within the bank. W = prescaler setting 0 to 7,
// put on the watchdog; after waking the prescaler goes back to 1:128. Written after the entry's
// bank selection and the wait for the USART (TransmitterIdleWait), whose last byte the Sleep would
// otherwise hold back.
constexpr std::string_view kSnooze = R"(	iorlw 248
	andwf {opt},f
	andlw 15
	iorwf {opt},f
	clrwdt
	sleep
	movlw 15
	iorwf {opt},f
	goto i@nt)";

// Seconds times 28444 (111 * 256 + 28): the high word of the product counts watchdog time-outs of
// about 2.3 seconds at 1:128. The loop sleeps once more than that count, which rounds the time up;
// 0 seconds returns at once.
constexpr std::string_view kSleep = R"(dl@s clrf {PP3H}
dl@sw movwf {PP3}
	iorwf {PP3H},w
	skpnz
	goto i@nt
	movlw 28
	movwf {PP1}
	movlw 111
	movwf {PP1H}
	call m@py
	movlw 15
	bsf {STATUS},5)";

// In bank 1 after the wait for the USART: the watchdog at 1:128 and the sleeps.
constexpr std::string_view kSleepLoop = R"(	iorwf {opt},f
	bcf {STATUS},5
	movlw 255
	clrwdt
	sleep
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpnc
	goto $ - 6
	goto i@nt)";

// dl@us: movlw N and call dl@us take N microseconds to within one cycle, for every N from the
// variant's entry allowance up; loading PP0H and W and calling dlus@w takes a 16-bit count to within
// a microsecond. Each variant subtracts the allowance (the addlw), keeps the count in PP0 with PP0H
// complemented so that incfsz counts it up, spends a fixed number of microseconds per pass of its
// inner loop and makes up the rest with filler instructions. Every line is part of the cycle budget.
// When the low byte is below the allowance the subtraction borrows from PP0H: that path (dlus@lo)
// takes the microseconds its extra jump costs off the count before it joins the borrow step
// (dlus@hi); a count below the allowance ends after about the allowance.
struct MicrosecondVariant {
    uint32_t xtalMHz;
    std::string_view text;
};

constexpr MicrosecondVariant kMicrosecondVariants[] = {
    {4, R"(dl@us clrf {PP0H}
dlus@w addlw 232
	movwf {PP0}
	comf {PP0H},f
	movlw 252
	skpc
	goto dlus@lo
	addwf {PP0},f
	skpnc
	goto $ - 2
dlus@hi addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 6
	btfsc {PP0},0
	goto $ + 1
	btfss {PP0},1
	goto $ + 3
	{fill}
	goto $ + 1
	return
dlus@lo addwf {PP0},f
	addwf {PP0},f
	goto dlus@hi)"},
    {8, R"(dl@us clrf {PP0H}
dlus@w addlw 244
	movwf {PP0}
	comf {PP0H},f
	movlw 254
	skpc
	goto dlus@lo
	addwf {PP0},f
	skpnc
	goto $ - 2
dlus@hi addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 6
	{fill}
	btfsc {PP0},0
	goto $ + 1
	btfsc {PP0},0
	goto $ + 1
	return
dlus@lo decf {PP0},f
	decf {PP0},f
	decf {PP0},f
	decf {PP0},f
	goto dlus@hi)"},
    {10, R"(dl@us clrf {PP0H}
dlus@w addlw 246
	movwf PP0
	comf PP0H,F
	skpc
	goto dlus@lo
	movlw 254
	{fill}
	addwf PP0,F
	skpnc
	goto $ - 3
	addwf PP0,F
dlus@hi {fill}
	incfsz PP0H,F
	goto $ - 8
	{fill}
	btfsc PP0,0
	goto $ + 1
	btfsc PP0,0
	goto $ + 1
	return
dlus@lo decf PP0,F
	decf PP0,F
	decf PP0,F
	decf PP0,F
	decf PP0,F
	goto dlus@hi)"},
    {12, R"(dl@us clrf {PP0H}
dlus@w addlw 247
	movwf {PP0}
	comf {PP0H},f
	skpc
	goto dlus@lo
	movlw 254
	goto $ + 1
	addwf {PP0},f
	skpnc
	goto $ - 3
	addwf {PP0},f
dlus@hi {fill}
	nop
	incfsz {PP0H},f
	goto $ - 9
	goto $ + 1
	btfss {PP0},0
	goto $ + 3
	goto $ + 1
	goto $ + 1
	return
dlus@lo decf {PP0},f
	decf {PP0},f
	decf {PP0},f
	decf {PP0},f
	goto dlus@hi)"},
    {16, R"(dl@us clrf {PP0H}
dlus@w addlw 251
	movwf {PP0}
	comf {PP0H},f
	movlw 255
	skpc
	goto $ + 4
	addwf {PP0},f
	skpnc
	goto $ - 2
	addwf {PP0},f
	{fill}
	incfsz {PP0H},f
	goto $ - 6
	{fill}
	return)"},
    {20, R"(dl@us clrf {PP0H}
dlus@w addlw 252
	movwf {PP0}
	comf {PP0H},f
	skpc
	goto dlus@lo
	movlw 255
	{fill}
	addwf {PP0},f
	skpnc
	goto $ - 3
	addwf {PP0},f
dlus@hi {fill}
	incfsz {PP0H},f
	goto $ - 8
	return
dlus@lo decf {PP0},f
	decf {PP0},f
	goto dlus@hi)"},
    {24, R"(dl@us clrf {PP0H}
dlus@w addlw 252
	movwf {PP0}
	comf {PP0H},f
	movlw 255
	skpc
	goto dlus@lo
	{fill}
	goto $ + 1
	addwf {PP0},f
	skpnc
	goto $ - 3
	addwf {PP0},f
dlus@hi {fill}
	goto $ + 1
	incfsz {PP0H},f
	goto $ - 8
	return
dlus@lo decf {PP0},f
	decf {PP0},f
	goto dlus@hi)"},
};

// OPTION_REG's address within bank 1.
std::string OptionRegisterInBank(LibraryFile14& f) {
    if (!IsDeclared(f.c, "OPTION_REG")) return AddressText(f, "OPTION_REG");
    return std::to_string(GetVariableAddress(f.c, "OPTION_REG") & 127);
}

void WriteSnooze(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "sn@ze bsf {STATUS},5");
    WriteCode(f, TransmitterIdleWait(f));
    WriteCode(f, kSnooze, {{"opt", OptionRegisterInBank(f)}});
}

void WriteSleep(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedMultiply);
    WriteCode(f, kSleep);
    WriteCode(f, TransmitterIdleWait(f));
    WriteCode(f, kSleepLoop, {{"opt", OptionRegisterInBank(f)}});
}

void WriteDelayms(LibraryFile14& f) { WriteMillisecondDelay(f, "skpc", f.CrystalSupported, f.MillisecondLoopCount); }

// The microsecond delay written for the program's crystal; empty when none times it.
std::string_view MicrosecondText(const LibraryFile14& f) {
    for (const MicrosecondVariant& variant : kMicrosecondVariants)
        if (f.CrystalSupported && static_cast<uint32_t>(f.c.XtalMHz) == variant.xtalMHz) return variant.text;
    return {};
}

// An unsupported crystal has been reported; no variant is written for it.
void WriteDelayus(LibraryFile14& f) {
    if (const std::string_view text = MicrosecondText(f); !text.empty()) WriteCode(f, text);
}

} // namespace

uint32_t MicrosecondAllowance(const LibraryFile14& f) { return DelayEntryAllowance(MicrosecondText(f)); }

namespace {

constexpr RoutineBlock kDelayBlocks[] = {
    {"sn@ze", &LibraryRequests::NeedSnooze, WriteSnooze},
    {"dl@s", &LibraryRequests::NeedSleep, WriteSleep},
    {"dl@ms", &LibraryRequests::NeedDelayms, WriteDelayms},
    {"dl@us", &LibraryRequests::NeedDelayus, WriteDelayus},
};

} // namespace

std::span<const RoutineBlock> DelayBlocks() { return kDelayBlocks; }

} // namespace lib14
