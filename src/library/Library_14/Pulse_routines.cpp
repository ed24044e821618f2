// The timed pin routines: COUNTER (c@ntn, c@nt), PWM (pwm@n, pwm), PULSOUT (p@outn, p@out), PULSIN
// (p@inn, p@in), POT (potn, pot, p@lp) and RCIN (rc@inn, rc@in) with the level wait fl@st that
// PULSIN and RCIN share. Each "n" entry takes a pin number in W, converts it through c@pin (FSR =
// port, W = mask) and runs on into the entry after it, which takes FSR and W from the program for
// a pin written as a register bit.
//
// The ports lie in bank 0 and their TRIS registers at the same place in bank 1, so bit 7 of FSR
// switches between a pin's latch and its direction; a pin register above address 255 (banks 2 and 3)
// is reached with IRP set from GENL, again after a call that leaves through i@nt, which clears it. Every loop is cycle-counted: PULSOUT, PULSIN and
// RCIN count passes of 10 instruction cycles, PWM steps of 20, COUNTER passes of 20, of which it
// makes XtalMHz x 50 / 4 per millisecond.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// An "n" entry: the pin number converted, then on into the entry that the request places after it.
void WriteNumberEntry(LibraryFile14& f, std::string_view label, RequestFlag core) {
    Request(f, &LR::NeedCPin);
    Request(f, core);
    WriteCode(f, std::string(label) + " call c@pin");
    // A pin number is a pin of a port below address 256.
    if (f.c.drv.PinAboveByteAddress) WriteCode(f, "\tclrf {GENL}");
}

void WritePwmN(LibraryFile14& f) { WriteNumberEntry(f, "pwm@n", &LR::NeedPwm); }
void WritePulsoutN(LibraryFile14& f) { WriteNumberEntry(f, "p@outn", &LR::NeedPulsoutCore); }
void WritePulsinN(LibraryFile14& f) { WriteNumberEntry(f, "p@inn", &LR::NeedPulsinCore); }
void WritePotN(LibraryFile14& f) { WriteNumberEntry(f, "potn", &LR::NeedPotCore); }
void WriteRcinN(LibraryFile14& f) { WriteNumberEntry(f, "rc@inn", &LR::NeedRcinCore); }
void WriteCounterN(LibraryFile14& f) { WriteNumberEntry(f, "c@ntn", &LR::NeedCounterCore); }

// The pin's TRIS bit set, then COUNTER's time base: the product P of passes per millisecond and
// milliseconds lands in PP2, PP2H, PP0 and PP0H (above 20 MHz it can pass 2^24), and the loop counts
// it down a pass at a time: a byte is decremented when the bytes below it reach 0 together, and the
// loop ends when all four do. Loaded with each byte of P plus one (255 becomes 0, which stands for
// 256), the chain runs P + 1 passes. The first pass takes the previous level for high, so it counts
// nothing: its sample opens the gate, and the last of the P samples after it, 20 cycles apart, closes
// it exactly P x 20 cycles later, the time asked. PP3 OR (sample XOR mask) is zero exactly on a rising
// edge; a skip and the instruction it skips take 2 cycles either way, so every pass is 20 cycles.
// A gate of 0 ms counts nothing.
constexpr std::string_view kCounter = R"(c@nt movwf {GENH}
	{bank}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	movfw {PP1}
	iorwf {PP1H},w
	skpnz
	goto i@nt
	movlw {scaleLow}
	movwf {PP3}
	{scaleHigh}
	call m@py
	{bank}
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
	goto cnt@lp
	movfw {PP1}
	goto i@nt)";

// Passes per millisecond. Above 20 MHz the count passes a byte, so its high byte is loaded too.
void WriteCounter(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedMultiply);
    const uint32_t scale = static_cast<uint32_t>(f.c.XtalMHz) * 50 / 4;
    const std::string high = scale > 255 ? "movlw " + std::to_string(scale >> 8) + "\n\tmovwf {PP3H}" : "clrf {PP3H}";
    std::string text = WithPinBanks(f, kCounter);
    text.replace(text.find("{scaleHigh}"), 11, high);
    WriteCode(f, text, {{"scaleLow", std::to_string(scale & 255)}});
}

