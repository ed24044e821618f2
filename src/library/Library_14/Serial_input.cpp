// The receiving side of the serial commands: the number readers in@bin, in@hex, in@dec (16 and 32
// bits) with the VAL entries that read a number out of a RAM array, the software receivers of SERIN
// (serin, srin@f, srin@t, srin@ft with the mode-word bit delay srin@d) and of RSIN (rsin, rsin2), the
// USART receivers hrsin and hrsin2, and the character dispatcher ch@rcv, which fetches one character
// from the device whose code the statement wrote into RPFH.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "symbols/Handler_work_bytes.h"

namespace lib14 {

namespace {

using libtext::Guarded;

// A receiver that can give up leaves the carry clear; every number reader then stops at once.
bool ReceiveCanTimeOut(const LibraryRequests& n) { return n.NeedSrinT || n.NeedHrsinTimeout || n.NeedRsinto || n.NeedHrsin2Timeout; }

bool ReadsRam(const LibraryRequests& n) { return n.NeedValdec32 || n.NeedValhex32 || n.NeedValbin32; }

// Passes of a 20-cycle loop in one millisecond.
uint32_t PassesPerMillisecond(const Compiler& c) { return (static_cast<uint32_t>(c.XtalMHz) * 50) >> 2; }

// A text in RAM ends at its 0 byte: before the first digit a 0 read from RAM ends the number with
// what was read, so that VAL never reads past the array. A 0 that arrives on a serial line is only a
// character before the number (a break or a padding byte) and is skipped like any other non-digit:
// the zero flag is cleared unless ch@rcv read RAM. The lines go into the template itself, so that
// each is counted as the instruction it is.
std::string WithZeroEnd(const LibraryFile14& f, std::string_view text, std::string_view finish) {
    constexpr std::string_view kHole = "{zero}";
    const std::string lines = ReadsRam(f.c.need) ? "\tiorlw 0\n\tbtfss {RPFH},7\n\tclrz\n\tskpnz\n\tgoto " + std::string(finish) + "\n" : "";
    std::string out(text);
    out.replace(out.find(kHole), kHole.size(), lines);
    return out;
}

void WriteReader(LibraryFile14& f, std::string_view text, std::string_view finish, bool wide) {
    Request(f, &LibraryRequests::NeedChRcv);
    Request(f, &LibraryRequests::NeedFin);
    Request(f, wide ? &LibraryRequests::NeedInFinish32 : &LibraryRequests::NeedInFinish);
    WriteCode(f, Guarded(WithZeroEnd(f, text, finish), ReceiveCanTimeOut(f.c.need)));
}

// A minus sign (45) before the first digit marks the number negative; W is the character again.
// Binary digits: 48 and 49.
constexpr std::string_view kBin = R"(in@bin clrf {PP2}
	clrf {PP2H}
	bcf {GPR},5
in@binb call ch@rcv
	{guard}
{zero}	addlw 211
	skpnz
	bsf {GPR},5
	addlw 45
	addlw 206
	skpnc
	goto in@binb
	addlw 2
	skpc
	goto in@binb
in@bnl movwf {PP1}
	rrf {PP1},w
	rlf {PP2},f
	rlf {PP2H},f
	decf {GEN4H},f
	skpnz
	goto in@bnf
	call ch@rcv
	{guard}
	addlw 206
	skpnc
	goto in@bnf
	addlw 2
	skpc
	goto in@bnf
	goto in@bnl)";

// Hexadecimal digits: 0 to 9 and the capitals A to F.
constexpr std::string_view kHex = R"(in@hex clrf {PP2}
	clrf {PP2H}
	bcf {GPR},5
in@hexb call ch@rcv
	{guard}
{zero}	addlw 211
	skpnz
	bsf {GPR},5
	addlw 45
	addlw 198
	skpnc
	goto $ + 5
	addlw 10
	skpc
	goto in@hexb
	goto in@hxl1
	addlw 243
	skpnc
	goto in@hexb
	addlw 6
	skpc
	goto in@hexb
	addlw 10
in@hxl1 movwf {PP1}
	movlw 4
	movwf {PP1H}
in@hxm clrc
	rlf {PP2},f
	rlf {PP2H},f
	decfsz {PP1H},f
	goto in@hxm
	movfw {PP1}
	iorwf {PP2},f
	decf {GEN4H},f
	skpnz
	goto in@bnf
	call ch@rcv
	{guard}
	addlw 198
	skpnc
	goto $ + 5
	addlw 10
	skpc
	goto in@bnf
	goto in@hxl1
	addlw 243
	skpnc
	goto in@bnf
	addlw 6
	skpc
	goto in@bnf
	addlw 10
	goto in@hxl1)";

