// NAP (sn@ze) and SLEEP with a count (dl@s, dl@sw) for 12-bit cores, and e@sleep, the one sleep
// instruction both go through. A watchdog time-out in sleep resets this core; the start-up code
// recognises that reset, restores OPTION and the TRIS registers from their shadows and returns into
// the routine that called e@sleep, which goes on as if e@sleep had returned. OPTION is loaded before
// each sleep, since each wake-up restores the program's own value.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// The period 0 to 7 becomes the prescaler rate with the prescaler on the watchdog (OPTION bits 0 to
// 3); bits 4 to 7 come from the shadow.
constexpr std::string_view kSnooze = R"(sn@ze iorlw 8
	andlw 15
	xorwf {OPTION_REG},w
	andlw 15
	xorwf {OPTION_REG},w
	option
	call e@sleep
	goto i@nt)";

// Seconds x 28444 / 65536 further sleeps of 2.304 s (the watchdog at 1:128), counted down in
// PP0H:PP0 until the count borrows.
constexpr std::string_view kSleep = R"(dl@s clrf {PP3H}
dl@sw movwf {PP3}
	movlw 28
	movwf {PP1}
	movlw 111
	movwf {PP1H}
	call m@py
	movfw {OPTION_REG}
	iorlw 15
	option
	call e@sleep
	movlw 255
	addwf {PP0},f
	btfss {STATUS},0
	addwf {PP0H},f
	btfsc {STATUS},0
	goto $ - 9
	goto i@nt)";

void WriteSnooze(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedWakeRestore);
    WriteCode(f, kSnooze);
}

void WriteSleep(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedMultiply);
    Request(f, &LR::NeedWakeRestore);
    WriteCode(f, kSleep);
}

// A wake-up resets the device, so nothing after the sleep runs on a real part; a simulator, or a
// wake-up that goes on after the instruction, returns into the routine instead of falling into the
// routine written next.
void WriteEnterSleep(LibraryFile& f) { WriteCode(f, "e@sleep sleep\n\tretlw 0"); }

constexpr RoutineBlock kSleepBlocks[] = {
    {"sn@ze", &LR::NeedSnooze, WriteSnooze},
    {"dl@s", &LR::NeedSleep, WriteSleep},
    {"e@sleep", &LR::NeedWakeRestore, WriteEnterSleep},
};

} // namespace

std::span<const RoutineBlock> SleepBlocks() { return kSleepBlocks; }

} // namespace lib12
