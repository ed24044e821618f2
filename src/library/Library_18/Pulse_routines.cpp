// The timed pin routines for 16-bit cores: COUNTER (c@ntn, c@nt), PWM (pwm@n, pwm), POT (potn,
// pot), PULSIN (p@inn, p@in), PULSOUT (p@outn, p@out) and RCIN (rc@inn, rc@in) with the level wait
// fl@st that PULSIN and RCIN share. The pin arrives in GEN (low byte of the port's address), GENL
// (its high byte) and GENH (the mask); each routine loads FSR0 from them. Each "n" entry takes a pin
// number in W and converts it through p@gen before running on into its routine.
//
// Every loop is cycle-counted: PULSOUT, PULSIN and RCIN count passes of 10 instruction cycles, a PWM
// step is 19 cycles, a COUNTER pass 20, of which it makes PassesPerMillisecond in a millisecond.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

void WriteNumberEntry(LibraryFile18& f, std::string_view label, RequestFlag core) {
    Request(f, &LR::NeedPGen);
    Request(f, core);
    WriteCode(f, std::string(label) + " call p@gen");
}

void WritePwmN(LibraryFile18& f) { WriteNumberEntry(f, "pwm@n", &LR::NeedPwm); }
void WritePotN(LibraryFile18& f) { WriteNumberEntry(f, "potn", &LR::NeedPotCore); }
void WritePulsinN(LibraryFile18& f) { WriteNumberEntry(f, "p@inn", &LR::NeedPulsinCore); }
void WritePulsoutN(LibraryFile18& f) { WriteNumberEntry(f, "p@outn", &LR::NeedPulsoutCore); }
void WriteRcinN(LibraryFile18& f) { WriteNumberEntry(f, "rc@inn", &LR::NeedRcinCore); }

// The program has already converted a pin number through p@gen before loading the period, so the
// conversion here only keeps the entry's shape; c@nt reloads the pin from GEN, GENL and GENH.
void WriteCounterN(LibraryFile18& f) {
    Request(f, &LR::NeedCPin);
    Request(f, &LR::NeedCounterCore);
    WriteCode(f, "c@ntn call c@pin");
}

// Passes per millisecond (a 3.58 MHz crystal is written as 3).
uint32_t PassesPerMillisecond(int xtalMHz) { return xtalMHz == 3 ? 45 : static_cast<uint32_t>(xtalMHz) * 50 / 4; }

// The time base: the product P of passes per millisecond and milliseconds lands in PP2, PP2H, PP0
// and PP0H, and the loop counts it down a pass at a time: a byte is decremented when the bytes below
// it reach 0 together, and the loop ends when all four do. Loaded with each byte of P plus one (255
// becomes 0, which stands for 256), the chain runs P + 1 passes. The first pass takes the previous
// level for high, so it counts nothing: its sample opens the gate, and the last of the P samples after
// it, 20 cycles apart, closes it exactly P x 20 cycles later, the time asked. PP3 OR (sample XOR mask)
// is zero exactly on a rising edge; a skip and the instruction it skips take 2 cycles either way, so
// every pass is 20 cycles. A gate of 0 ms counts nothing.
constexpr std::string_view kCounter = R"(c@nt movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	movfw {GENH}
	call i@bi
	movff {GEN},{FSR0L}
	movf {PP1},w
	iorwf {PP1H},w
	skpnz
	goto i@nt
	movlw {kLow}
	movwf {PP3}
	movlw {kHigh}
	movwf {PP3H}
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
	movfw {INDF0}
	andwf {GENH},w
	xorwf {GENH},w
	iorwf {PP3},f
	skpnz
	incf {PP1},f
	skpnz
	incf {PP1H},f
	xorwf {GENH},w
	movwf {PP3}
	decf {PP2},f
	skpnz
	decf {PP2H},f
	skpnz
	decf {PP0},f
	skpnz
	decfsz {PP0H},f
	bra cnt@lp
	movfw {PP1}
	goto i@nt)";

void WriteCounter(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedIBi);
    Request(f, &LR::NeedMultiply);
    const uint32_t k = PassesPerMillisecond(f.c.XtalMHz);
    WriteCode(f, kCounter, {{"kLow", std::to_string(k & 255)}, {"kHigh", std::to_string(k >> 8)}});
}