// The accumulator PP1H gains the duty each step; its carry, duty times in 256 steps, sets the pin.
constexpr std::string_view kPwm = R"(pwm movwf {GEN}
	{bank}
	movfw {PP0}
	iorwf {PP0H},w
	skpnz
	goto i@nt
	call n@gt
	clrf {PP1H}
	clrf {PP2}
	comf {GEN},w
	bsf {FSR},7
	andwf {INDF},f
	bcf {FSR},7
	{fill}
	goto $ + 1
	movfw {PP1}
	addwf {PP1H},f
	movf {INDF},w
	iorwf {GEN},w
	skpc
	xorwf {GEN},w
	movwf {INDF}
	incf {PP2},f
	skpnz
	incf {PP0},f
	skpnz
	incfsz {PP0H},f
	goto $ - 14
	movfw {GEN}
	bsf {FSR},7
	iorwf {INDF},f
	goto i@nt)";

void WritePwm(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedNegate);
    WriteCode(f, WithPinBanks(f, kPwm));
}

// The pin made an output and inverted for the period, counted up from its negative in passes of 10
// cycles; a period of 0 gives no pulse.
constexpr std::string_view kPulsout = R"(p@out movwf {GEN}
	{bank}
	xorlw 255
	bsf {FSR},7
	andwf {INDF},f
	movfw {PP0}
	iorwf {PP0H},w
	skpnz
	goto i@nt
	call n@gt
	bcf {FSR},7
	movfw {GEN}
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

void WritePulsout(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedNegate);
    WriteCode(f, WithPinBanks(f, kPulsout));
}

// PP1 is the level waited through first: the mask for a low pulse, 0 for a high one. The first wait
// lets a pulse already under way pass, the second waits for the pulse to begin, fl@st measures it.
constexpr std::string_view kPulsin = R"(p@in movwf {GEN}
	{bank}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	clrf {PP1}
	btfss {PP0},0
	movwf {PP1}
	call fl@st
	skpnz
	goto i@nt
	call fl@st
	skpnz
	goto i@nt
	goto fl@st)";

void WritePulsin(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedFlSt);
    WriteCode(f, WithPinBanks(f, kPulsin));
}

// The capacitor charged for 10 ms through the pin, then discharged in short steps: the pin is an
// output driving low for about 2 microseconds a step, and the sum grows by the scale for every step
// after which it still reads high. The result is the sum's high byte, 255 when it overflows.
constexpr std::string_view kPotHead = R"(pot movwf {GEN}
	{bank}
	call b@hi
	{bank}
	movlw 39
	movwf {PP0H}
	movlw 16
	call dlus@w
	movfw {GEN}
	iorwf {INDF},f
	bcf {FSR},7
	xorwf {INDF},f
	clrf {PP0H}
	clrf {PP0}
p@lp bsf {FSR},7
	movfw {GEN}
	xorwf {INDF},f
	{fill})";

constexpr std::string_view kPotTail = R"(	xorwf {INDF},f
	bcf {FSR},7
	andwf {INDF},w
	skpnz
	goto $ + 7
	movfw {PP2}
	addwf {PP0},f
	skpnc
	incfsz {PP0H},f
	goto p@lp
	decf {PP0H},f
	movfw {PP0H}
	goto i@nt)";

// The discharge step lengthens with the crystal so that it lasts about the same time.
void WritePot(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedBHi);
    Request(f, &LR::NeedDelayus);
    const int xtal = f.c.XtalMHz;
    WriteCode(f, WithPinBanks(f, kPotHead));
    if (xtal >= 8) WriteCode(f, "\tgoto $ + 1");
    if (xtal == 10) WriteCode(f, "\t{fill}");
    for (const int from : {12, 16, 20})
        if (xtal >= from) WriteCode(f, "\tgoto $ + 1");
    WriteCode(f, kPotTail);
}