// Ten times the value by two doublings, an addition and a doubling, then the digit added.
constexpr std::string_view kDec = R"(in@dec clrf {PP2}
	clrf {PP2H}
	bcf {GPR},5
in@decb call ch@rcv
	{guard}
{zero}	addlw 211
	skpnz
	bsf {GPR},5
	addlw 45
	addlw 198
	skpnc
	goto in@decb
	addlw 10
	skpc
	goto in@decb
in@dcl1 movwf {PP1}
	clrc
	rlf {PP2},w
	movwf {PP0}
	rlf {PP2H},w
	movwf {PP0H}
	rlf {PP0},w
	rlf {PP0H},f
	addwf {PP2},f
	skpnc
	incf {PP0H},f
	movfw {PP0H}
	addwf {PP2H},f
	rlf {PP2},f
	rlf {PP2H},f
	movfw {PP1}
	addwf {PP2},f
	skpnc
	incf {PP2H},f
	decf {GEN4H},f
	skpnz
	goto in@bnf
	call ch@rcv
	{guard}
	addlw 198
	skpnc
	goto in@bnf
	addlw 10
	skpnc
	goto in@dcl1)";

constexpr std::string_view kBin32 = R"(in@bin32 clrf {PP2}
	clrf {PP2H}
	clrf {PP2HH}
	clrf {PP2HHH}
	bcf {GPR},5
in@binb32 call ch@rcv
	{guard}
{zero}	addlw 211
	skpnz
	bsf {GPR},5
	addlw 45
	addlw 206
	skpnc
	goto in@binb32
	addlw 2
	skpc
	goto in@binb32
in@bnl32 movwf {PP1}
	rrf {PP1},w
	rlf {PP2},f
	rlf {PP2H},f
	rlf {PP2HH},f
	rlf {PP2HHH},f
	decf {GEN4H},f
	skpnz
	goto in@bnf32
	call ch@rcv
	{guard}
	addlw 206
	skpnc
	goto in@bnf32
	addlw 2
	skpc
	goto in@bnf32
	goto in@bnl32)";

constexpr std::string_view kHex32 = R"(in@hex32 clrf {PP2}
	clrf {PP2H}
	clrf {PP2HH}
	clrf {PP2HHH}
	bcf {GPR},5
in@hexb32 call ch@rcv
	{guard}
{zero}	addlw 211
	skpnz
	bsf {GPR},5
	addlw 45
	addlw 198
	skpnc
	goto $ + 5
	addlw 10
	skpc
	goto in@hexb32
	goto in@hxl132
	addlw 243
	skpnc
	goto in@hexb32
	addlw 6
	skpc
	goto in@hexb32
	addlw 10
in@hxl132 movwf {PP1}
	movlw 4
	movwf {PP1H}
in@hxm32 clrc
	rlf {PP2},f
	rlf {PP2H},f
	rlf {PP2HH},f
	rlf {PP2HHH},f
	decfsz {PP1H},f
	goto in@hxm32
	movfw {PP1}
	iorwf {PP2},f
	decf {GEN4H},f
	skpnz
	goto in@bnf32
	call ch@rcv
	{guard}
	addlw 198
	skpnc
	goto $ + 5
	addlw 10
	skpc
	goto in@bnf32
	goto in@hxl132
	addlw 243
	skpnc
	goto in@bnf32
	addlw 6
	skpc
	goto in@bnf32
	addlw 10
	goto in@hxl132)";

// Ten times the value by shifts and additions, (4 x value + value) x 2, then the digit added with
// its carry rippled upward: some forty cycles, so that the next digit's start bit is still looked for
// in time at the top software serial rates (a general 32-bit multiply took hundreds and lost it).
constexpr std::string_view kDec32 = R"(in@dec32 clrf {PP2}
	clrf {PP2H}
	clrf {PP2HH}
	clrf {PP2HHH}
	bcf {GPR},5
in@decb32 call ch@rcv
	{guard}
{zero}	addlw 211
	skpnz
	bsf {GPR},5
	addlw 45
	addlw 198
	skpnc
	goto in@decb32
	addlw 10
	skpc
	goto in@decb32
