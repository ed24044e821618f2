// NAP (sn@ze) and SLEEP with a count (dl@s, dl@sw) for 16-bit cores: the sleep instruction, and the
// watchdog's time-out to wake the device, which goes on after the instruction. NAP sleeps one
// watchdog period as the configuration sets it; SLEEP counts periods of 2.304 s.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// Seconds x 28444 / 65536 further sleeps, counted down in PP0H:PP0 until the count borrows; W stays
// 255 through the loop.
constexpr std::string_view kSleep = R"(dl@s clrf {PP3H}
dl@sw movwf {PP3}
	movlw 28
	movwf {PP1}
	movlw 111
	movwf {PP1H}
	call m@py)";

// After the wait for the USART (TransmitterIdleWait), whose last byte the Sleep would otherwise hold
// back: the sleeps.
constexpr std::string_view kSleepLoop = R"(	movlw 255
slp@lp sleep
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	bc slp@lp
	goto i@nt)";

void WriteSnooze(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, "sn@ze");
    WriteCode(f, TransmitterIdleWait(f));
    WriteCode(f, "\tsleep\n\tgoto i@nt");
}

void WriteSleep(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedMultiply);
    WriteCode(f, kSleep);
    WriteCode(f, TransmitterIdleWait(f));
    WriteCode(f, kSleepLoop);
}

constexpr RoutineBlock kSleepBlocks[] = {
    {"sn@ze", &LR::NeedSnooze, WriteSnooze},
    {"dl@s", &LR::NeedSleep, WriteSleep},
};

} // namespace

std::span<const RoutineBlock> SleepBlocks() { return kSleepBlocks; }

} // namespace lib18