// Runs on into fl@st, which measures the time until the pin leaves the level.
constexpr std::string_view kRcin = R"(rc@in movwf {GEN}
	{bank}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	clrf {PP1}
	btfss {PP0},0
	movwf {PP1})";

void WriteRcin(LibraryFile14& f) {
    Request(f, &LR::NeedFlSt);
    WriteCode(f, WithPinBanks(f, kRcin));
}

// Waits while the pin stays at the level PP1 names after the flip, counting passes of 10 cycles in
// PP0H:PP0 from 1. Z clear: the level changed; Z set: the count ran out (PP0H:PP0 = 0). With a
// PULSIN_MAXIMUM the count starts that far below 0 and the maximum is added back at the end.
constexpr std::string_view kLevelWait = R"(fl@st movfw {GEN}
	xorwf {PP1},f
{start}
	movfw {INDF}
	andwf {GEN},w
	xorwf {PP1},w
	skpz
	{changed}
	incf {PP0},f
	skpnz
	incfsz {PP0H},f
	goto $ - 8
	return)";

// With the watchdog on it is cleared every pass, in the two cycles that counting PP0 with incfsz
// saves; the pass in which PP0 wraps is two cycles longer and the next one two shorter, so every
// 256 passes still take 2560 cycles.
constexpr std::string_view kLevelWaitFed = R"(fl@st movfw {GEN}
	xorwf {PP1},f
{start}
	clrwdt
	nop
	movfw {INDF}
	andwf {GEN},w
	xorwf {PP1},w
	skpz
	{changed}
	incfsz {PP0},f
	goto $ - 8
	incfsz {PP0H},f
	goto $ - 8
	return)";

constexpr std::string_view kLevelWaitStart = "\tmovlw 1\n\tmovwf {PP0}\n\tclrf {PP0H}";

constexpr std::string_view kLevelWaitMaximumStart = R"(	movlw low ((-({max})) + 1)
	movwf {PP0}
	movlw low (((-({max})) + 1) >> 8)
	movwf {PP0H})";

constexpr std::string_view kLevelWaitMaximumExit = R"(fl@stext movlw {maxLow}
	addwf {PP0},f
	movlw {maxHigh}
	skpnc
	addlw 1
	addwf {PP0H},f
	clrz
	return)";

void WriteLevelWait(LibraryFile14& f) {
    const uint32_t maximum = f.c.set.PulsinMaximum;
    std::string text(f.c.set.WatchdogEnabled ? kLevelWaitFed : kLevelWait);
    text.replace(text.find("{start}"), 7, maximum > 0 ? kLevelWaitMaximumStart : kLevelWaitStart);
    text.replace(text.find("{changed}"), 9, maximum > 0 ? "goto fl@stext" : "return");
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
    {"pwm@n", &LR::NeedPwmN, WritePwmN},          {"pwm", &LR::NeedPwm, WritePwm},
    {"p@outn", &LR::NeedPulsout, WritePulsoutN},  {"p@out", &LR::NeedPulsoutCore, WritePulsout},
    {"p@inn", &LR::NeedPulsin, WritePulsinN},     {"p@in", &LR::NeedPulsinCore, WritePulsin},
    {"potn", &LR::NeedPot, WritePotN},            {"pot", &LR::NeedPotCore, WritePot},
    {"rc@inn", &LR::NeedRcin, WriteRcinN},        {"rc@in", &LR::NeedRcinCore, WriteRcin},
    {"fl@st", &LR::NeedFlSt, WriteLevelWait},
};

} // namespace

std::span<const RoutineBlock> CounterBlocks() { return kCounterBlocks; }
std::span<const RoutineBlock> PulseBlocks() { return kPulseBlocks; }

} // namespace lib14
