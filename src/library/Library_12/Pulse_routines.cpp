// The timed pin routines for 12-bit cores: COUNTER (c@ntn, c@nt), POT (potn, pot), PULSIN (p@inn,
// p@in), PULSOUT (p@outn, p@out), RCIN (rc@inn, rc@in) with the level wait fl@st, and PWM (pwm@n,
// pwm). Each "n" entry converts a pin number through c@pin (FSR = port, W = mask) and runs on into
// its routine, which takes FSR and W from the program for a pin written as a register bit and keeps
// the mask in GENH.
//
// The core's stack is two calls deep, so a routine the program calls calls at most one more; every
// routine returns W = 0 and leaves its result in work bytes. Loops are cycle-counted: PULSOUT,
// PULSIN and RCIN passes take 10 instruction cycles, a PWM step 17, a COUNTER pass 20.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

void WriteNumberEntry(LibraryFile& f, std::string_view label, RequestFlag core) {
    Request(f, &LR::NeedCPin);
    Request(f, core);
    WriteCode(f, std::string(label) + " call c@pin");
}

void WriteCounterN(LibraryFile& f) { WriteNumberEntry(f, "c@ntn", &LR::NeedCounterCore); }
void WritePotN(LibraryFile& f) { WriteNumberEntry(f, "potn", &LR::NeedPotCore); }
void WritePulsinN(LibraryFile& f) { WriteNumberEntry(f, "p@inn", &LR::NeedPulsinCore); }
void WritePulsoutN(LibraryFile& f) { WriteNumberEntry(f, "p@outn", &LR::NeedPulsoutCore); }
void WriteRcinN(LibraryFile& f) { WriteNumberEntry(f, "rc@inn", &LR::NeedRcinCore); }
void WritePwmN(LibraryFile& f) { WriteNumberEntry(f, "pwm@n", &LR::NeedPwm); }

// The time base: the product P of passes per millisecond (XtalMHz x 50 / 4) and milliseconds lands in
// PP2, PP2H, PP0 and PP0H (above 20 MHz it can pass 2^24), and the loop counts it down a pass at a
// time: a byte is decremented when the bytes below it reach 0 together, and the loop ends when all
// four do. Loaded with each byte of P plus one (255 becomes 0, which stands for 256), the chain runs
// P + 1 passes. The first pass takes the previous level for high, so it counts nothing: its sample
// opens the gate, and the last of the P samples after it, 20 cycles apart, closes it exactly P x 20
// cycles later, the time asked. PP3 OR (sample XOR mask) is zero exactly on a rising edge; a skip and
// the instruction it skips take 2 cycles either way, so every pass is 20 cycles. A gate of 0 ms
// counts nothing.
constexpr std::string_view kCounter = R"(c@nt movwf {GENH}
	call i@bi
	movfw {PP1}
	iorwf {PP1H},w
	btfsc {STATUS},2
	goto i@nt
	movlw {kLow}
	movwf {PP3}
	{kHigh}
	call m@py
	incf {PP2},f
	incf {PP2H},f
	incf {PP0},f
	incf {PP0H},f
	clrf {PP1}
	clrf {PP1H}
	movfw {GENH}
	movwf {PP3}
cnt@lp {fill}
	movfw {INDF}
	andwf {GENH},w
	xorwf {GENH},w
	iorwf {PP3},f
	btfsc {STATUS},2
	incf {PP1},f
	btfsc {STATUS},2
	incf {PP1H},f
	xorwf {GENH},w
	movwf {PP3}
	decf {PP2},f
	btfsc {STATUS},2
	decf {PP2H},f
	btfsc {STATUS},2
	decf {PP0},f
	btfsc {STATUS},2
	decfsz {PP0H},f
	goto cnt@lp
	goto i@nt)";

// Above 20 MHz the passes per millisecond no longer fit a byte; the multiplicand takes them whole.
void WriteCounter(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedMultiply);
    Request(f, &LR::NeedIBi);
    const uint32_t k = static_cast<uint32_t>(f.c.XtalMHz) * 50 / 4;
    const std::string high = k > 255 ? "movlw " + std::to_string(k >> 8) + "\n\tmovwf {PP3H}" : "clrf {PP3H}";
    std::string text(kCounter);
    text.replace(text.find("{kHigh}"), 7, high);
    WriteCode(f, text, {{"kLow", std::to_string(k & 255)}});
}