in@dcl132 movwf {PP1}
	clrc
	rlf {PP2},w
	movwf {PP0}
	rlf {PP2H},w
	movwf {PP0H}
	rlf {PP2HH},w
	movwf {PP0HH}
	rlf {PP2HHH},w
	movwf {PP0HHH}
	clrc
	rlf {PP0},f
	rlf {PP0H},f
	rlf {PP0HH},f
	rlf {PP0HHH},f
	movfw {PP0}
	addwf {PP2},f
	movfw {PP0H}
	skpnc
	incfsz {PP0H},w
	addwf {PP2H},f
	movfw {PP0HH}
	skpnc
	incfsz {PP0HH},w
	addwf {PP2HH},f
	movfw {PP0HHH}
	skpnc
	incfsz {PP0HHH},w
	addwf {PP2HHH},f
	clrc
	rlf {PP2},f
	rlf {PP2H},f
	rlf {PP2HH},f
	rlf {PP2HHH},f
	movfw {PP1}
	addwf {PP2},f
	skpnc
	incfsz {PP2H},f
	goto $ + 4
	incfsz {PP2HH},f
	goto $ + 2
	incf {PP2HHH},f
	decf {GEN4H},f
	skpnz
	goto in@bnf32
	call ch@rcv
	{guard}
	addlw 198
	skpnc
	goto in@bnf32
	addlw 10
	skpnc
	goto in@dcl132)";

// A program that reads numbers of one base into both widths gets the 32-bit reader alone, with the
// 16-bit reader's label on its entry: the statements take the value from PP2 and PP2H, where the
// wide reader leaves its low word, cut as the 16-bit reader cuts it, and the 60 words of the second
// reader stay free in page 0. An interrupt handler's context save keeps the 16-bit reader's bytes
// only, so a handler that reads into the narrow width keeps its own reader.
bool NarrowReaderShared(const LibraryFile14& f, RequestFlag narrow, RequestFlag wide) {
    const LibraryRequests& n = f.c.need;
    return n.*narrow && n.*wide && !HandlerCallsRoutine(f.c, narrow);
}

void WriteNarrowReader(LibraryFile14& f, std::string_view text, RequestFlag narrow, RequestFlag wide) {
    if (!NarrowReaderShared(f, narrow, wide)) WriteReader(f, text, "in@bnf", false);
}

void WriteWideReader(LibraryFile14& f, std::string_view text, std::string_view narrowLabel, RequestFlag narrow, RequestFlag wide) {
    if (NarrowReaderShared(f, narrow, wide)) WriteCode(f, narrowLabel);
    WriteReader(f, text, "in@bnf32", true);
}

void WriteInBin(LibraryFile14& f) { WriteNarrowReader(f, kBin, &LibraryRequests::NeedInBin, &LibraryRequests::NeedInBin32); }
void WriteInHex(LibraryFile14& f) { WriteNarrowReader(f, kHex, &LibraryRequests::NeedInHex, &LibraryRequests::NeedInHex32); }
void WriteInDec(LibraryFile14& f) { WriteNarrowReader(f, kDec, &LibraryRequests::NeedInDec, &LibraryRequests::NeedInDec32); }
void WriteInBin32(LibraryFile14& f) { WriteWideReader(f, kBin32, "in@bin", &LibraryRequests::NeedInBin, &LibraryRequests::NeedInBin32); }
void WriteInHex32(LibraryFile14& f) { WriteWideReader(f, kHex32, "in@hex", &LibraryRequests::NeedInHex, &LibraryRequests::NeedInHex32); }
void WriteInDec32(LibraryFile14& f) { WriteWideReader(f, kDec32, "in@dec", &LibraryRequests::NeedInDec, &LibraryRequests::NeedInDec32); }

// The minus sign seen: the value is negated. With a receiver that can give up, the carry set says
// the number arrived.
void WriteFinish(LibraryFile14& f, std::string_view text) {
    WriteCode(f, text);
    if (ReceiveCanTimeOut(f.c.need)) WriteCode(f, "\tsetc");
    WriteCode(f, "\tgoto i@nt");
}

void WriteInFinish(LibraryFile14& f) {
    WriteFinish(f, R"(in@bnf btfss {GPR},5
	goto $ + 6
	comf {PP2},f
	comf {PP2H},f
	incf {PP2},f
	skpnz
	incf {PP2H},f
	movfw {PP2})");
}

void WriteInFinish32(LibraryFile14& f) {
    WriteFinish(f, R"(in@bnf32 btfss {GPR},5
	goto $ + 12
	comf {PP2},f
	comf {PP2H},f
	comf {PP2HH},f
	comf {PP2HHH},f
	incf {PP2},f
	skpnz
	incf {PP2H},f
	skpnz
	incf {PP2HH},f
	skpnz
	incf {PP2HHH},f
	movfw {PP2})");
}