// The accumulator PP1H gains the duty each step; its carry, duty times in 256 steps, sets the pin.
// The pin is left an input, so that an RC filter on it keeps its level.
constexpr std::string_view kPwm = R"(pwm movfw {PP0}
	iorwf {PP0H},w
	skpnz
	goto i@nt
	call n@gt
	clrf {PP1H}
	clrf {PP2}
	movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	comf {GENH},w
	call o@bi
	movff {GEN},{FSR0L}
pwmloop call i@nt3
	movfw {PP1}
	addwf {PP1H},f
	movfw {INDF0}
	iorwf {GENH},w
	skpc
	xorwf {GENH},w
	movwf {INDF0}
	incf {PP2},f
	skpnz
	incf {PP0},f
	skpnz
	incfsz {PP0H},f
	bra pwmloop
	movfw {GENH}
	goto i@bi)";

void WritePwm(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedIBi);
    Request(f, &LR::NeedOBi);
    Request(f, &LR::NeedNegate);
    WriteCode(f, kPwm);
}

// 10 ms of charge through the pin driven high, then short discharge steps with the latch low: the
// sum grows by the scale for every step after which the pin still reads high.
constexpr std::string_view kPotHead = R"(pot movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	movfw {GENH}
	call b@hi
	movlw 10
	call dl@ms
	movfw {GENH}
	iorwf {INDF0},f
	movff GENL,{FSR1H}
	movff {GEN},{FSR1L}
	xorwf {INDF1},f
	clrf {PP0}
	clrf {PP0H}
pt@lp movfw {GENH}
	xorwf {INDF0},f
	{fill})";

constexpr std::string_view kPotTail = R"(	xorwf {INDF0},f
	andwf {INDF1},w
	bz $ + 14
	movfw {PP2}
	addwf {PP0},f
	skpnc
	incfsz {PP0H},f
	bra pt@lp
	decf {PP0H},f
	movfw {PP0H}
	goto i@nt)";

// The extra cycles of a discharge step keep it near 2 microseconds at every crystal.
struct PotStepFiller {
    int fromMHz;
    bool exactly;
    std::string_view line;
};
constexpr PotStepFiller kPotStepFillers[] = {
    {8, false, "\tbra $ + 2"},  {10, true, "\tnop"},        {12, false, "\tbra $ + 2"}, {16, false, "\tbra $ + 2"},
    {20, false, "\tbra $ + 2"}, {25, false, "\tbra $ + 2"}, {32, false, "\tbra $ + 2\n\tbra $ + 2"},
    {40, true, "\tbra $ + 2\n\tbra $ + 2"},
};

void WritePot(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedBHi);
    Request(f, &LR::NeedDelayms);
    const int xtal = f.c.XtalMHz;
    WriteCode(f, kPotHead);
    for (const PotStepFiller& filler : kPotStepFillers)
        if (filler.exactly ? xtal == filler.fromMHz : xtal >= filler.fromMHz) WriteCode(f, filler.line);
    WriteCode(f, kPotTail);
}

// The pin made an input; PP1 the level waited through first (the mask for a low pulse, 0 for a
// high one).
constexpr std::string_view kLevelEntry = R"({label} movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	movfw {GENH}
	call i@bi
	movff {GEN},{FSR0L}
	clrf {PP1}
	btfss {PP0},0
	movwf {PP1})";

// The first wait lets a pulse already under way pass, the second waits for the pulse to begin, the
// third measures it; a time-out in any of them gives 0.
constexpr std::string_view kPulsinTail = R"(	call fl@st
	skpnz
	goto i@nt
	call fl@st
	skpnz
	goto i@nt
	call fl@st
	goto i@nt)";

void WritePulsin(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedIBi);
    Request(f, &LR::NeedFlSt);
    WriteCode(f, kLevelEntry, {{"label", "p@in"}});
    WriteCode(f, kPulsinTail);
}

void WriteRcin(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedIBi);
    Request(f, &LR::NeedFlSt);
    WriteCode(f, kLevelEntry, {{"label", "rc@in"}});
    WriteCode(f, "\trcall fl@st\n\tgoto i@nt");
}

// The pin made an output and inverted for the width in passes of 10 cycles; a width of 0 gives no
// pulse.
constexpr std::string_view kPulsout = R"(p@out movff GENL,{FSR0H}
	movff {GEN},{FSR0L}
	comf {GENH},w
	call o@bi
	movfw {PP0}
	iorwf {PP0H},w
	skpnz
	goto i@nt
	call n@gt
	movff {GEN},{FSR0L}
	movfw {GENH}
	xorwf {INDF0},f
	{fill}
	bra $ + 2
	bra $ + 2
	incf {PP0},f
	skpnz
	incfsz {PP0H},f
	bra $ - 12
	xorwf {INDF0},f
	goto i@nt)";