// 10 ms of charge through the pin driven high, then discharge steps (from the TRIS load in o@bi to
// the one in i@bi) for as long as the pin still reads high, each adding the scale to the sum whose
// high byte is the result, 255 when it overflows.
constexpr std::string_view kPot = R"(pot movwf {GENH}
	call b@hi
	movlw 39
	movwf {PP0H}
	movlw 16
	call dlus@w
	movfw {GENH}
	call i@bi
	movfw {GENH}
	xorwf {INDF},f
	clrf {PP0H}
	clrf {PP0}
	comf {GENH},w
	call o@bi
	movfw {GENH}
	call i@bi
	movfw {GENH}
	andwf {INDF},w
	btfsc {STATUS},2
	retlw 0
	movfw {PP2}
	addwf {PP0},f
	btfsc {STATUS},0
	incfsz {PP0H},f
	goto $ - 12
	decf {PP0H},f
	retlw 0)";

void WritePot(LibraryFile& f) {
    for (const RequestFlag flag : {&LR::NeedFin, &LR::NeedBHi, &LR::NeedIBi, &LR::NeedDelayus, &LR::NeedOBi}) Request(f, flag);
    WriteCode(f, kPot);
}

// The pin made an input; PP1 the level waited through first (the mask for a low pulse, 0 for a
// high one).
constexpr std::string_view kLevelEntry = R"({label} movwf {GENH}
	call i@bi
	movfw {GENH}
	movwf {PP1}
	btfsc {PP0},0
	clrf {PP1})";

// The first wait lets a pulse already under way end, the second waits for its leading edge, the
// third measures it; a time-out in any of them gives 0.
constexpr std::string_view kPulsinTail = R"(	call fl@st
	btfsc {STATUS},2
	goto i@nt
	call fl@st
	btfsc {STATUS},2
	goto i@nt
	call fl@st
	goto i@nt)";

void RequestLevelWait(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedIBi);
    Request(f, &LR::NeedFlSt);
}

void WritePulsin(LibraryFile& f) {
    RequestLevelWait(f);
    WriteCode(f, kLevelEntry, {{"label", "p@in"}});
    WriteCode(f, kPulsinTail);
}

void WriteRcin(LibraryFile& f) {
    RequestLevelWait(f);
    WriteCode(f, kLevelEntry, {{"label", "rc@in"}});
    WriteCode(f, "\tcall fl@st\n\tgoto i@nt");
}

// The pin made an output and inverted for the width in passes of 10 cycles; a width of 0 gives no
// pulse.
constexpr std::string_view kPulsout = R"(p@out movwf {GENH}
	comf {GENH},w
	call o@bi
	movfw {PP0}
	iorwf {PP0H},w
	skpnz
	goto i@nt
	call n@gt
	movfw {GENH}
	xorwf {INDF},f
	goto $ + 1
	{fill}
	goto $ + 1
	incf {PP0},f
	skpnz
	incfsz {PP0H},f
	goto $ - 6
	xorwf {INDF},f
	goto i@nt)";

void WritePulsout(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedNegate);
    Request(f, &LR::NeedOBi);
    WriteCode(f, kPulsout);
}

// Waits while the pin stays at the level PP1 names after the flip, counting passes of 10 cycles in
// PP0H:PP0 from 1. Z clear: the level changed; Z set: the count ran out (PP0H:PP0 = 0). With a
// PULSIN_MAXIMUM the count starts that far below 0 and the maximum is added back on the way out.
constexpr std::string_view kLevelWait = R"(fl@st movfw {GENH}
	xorwf {PP1},f
{start}
	movfw {INDF}
	andwf {GENH},w
	xorwf {PP1},w
	btfss {STATUS},2
	{changed}
	incf {PP0},f
	btfsc {STATUS},2
	incfsz {PP0H},f
	goto $ - 8
	retlw 0)";