// VAL: W holds the array's address; RPFH 128 makes ch@rcv read RAM through FSR, with no digit limit.
void WriteValEntry(LibraryFile14& f, std::string_view label, std::string_view reader, RequestFlag readerFlag) {
    Request(f, readerFlag);
    WriteCode(f, std::string(label) + "\n\tmovwf {FSR}\n\tclrf {GEN4H}\n\tmovlw 128\n\tmovwf {RPFH}\n\tgoto " + std::string(reader));
}

void WriteValDec(LibraryFile14& f) { WriteValEntry(f, "valdec@32", "in@dec32", &LibraryRequests::NeedInDec32); }
void WriteValHex(LibraryFile14& f) { WriteValEntry(f, "valhex@32", "in@hex32", &LibraryRequests::NeedInHex32); }
void WriteValBin(LibraryFile14& f) { WriteValEntry(f, "valbin@32", "in@bin32", &LibraryRequests::NeedInBin32); }

constexpr RoutineBlock kNumberInputBlocks[] = {
    {"valdec@32", &LibraryRequests::NeedValdec32, WriteValDec},
    {"valhex@32", &LibraryRequests::NeedValhex32, WriteValHex},
    {"valbin@32", &LibraryRequests::NeedValbin32, WriteValBin},
    {"in@bin", &LibraryRequests::NeedInBin, WriteInBin},
    {"in@hex", &LibraryRequests::NeedInHex, WriteInHex},
    {"in@dec", &LibraryRequests::NeedInDec, WriteInDec},
    {"in@bnf", &LibraryRequests::NeedInFinish, WriteInFinish},
    {"in@bin32", &LibraryRequests::NeedInBin32, WriteInBin32},
    {"in@hex32", &LibraryRequests::NeedInHex32, WriteInHex32},
    {"in@dec32", &LibraryRequests::NeedInDec32, WriteInDec32},
    {"in@bnf32", &LibraryRequests::NeedInFinish32, WriteInFinish32},
};

// ---------------------------------------------------------------- SERIN

// The instruction cycles of one bit of SERIN's and of SEROUT's loop besides srin@d's wait, from one
// sample (one pin write) to the next; SERIN's sample routine sets IRP for a pin above address 255 as
// well. Each loop waits the few cycles more that make it a whole number of microseconds.
constexpr uint32_t kBitLoopCycles = 25;

uint32_t Crystal(const Compiler& c) { return c.XtalMHz > 0 ? static_cast<uint32_t>(c.XtalMHz) : 1; }

uint32_t BitLoopOwnCycles(const LibraryFile14& f, Direction way) { return kBitLoopCycles + (way == Direction::Receive ? PinBankCycles(f) : 0); }

// The cycles that make a loop of `cycles` a whole number of microseconds (4 / crystal each).
uint32_t BitPadCycles(const LibraryFile14& f, Direction way) {
    const uint32_t cycles = BitLoopOwnCycles(f, way);
    uint32_t pad = 0;
    while ((cycles + pad) * 4 % Crystal(f.c) != 0) ++pad;
    return pad;
}

uint32_t BitLoopCycles(const LibraryFile14& f, Direction way) { return BitLoopOwnCycles(f, way) + BitPadCycles(f, way); }

// The mode word's field is the bit time less 20 microseconds: the correction gives the 20 back and
// takes the loop's own cycles off, in microseconds (an instruction cycle is 4 / crystal).
int32_t SerialBitCorrection(const LibraryFile14& f, Direction way) {
    const uint32_t xtal = Crystal(f.c);
    return 20 - static_cast<int32_t>(BitLoopCycles(f, way) * 4 / xtal);
}

} // namespace

// The pad's instructions, each followed by its line end and a TAB: a "goto $ + 1" for two cycles, a
// filler for one.
std::string SerialBitPad(const LibraryFile14& f, Direction way) {
    const uint32_t cycles = BitPadCycles(f, way);
    std::string text;
    for (uint32_t k = 0; k < cycles / 2; ++k) text += "goto $ + 1\n\t";
    if (cycles % 2 == 1) text += std::string(f.c.set.WatchdogEnabled ? "clrwdt" : "nop") + "\n\t";
    return text;
}