void WritePulsout(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedOBi);
    Request(f, &LR::NeedNegate);
    WriteCode(f, kPulsout);
}

// Waits while the pin stays at the level PP1 names after the flip, counting passes of 10 cycles in
// PP0H:PP0 from 1. Z clear: the level changed; Z set: the count ran out (PP0H:PP0 = 0). With a
// PULSIN_MAXIMUM the count starts that far below 0 and the maximum is added back at fl@ex.
constexpr std::string_view kLevelWait = R"(fl@st movfw {GENH}
	xorwf {PP1},f
{start}
	movfw {INDF0}
	andwf {GENH},w
	xorwf {PP1},w
	skpz
	{changed}
	incf {PP0},f
	skpnz
	incfsz {PP0H},f
	bra $ - 16
	return)";

// With the watchdog on it is cleared every pass, in the two cycles that counting PP0 with incfsz
// saves; the pass in which PP0 wraps is two cycles longer and the next one two shorter, so every
// 256 passes still take 2560 cycles.
constexpr std::string_view kLevelWaitFed = R"(fl@st movfw {GENH}
	xorwf {PP1},f
{start}
	clrwdt
	nop
	movfw {INDF0}
	andwf {GENH},w
	xorwf {PP1},w
	skpz
	{changed}
	incfsz {PP0},f
	bra $ - 16
	incfsz {PP0H},f
	bra $ - 16
	return)";

constexpr std::string_view kLevelWaitStart = "\tmovlw 1\n\tmovwf {PP0}\n\tclrf {PP0H}";

constexpr std::string_view kLevelWaitMaximumStart = R"(	movlw low ((-({max})) + 1)
	movwf {PP0}
	movlw low (((-({max})) + 1) >> 8)
	movwf {PP0H})";

constexpr std::string_view kLevelWaitMaximumExit = R"(fl@ex movlw {maxLow}
	addwf {PP0},f
	movlw {maxHigh}
	addwfc {PP0H},f
	bcf {STATUS},2
	return)";

void WriteLevelWait(LibraryFile18& f) {
    const uint32_t maximum = f.c.set.PulsinMaximum;
    std::string text(f.c.set.WatchdogEnabled ? kLevelWaitFed : kLevelWait);
    text.replace(text.find("{start}"), 7, maximum > 0 ? kLevelWaitMaximumStart : kLevelWaitStart);
    text.replace(text.find("{changed}"), 9, maximum > 0 ? "bra $ + 12" : "return");
    const std::initializer_list<Hole> holes = {{"max", std::to_string(maximum)},
                                               {"maxLow", std::to_string(maximum & 255)},
                                               {"maxHigh", std::to_string(maximum >> 8)}};
    WriteCode(f, text, holes);
    if (maximum > 0) WriteCode(f, kLevelWaitMaximumExit, holes);
}

constexpr RoutineBlock kCounterBlocks[] = {
    {"c@ntn", &LR::NeedCounter, WriteCounterN},
    {"c@nt", &LR::NeedCounterCore, WriteCounter},
};

constexpr RoutineBlock kPulseBlocks[] = {
    {"pwm@n", &LR::NeedPwmN, WritePwmN},         {"pwm", &LR::NeedPwm, WritePwm},
    {"potn", &LR::NeedPot, WritePotN},           {"pot", &LR::NeedPotCore, WritePot},
    {"p@inn", &LR::NeedPulsin, WritePulsinN},    {"p@in", &LR::NeedPulsinCore, WritePulsin},
    {"p@outn", &LR::NeedPulsout, WritePulsoutN}, {"p@out", &LR::NeedPulsoutCore, WritePulsout},
    {"rc@inn", &LR::NeedRcin, WriteRcinN},       {"rc@in", &LR::NeedRcinCore, WriteRcin},
    {"fl@st", &LR::NeedFlSt, WriteLevelWait},
};

} // namespace

std::span<const RoutineBlock> CounterBlocks() { return kCounterBlocks; }
std::span<const RoutineBlock> PulseBlocks() { return kPulseBlocks; }

} // namespace lib18