// With the watchdog on it is cleared every pass, in the two cycles that counting PP0 with incfsz
// saves; the pass in which PP0 wraps is two cycles longer and the next one two shorter, so every
// 256 passes still take 2560 cycles.
constexpr std::string_view kLevelWaitFed = R"(fl@st movfw {GENH}
	xorwf {PP1},f
{start}
	clrwdt
	nop
	movfw {INDF}
	andwf {GENH},w
	xorwf {PP1},w
	btfss {STATUS},2
	{changed}
	incfsz {PP0},f
	goto $ - 8
	incfsz {PP0H},f
	goto $ - 8
	retlw 0)";

constexpr std::string_view kLevelWaitStart = "\tmovlw 1\n\tmovwf {PP0}\n\tclrf {PP0H}";

constexpr std::string_view kLevelWaitMaximumStart = R"(	movlw low ((-({max})) + 1)
	movwf {PP0}
	movlw low (((-({max})) + 1) >> 8)
	movwf {PP0H})";

constexpr std::string_view kLevelWaitMaximumExit = R"(	movlw {maxLow}
	addwf {PP0},f
	movlw {maxHigh}
	btfsc {STATUS},0
	movlw {maxHighCarried}
	addwf {PP0H},f
	bcf {STATUS},2
	retlw 0)";

void WriteLevelWait(LibraryFile& f) {
    const uint32_t maximum = f.c.set.PulsinMaximum;
    std::string text(f.c.set.WatchdogEnabled ? kLevelWaitFed : kLevelWait);
    text.replace(text.find("{start}"), 7, maximum > 0 ? kLevelWaitMaximumStart : kLevelWaitStart);
    text.replace(text.find("{changed}"), 9, maximum > 0 ? "goto $ + 6" : "retlw 0");
    const std::initializer_list<Hole> holes = {{"max", std::to_string(maximum)},
                                               {"maxLow", std::to_string(maximum & 255)},
                                               {"maxHigh", std::to_string(maximum >> 8)},
                                               {"maxHighCarried", std::to_string((maximum >> 8) + 1)}};
    WriteCode(f, text, holes);
    if (maximum > 0) WriteCode(f, kLevelWaitMaximumExit, holes);
}

// The accumulator PP1H gains the duty each step; its carry, duty times in 256 steps, sets the pin.
// The pin is left an input.
constexpr std::string_view kPwm = R"(pwm movwf {GENH}
	movfw {PP0}
	iorwf {PP0H},w
	btfsc {STATUS},2
	goto i@nt
	call n@gt
	clrf {PP1H}
	clrf {PP2}
	comf {GENH},w
	call o@bi
	{fill}
	goto $ + 1
	movfw {PP1}
	addwf {PP1H},f
	movfw {INDF}
	iorwf {GENH},w
	btfss {STATUS},0
	xorwf {GENH},w
	movwf {INDF}
	incf {PP2},f
	btfsc {STATUS},2
	incf {PP0},f
	btfsc {STATUS},2
	incfsz {PP0H},f
	goto $ - 14
	movfw {GENH}
	goto i@bi)";

void WritePwm(LibraryFile& f) {
    for (const RequestFlag flag : {&LR::NeedFin, &LR::NeedNegate, &LR::NeedOBi, &LR::NeedIBi}) Request(f, flag);
    WriteCode(f, kPwm);
}

constexpr RoutineBlock kPulseBlocks[] = {
    {"c@ntn", &LR::NeedCounter, WriteCounterN},  {"c@nt", &LR::NeedCounterCore, WriteCounter},
    {"potn", &LR::NeedPot, WritePotN},           {"pot", &LR::NeedPotCore, WritePot},
    {"p@inn", &LR::NeedPulsin, WritePulsinN},    {"p@in", &LR::NeedPulsinCore, WritePulsin},
    {"p@outn", &LR::NeedPulsout, WritePulsoutN}, {"p@out", &LR::NeedPulsoutCore, WritePulsout},
    {"rc@inn", &LR::NeedRcin, WriteRcinN},       {"rc@in", &LR::NeedRcinCore, WriteRcin},
    {"fl@st", &LR::NeedFlSt, WriteLevelWait},    {"pwm@n", &LR::NeedPwmN, WritePwmN},
    {"pwm", &LR::NeedPwm, WritePwm},
};

} // namespace

std::span<const RoutineBlock> PulseBlocks() { return kPulseBlocks; }

} // namespace lib12