// Both corrections have the crystal's sign (negative at 4 MHz only), so srin@n holds one high byte,
// and SERIN's low byte: SEROUT's loop calls it when its correction is the same, else srin@k with its
// own in W.
std::string SerialBitDelayCall(const LibraryFile14& f) {
    const int32_t send = SerialBitCorrection(f, Direction::Send);
    if (send == SerialBitCorrection(f, Direction::Receive)) return "call srin@n";
    return "movlw " + std::to_string(static_cast<uint32_t>(send) & 255) + "\n\tcall srin@k";
}

namespace {

// The flow pin goes to its ready level (low, or high when inverted) for one character and back.
constexpr std::string_view kFlowReceive = R"({label} movfw {GEN2}
	movwf {FSR}
	{bank2}
	movfw {GEN2H}
	btfss {PP5H},6
	call b@lo
	btfsc {PP5H},6
	call b@hi
	call {receiver}
	movfw {GEN2}
	movwf {FSR}
	{bank2}
	movfw {GEN2H}
	xorwf {INDF},f
	movfw {PP1}
	return)";

void WriteFlowReceive(LibraryFile14& f, std::string_view label, std::string_view receiver) {
    Request(f, &LibraryRequests::NeedBHi);
    Request(f, &LibraryRequests::NeedBLo);
    WriteCode(f, WithPinBanks(f, kFlowReceive), {{"label", std::string(label)}, {"receiver", std::string(receiver)}});
}

void WriteSerinFlow(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSerin);
    WriteFlowReceive(f, "srin@f", "serin");
}

void WriteSerinFlowTimeout(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSrinT);
    WriteFlowReceive(f, "srin@ft", "srin@t");
}

// One 20-cycle pass of a time-out loop that samples the SERIN pin: to `target` when the line shows
// the level `skip` does not skip, else the count of GEN3H:GEN3 milliseconds.
constexpr std::string_view kSerinTimedPass = R"({label} {fill}
	call srin@b
	{skip}
	goto {target}
	decfsz {PP1},f
	goto {label}
	movlw 255
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	goto i@nt
	movlw {passes}
	movwf {PP1}
	goto {label})";

// GEN3H:GEN3 milliseconds of about PassesPerMillisecond passes each; the first pass is a single one.
// The idle level (the stop bit of the character before) is waited for first, then the start level,
// both within the one time-out.
void WriteSerinTimeout(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrinS);
    WriteCode(f, R"(srin@t call srin@n
	movfw {GEN3}
	movwf {PP0}
	movfw {GEN3H}
	movwf {PP0H}
	movlw 1
	movwf {PP1})");
    const std::string passes = std::to_string(PassesPerMillisecond(f.c) & 255);
    WriteCode(f, kSerinTimedPass, {{"label", "srin@ti"}, {"skip", "skpnc"}, {"target", "srin@ts"}, {"passes", passes}});
    WriteCode(f, kSerinTimedPass, {{"label", "srin@ts"}, {"skip", "skpc"}, {"target", "srin@s"}, {"passes", passes}});
}

// Works out the bit delay, waits for the idle level (the stop bit of the character before), then for
// the start level, and falls into srin@s, which follows it.
void WriteSerin(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedSrinS);
    const std::string clear = f.c.set.WatchdogEnabled ? "\tclrwdt\n" : "";
    WriteCode(f, "serin call srin@n\nsrin@i\n" + clear + "\tcall srin@b\n\tskpc\n\tgoto srin@i\nsrin@w\n" + clear + "\tcall srin@b\n\tskpnc\n\tgoto srin@w");
}

// The first sample falls half a bit into the first data bit: srin@s waits one and a half bit delays
// from the start level seen, and the lines from the sample that saw it to the first data sample take
// about the loop's half bit and half a pass of the wait for the start, in which the edge came at a
// moment unknown, so that the sample lands within a few cycles of the bit's middle at every rate.
// Then each bit is sampled and counted, and srin@d waits the rest of the bit.
// PP4 counts the one bits received; with parity in the mode word bit 0 of PP4 set means a bad
// character. Without parity in the mode word the count is cleared, whatever SERIAL_PARITY says, so
// that no character is reported bad when there is no parity bit to test.
void WriteSerinCharacter(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrinSd);
    Request(f, &LibraryRequests::NeedDelayus);
    const Settings& s = f.c.set;
    const uint32_t bits = s.SerialData;
    WriteCode(f, R"(srin@s clrc
	rrf {PP6H},w
	movwf {PP0H}
	rrf {PP6},w
	addwf {PP6},w
	skpnc
	incf {PP0H},f
	movwf {PP0}
	movfw {PP6H}
	addwf {PP0H},f
	movfw {PP0}
	call dlus@w
	clrf {PP4})");
    if (bits == 0) WriteCode(f, "\tmovlw 8");
    else WriteCode(f, "\tclrf {PP1}\n\tmovlw " + std::to_string(bits));
    WriteCode(f, R"(	movwf {PP1H}
srin@lp call srin@b
	skpnc
	incf {PP4},f
	rrf {PP1},f
	decfsz {PP1H},f
	goto srin@dl
	btfsc {PP5H},5
	bcf {PP1},7)");
    if (bits == 9) WriteCode(f, "\trlf {PP1},f");
    if (s.SerialParity == 1) WriteCode(f, "\tincf {PP4},f");
    WriteCode(f, "\tbtfss {PP5H},5\n\tclrf {PP4}");
    if (bits >= 1 && bits <= 7) {
        WriteCode(f, "\tclrc");
        for (uint32_t shift = bits; shift < 8; ++shift) WriteCode(f, "\trrf {PP1},f");
    }
    if (f.c.need.NeedSrinT) WriteCode(f, "\tsetc");
    WriteCode(f, WithPinBanks(f, R"(	movfw {PP1}
	goto i@nt
srin@dl {pad}call srin@d
	goto srin@lp
srin@b movfw {GEN}
	movwf {FSR}
	{bank}
	movfw {GENH}
	bsf {FSR},7
	iorwf {INDF},f
	bcf {FSR},7
	andwf {INDF},w
	btfsc {PP5H},6
	xorwf {GENH},w
	addlw 255
	return)"),
              {{"pad", SerialBitPad(f, Direction::Receive)}});
}

// srin@n works out the bit delay once a character, before its start bit: the mode word's bit-time
// field (its low 13 bits) plus the correction in W (low byte; the high byte is the crystal's) into
// PP6H:PP6, where no routine a character runs keeps anything. srin@d then loads it into dlus@w as a
// caller of dlus@w loads a count, so that the bit loop's own instructions are all the correction
// needs to give back. Recomputing the delay from the mode word each bit, as the loop once did, took
// longer than a bit at 19200 baud on a 4 MHz part.
void WriteSerinDelay(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedDelayus);
    const auto receive = static_cast<uint32_t>(SerialBitCorrection(f, Direction::Receive));
    WriteCode(f, R"(srin@n movlw {low}
srin@k addwf {PP5},w
	movwf {PP6}
	movfw {PP5H}
	andlw 31
	skpnc
	addlw 1)",
              {{"low", std::to_string(receive & 255)}});
    // The high byte is 255 at 4 MHz, where the loop takes more than the 20 microseconds, else 0.
    if (((receive >> 8) & 255) != 0) WriteCode(f, "\taddlw " + std::to_string((receive >> 8) & 255));
    WriteCode(f, R"(	movwf {PP6H}
	return
srin@d movfw {PP6H}
	movwf {PP0H}
	movfw {PP6}
	goto dlus@w)");
}

// ---------------------------------------------------------------- RSIN

std::string RsinPin(const Settings& s) { return s.RsinPort + "," + std::to_string(s.RsinPin); }

// The start level: low in true mode, high when inverted.
std::string SkipUnlessStart(const Settings& s) { return s.RsinMode == 1 ? "btfsc" : "btfss"; }
std::string SkipUnlessIdle(const Settings& s) { return s.RsinMode == 1 ? "btfss" : "btfsc"; }

// The bit time in microseconds less the instructions of one bit around the delay, as sr@dly waits.
uint32_t BitDelayMicroseconds(const Compiler& c) {
    const auto xtal = static_cast<uint32_t>(c.XtalMHz > 0 ? c.XtalMHz : 1);
    const uint32_t baud = c.set.SerialBaud > 0 ? c.set.SerialBaud : 1;
    const uint32_t bit = 1000000 / baud;
    return bit > 52 / xtal ? bit - 52 / xtal : 0;
}

void WriteRsinEquates(LibraryFile14& f) {
    const Settings& s = f.c.set;
    WriteText(f, "RSIN_PORT = " + s.RsinPort + "\nRSIN_PIN = " + std::to_string(s.RsinPin) + "\nRSIN_MODE = " + std::to_string(s.RsinMode));
}

// One 20-cycle pass of RSIN's time-out loop: to `target` when the line shows the level `skip` does
// not skip, else the count of the time-out.
constexpr std::string_view kRsinTimedPass = R"({label} {fill}
	{skip} {pin}
	goto {target}
	movlw 255
	addwf {PP1},f
	skpc
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	goto i@nt
	incf {PP1},w
	movlw {passes}
	skpnz
	movwf {PP1}
	{fill}
	goto $ + 1
	goto {label})";

// RSIN_TIMEOUT milliseconds, counted in PP0H:PP0 with PassesPerMillisecond 20-cycle passes of PP1
// each: the idle level (the stop bit of the character before) first, then the start level, both
// within the one time-out.
void WriteRsinTimeout(LibraryFile14& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedRsinSt);
    const Settings& s = c.set;
    WriteRsinEquates(f);
    WriteCode(f, R"(rsin2 movlw {low}
	movwf {PP0}
	movlw {high}
	movwf {PP0H}
	clrf {PP1}
	bsf {STATUS},5
	bsf {pin}
	bcf {STATUS},5)",
              {{"low", std::to_string(s.RsinTimeout & 255)}, {"high", std::to_string((s.RsinTimeout >> 8) & 255)}, {"pin", RsinPin(s)}});
    const std::string passes = std::to_string(PassesPerMillisecond(c) & 255);
    WriteCode(f, kRsinTimedPass, {{"label", "rsin@ti"}, {"skip", SkipUnlessIdle(s)}, {"pin", RsinPin(s)}, {"target", "rsin@ts"}, {"passes", passes}});
    WriteCode(f, kRsinTimedPass, {{"label", "rsin@ts"}, {"skip", SkipUnlessStart(s)}, {"pin", RsinPin(s)}, {"target", "rsin@st"}, {"passes", passes}});
}

// Waits for the idle level (the stop bit of the character before), then for the start level, and
// falls into rsin@st.
void WriteRsin(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedRsinSt);
    const Settings& s = f.c.set;
    if (!f.c.need.NeedRsinto) WriteRsinEquates(f);
    WriteCode(f, R"(rsin bsf {STATUS},5
	bsf {pin}
	bcf {STATUS},5
	{fill}
	{start} {pin}
	goto $ - 2
	{fill}
	{idle} {pin}
	goto $ - 2)",
              {{"pin", RsinPin(s)}, {"idle", SkipUnlessIdle(s)}, {"start", SkipUnlessStart(s)}});
}

// A quarter bit after the start edge, then eight bits a bit time apart, lowest first. The receiver
// returns at once, in the last data bit: its callers look for the idle level before the next start.
void WriteRsinCharacter(LibraryFile14& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrDly);
    Request(f, &LibraryRequests::NeedDelayus);
    const Settings& s = c.set;
    const uint32_t bit = BitDelayMicroseconds(c);
    WriteCode(f, R"(rsin@st movlw {qh}
	movwf {PP0H}
	movlw {ql}
	call dlus@w
	movlw 8
	movwf {PP1H}
	call sr@dly
	clrc
	{idle} {pin}
	setc
	rrf {PP1},f
	clrwdt
	goto $ + 1
	decfsz {PP1H},f
	goto $ - 8)",
              {{"qh", std::to_string(bit >> 10)},
               {"ql", std::to_string((bit >> 2) & 255)},
               {"pin", RsinPin(s)},
               {"idle", SkipUnlessIdle(s)}});
    if (c.need.NeedRsinto) WriteCode(f, "\tsetc");
    WriteCode(f, "\tmovfw {PP1}\n\tgoto i@nt");
}

// ---------------------------------------------------------------- USART

// A receive overrun stops the USART until CREN is toggled.
void WriteOverrunClear(LibraryFile14& f) {
    if (f.c.set.HserialSettings.Clear == 0) return;
    WriteCode(f, "\tbtfsc {RCSTA},OERR\n\tbcf {RCSTA},CREN\n\tbsf {RCSTA},CREN");
}

// GENH:GEN milliseconds; the inner count PP1H:PP1 runs PassesPerMillisecond 20-cycle passes.
void WriteHrsinTimeout(LibraryFile14& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedHrsinCore);
    WriteCode(f, "hrsin2");
    WriteOverrunClear(f);
    const uint32_t passes = PassesPerMillisecond(c);
    WriteCode(f, R"(	movfw {GEN}
	movwf {PP0}
	movfw {GENH}
	movwf {PP0H}
	clrf {PP1}
	clrf {PP1H}
	goto $ + 1
	goto $ + 1
	{fill}
	btfsc {PIR1},RCIF
	goto h@rsin
	movlw 255
	addwf {PP1},f
	skpc
	addwf {PP1H},f
	skpc
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	goto i@nt
	incfsz {PP1},w
	goto $ - 16
	incfsz {PP1H},w
	goto $ - 17
	movlw {low}
	movwf {PP1}
	movlw {high}
	movwf {PP1H}
	goto $ - 21)",
              {{"low", std::to_string(passes & 255)}, {"high", std::to_string((passes >> 8) & 255)}});
}

// Waits for a character and falls into h@rsin.
void WriteHrsin(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedHrsinCore);
    WriteCode(f, "hrsin");
    WriteOverrunClear(f);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfss {PIR1},RCIF\n\tgoto $ - 2");
    else WriteCode(f, "\tbtfss {PIR1},RCIF\n\tgoto $ - 1");
}

// With parity bit 7 is the parity bit: PP4 bit 0 is set when the count of ones is wrong, and the
// character keeps its seven data bits.
void WriteHrsinCore(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedHserialInit);
    WriteCode(f, "h@rsin movfw {RCREG}");
    if (f.c.need.NeedHsPar) {
        WriteCode(f, "\tcall hs@par");
        if (f.c.set.HserialSettings.Parity == 0) WriteCode(f, "\tincf {PP4},f");
        WriteCode(f, "\tandlw 127");
    }
    WriteCode(f, "\tsetc\n\tgoto i@nt");
}

// ---------------------------------------------------------------- ch@rcv

struct InputDevice {
    RequestFlag requested;
    int code;
    std::string_view routine;
};

constexpr InputDevice kInputDevices[] = {
    {&LibraryRequests::NeedHrsinTimeout, 0, "hrsin2"}, {&LibraryRequests::NeedHrsin, 1, "hrsin"},
    {&LibraryRequests::NeedSrinFt, 2, "srin@ft"},      {&LibraryRequests::NeedSrinT, 3, "srin@t"},
    {&LibraryRequests::NeedSrinF, 4, "srin@f"},        {&LibraryRequests::NeedSerin, 5, "serin"},
    {&LibraryRequests::NeedRsinto, 6, "rsin2"},        {&LibraryRequests::NeedRsin, 7, "rsin"},
};

// RPFH 128 reads the next byte of a RAM array through FSR. A code that matches no device returns
// rather than running into the next block.
void WriteCharacterReceive(LibraryFile14& f) {
    const LibraryRequests& n = f.c.need;
    WriteCode(f, "ch@rcv");
    for (const InputDevice& device : kInputDevices) {
        if (!(n.*device.requested)) continue;
        const std::string jump = "\n\tskpnz\n\tgoto " + std::string(device.routine);
        if (device.code == 0) WriteCode(f, "\tmovf {RPFH},f" + jump);
        else if (device.code == 1) WriteCode(f, "\tdecf {RPFH},w" + jump);
        else WriteCode(f, "\tmovfw {RPFH}\n\txorlw " + std::to_string(device.code) + jump);
    }
    if (ReadsRam(n)) {
        if (ReceiveCanTimeOut(n)) WriteCode(f, "\tsetc");
        WriteCode(f, "\tbtfss {RPFH},7\n\treturn\n\tmovfw {INDF}\n\tincf {FSR},f");
    }
    WriteCode(f, "\treturn");
}

constexpr RoutineBlock kSerialInputBlocks[] = {
    {"srin@f", &LibraryRequests::NeedSrinF, WriteSerinFlow},
    {"srin@ft", &LibraryRequests::NeedSrinFt, WriteSerinFlowTimeout},
    {"srin@t", &LibraryRequests::NeedSrinT, WriteSerinTimeout},
    {"serin", &LibraryRequests::NeedSerin, WriteSerin},
    {"srin@s", &LibraryRequests::NeedSrinS, WriteSerinCharacter},
    {"srin@d", &LibraryRequests::NeedSrinSd, WriteSerinDelay},
    {"rsin2", &LibraryRequests::NeedRsinto, WriteRsinTimeout},
    {"rsin", &LibraryRequests::NeedRsin, WriteRsin},
    {"rsin@st", &LibraryRequests::NeedRsinSt, WriteRsinCharacter},
    {"hrsin2", &LibraryRequests::NeedHrsinTimeout, WriteHrsinTimeout},
    {"hrsin", &LibraryRequests::NeedHrsin, WriteHrsin},
    {"h@rsin", &LibraryRequests::NeedHrsinCore, WriteHrsinCore},
    {"ch@rcv", &LibraryRequests::NeedChRcv, WriteCharacterReceive},
};

} // namespace

std::span<const RoutineBlock> NumberInputBlocks() { return kNumberInputBlocks; }
std::span<const RoutineBlock> SerialInputBlocks() { return kSerialInputBlocks; }

} // namespace lib14
