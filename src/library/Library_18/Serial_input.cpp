// The receiving side of the serial commands: the number readers in@bin, in@hex, in@dec (16 and 32
// bits) with the VAL entries that read a number out of a RAM array through FSR0, the software
// receivers of SERIN (serin, srin@f, srin@t, srin@ft with the mode-word bit delay srin@d) and of RSIN
// (rsin, rsin2), the receivers of both USARTs, and the character dispatcher ch@rcv, which fetches one
// character from the device whose code the statement wrote into RPFH. Jumps that may reach beyond a
// routine use skips and goto, which reach the whole library.
#include <array>

#include <cmath>

#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using libtext::Guarded;

// A receiver that can give up leaves the carry clear; every number reader then stops at once.
bool ReceiveCanTimeOut(const LibraryRequests& n) { return n.NeedSrinT || n.NeedHrsinTimeout || n.NeedRsinto || n.NeedHrsin2Timeout; }

bool ReadsRam(const LibraryRequests& n) { return n.NeedValdec32 || n.NeedValhex32 || n.NeedValbin32; }

uint32_t Xtal(const Compiler& c) { return c.XtalMHz > 0 ? static_cast<uint32_t>(c.XtalMHz) : 1; }

// Passes of a 6-cycle wait loop in one millisecond.
uint32_t ShortPassesPerMillisecond(const Compiler& c) { return Xtal(c) * 250 / 6; }

// Passes of the 20-cycle wait loop of srin@t in one millisecond.
uint32_t PassesPerMillisecond(const Compiler& c) { return (Xtal(c) * 50) >> 2; }

std::string LowByteText(uint32_t value) { return std::to_string(value & 255); }
std::string HighByte(uint32_t value) { return std::to_string((value >> 8) & 255); }

// A text in RAM ends at its 0 byte: before the first digit a 0 read from RAM ends the number with
// what was read, so that VAL never reads past the array. A 0 that arrives on a serial line is only a
// character before the number (a break or a padding byte) and is skipped like any other non-digit:
// the zero flag is cleared unless ch@rcv read RAM. The lines go into the template itself, so that
// each is counted as the instruction it is.
std::string WithZeroEnd(const LibraryFile18& f, std::string_view text, std::string_view finish) {
    constexpr std::string_view kHole = "{zero}";
    const std::string lines = ReadsRam(f.c.need) ? "\tiorlw 0\n\tbtfss {RPFH},7\n\tclrz\n\tskpnz\n\tgoto " + std::string(finish) + "\n" : "";
    std::string out(text);
    out.replace(out.find(kHole), kHole.size(), lines);
    return out;
}

void WriteReader(LibraryFile18& f, std::string_view text, std::string_view finish, bool wide) {
    Request(f, &LibraryRequests::NeedChRcv);
    Request(f, &LibraryRequests::NeedFin);
    Request(f, wide ? &LibraryRequests::NeedInFinish32 : &LibraryRequests::NeedInFinish);
    WriteCode(f, Guarded(WithZeroEnd(f, text, finish), ReceiveCanTimeOut(f.c.need)));
}

// A minus sign (45) before the first digit marks the number negative; W is the character again.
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
	bc in@binb
	addlw 2
	bnc in@binb
in@bnl movwf {PP1}
	rrcf {PP1},w
	rlcf {PP2},f
	rlcf {PP2H},f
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
	bra in@bnl)";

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
	bc in@hxa1
	addlw 10
	bnc in@hexb
	bra in@hxl1
in@hxa1 addlw 243
	bc in@hexb
	addlw 6
	bnc in@hexb
	addlw 10
in@hxl1 movwf {PP1}
	movlw 4
	movwf {PP1H}
in@hxm bcf {STATUS},0
	rlcf {PP2},f
	rlcf {PP2H},f
	decfsz {PP1H},f
	bra in@hxm
	movf {PP1},w
	iorwf {PP2},f
	decf {GEN4H},f
	skpnz
	goto in@bnf
	call ch@rcv
	{guard}
	addlw 198
	bc in@hxa2
	addlw 10
	skpc
	goto in@bnf
	bra in@hxl1
in@hxa2 addlw 243
	skpnc
	goto in@bnf
	addlw 6
	skpc
	goto in@bnf
	addlw 10
	bra in@hxl1)";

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
	bc in@decb
	addlw 10
	bnc in@decb
in@dcl1 movwf {PP1}
	bcf {STATUS},0
	rlcf {PP2},w
	movwf {PP0}
	rlcf {PP2H},w
	movwf {PP0H}
	rlcf {PP0},w
	rlcf {PP0H},f
	addwf {PP2},f
	skpnc
	incf {PP0H},f
	movf {PP0H},w
	addwf {PP2H},f
	rlcf {PP2},f
	rlcf {PP2H},f
	movf {PP1},w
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
	bc in@dcl1)";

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
	bc in@binb32
	addlw 2
	bnc in@binb32
in@bnl32 movwf {PP1}
	rrcf {PP1},w
	rlcf {PP2},f
	rlcf {PP2H},f
	rlcf {PP2HH},f
	rlcf {PP2HHH},f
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
	bra in@bnl32)";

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
	bc in@hxa10a
	addlw 10
	bnc in@hexb32
	bra in@hxl132
in@hxa10a addlw 243
	bc in@hexb32
	addlw 6
	bnc in@hexb32
	addlw 10
in@hxl132 movwf {PP1}
	movlw 4
	movwf {PP1H}
in@hxm32 bcf {STATUS},0
	rlcf {PP2},f
	rlcf {PP2H},f
	rlcf {PP2HH},f
	rlcf {PP2HHH},f
	decfsz {PP1H},f
	bra in@hxm32
	movf {PP1},w
	iorwf {PP2},f
	decf {GEN4H},f
	skpnz
	goto in@bnf32
	call ch@rcv
	{guard}
	addlw 198
	bc in@hxa10
	addlw 10
	skpc
	goto in@bnf32
	bra in@hxl132
in@hxa10 addlw 243
	skpnc
	goto in@bnf32
	addlw 6
	skpc
	goto in@bnf32
	addlw 10
	bra in@hxl132)";

// Ten times the value byte by byte through the hardware multiplier, from the lowest byte up, each
// product's high byte carried into the next: the digit goes in as the first carry. Some thirty
// cycles, so that the next digit's start bit is still looked for in time at the top software serial
// rates (a general 32-bit multiply took hundreds and lost it).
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
	bc in@decb32
	addlw 10
	bnc in@decb32
in@dcl132 movwf {PP1}
{bytes}	decf {GEN4H},f
	skpnz
	goto in@bnf32
	call ch@rcv
	{guard}
	addlw 198
	skpnc
	goto in@bnf32
	addlw 10
	bc in@dcl132)";

void WriteInBin(LibraryFile18& f) { WriteReader(f, kBin, "in@bnf", false); }
void WriteInHex(LibraryFile18& f) { WriteReader(f, kHex, "in@bnf", false); }
void WriteInDec(LibraryFile18& f) { WriteReader(f, kDec, "in@bnf", false); }
void WriteInBin32(LibraryFile18& f) { WriteReader(f, kBin32, "in@bnf32", true); }
void WriteInHex32(LibraryFile18& f) { WriteReader(f, kHex32, "in@bnf32", true); }
// One byte of the value times ten plus the carry in PP1; the carry out goes back to PP1.
std::string TimesTenByte(std::string_view byte, bool last) {
    const std::string b(byte);
    std::string text = "\tmovlw 10\n\tmulwf {" + b + "}\n\tmovf {PP1},w\n\taddwf PRODL,w\n\tmovwf {" + b + "}\n";
    if (!last) text += "\tmovlw 0\n\taddwfc PRODH,w\n\tmovwf {PP1}\n";
    return text;
}

void WriteInDec32(LibraryFile18& f) {
    std::string text(kDec32);
    const std::string bytes = TimesTenByte("PP2", false) + TimesTenByte("PP2H", false) + TimesTenByte("PP2HH", false) + TimesTenByte("PP2HHH", true);
    constexpr std::string_view kHole = "{bytes}";
    text.replace(text.find(kHole), kHole.size(), bytes);
    WriteReader(f, text, "in@bnf32", true);
}

// The minus sign seen: the value is negated. With a receiver that can give up, the carry set says
// the number arrived.
void WriteFinish(LibraryFile18& f, std::string_view text) {
    WriteCode(f, text);
    if (ReceiveCanTimeOut(f.c.need)) WriteCode(f, "\tsetc");
    WriteCode(f, "\tgoto i@nt");
}

void WriteInFinish(LibraryFile18& f) {
    WriteFinish(f, R"(in@bnf btfss {GPR},5
	bra in@bnfx
	comf {PP2},f
	comf {PP2H},f
	incf {PP2},f
	skpnz
	incf {PP2H},f
in@bnfx movf {PP2},w)");
}

void WriteInFinish32(LibraryFile18& f) {
    WriteFinish(f, R"(in@bnf32 btfss {GPR},5
	bra in@bnfx32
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
in@bnfx32 movf {PP2},w)");
}

// VAL: FSR0 points at the array; RPFH 128 makes ch@rcv read RAM through it, with no digit limit.
void WriteValEntry(LibraryFile18& f, std::string_view label, std::string_view reader, RequestFlag readerFlag) {
    Request(f, readerFlag);
    WriteCode(f, std::string(label) + "\n\tclrf {GEN4H}\n\tmovlw 128\n\tmovwf {RPFH}\n\tgoto " + std::string(reader));
}

void WriteValDec(LibraryFile18& f) { WriteValEntry(f, "valdec@32", "in@dec32", &LibraryRequests::NeedInDec32); }
void WriteValHex(LibraryFile18& f) { WriteValEntry(f, "valhex@32", "in@hex32", &LibraryRequests::NeedInHex32); }
void WriteValBin(LibraryFile18& f) { WriteValEntry(f, "valbin@32", "in@bin32", &LibraryRequests::NeedInBin32); }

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
// sample (one pin write) to the next. Each loop waits the few cycles more that make it a whole number
// of microseconds (the 3.58 MHz crystal's cycle is none: there the correction is rounded).
constexpr uint32_t kBitLoopCycles[] = {23, 25}; // by Direction: sending, receiving

uint32_t BitLoopOwnCycles(Direction way) { return kBitLoopCycles[way == Direction::Send ? 0 : 1]; }

uint32_t BitPadCycles(const LibraryFile18& f, Direction way) {
    const uint32_t xtal = Xtal(f.c);
    if (xtal == 3) return 0;
    uint32_t pad = 0;
    while ((BitLoopOwnCycles(way) + pad) * 4 % xtal != 0) ++pad;
    return pad;
}

// The mode word's field is the bit time less 20 microseconds: the correction gives the 20 back and
// takes the loop's own cycles off, in microseconds (an instruction cycle is 4 / crystal; 4 / 3.579545
// for the crystal the library calls 3).
int32_t SerialBitCorrection(const LibraryFile18& f, Direction way) {
    const double mhz = Xtal(f.c) == 3 ? 3.579545 : Xtal(f.c);
    return 20 - static_cast<int32_t>(std::lround((BitLoopOwnCycles(way) + BitPadCycles(f, way)) * 4 / mhz));
}

} // namespace

// Both corrections have the crystal's sign (negative at 4 MHz and below), so srin@n holds one high
// byte, and SERIN's low byte: SEROUT's loop calls it when its correction is the same, else srin@k
// with its own in W.
std::string SerialBitDelayCall(const LibraryFile18& f) {
    const int32_t send = SerialBitCorrection(f, Direction::Send);
    if (send == SerialBitCorrection(f, Direction::Receive)) return "rcall srin@n";
    return "movlw " + std::to_string(static_cast<uint32_t>(send) & 255) + "\n\trcall srin@k";
}

std::string SerialBitPad(const LibraryFile18& f, Direction way) {
    const uint32_t cycles = BitPadCycles(f, way);
    std::string text;
    for (uint32_t k = 0; k < cycles / 2; ++k) text += "bra $ + 2\n\t";
    if (cycles % 2 == 1) text += std::string(f.c.set.WatchdogEnabled ? "clrwdt" : "nop") + "\n\t";
    return text;
}

namespace {

// The flow pin goes to its ready level (low, or high when inverted) for one character and back.
constexpr std::string_view kFlowReceive = R"({label} movff GEN2L,{FSR0H}
	movff {GEN2},{FSR0L}
	movf {GEN2H},w
	btfss {PP5H},6
	call b@lo
	btfsc {PP5H},6
	call b@hi
	call {receiver}
	movwf {PP0}
	movff GEN2L,{FSR0H}
	movff {GEN2},{FSR0L}
	movf {GEN2H},w
	xorwf {INDF0},f
	movf {PP0},w
	goto i@nt)";

void WriteFlowReceive(LibraryFile18& f, std::string_view label, std::string_view receiver) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedBHi);
    Request(f, &LibraryRequests::NeedBLo);
    WriteCode(f, kFlowReceive, {{"label", std::string(label)}, {"receiver", std::string(receiver)}});
}

void WriteSerinFlow(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSerin);
    WriteFlowReceive(f, "srin@f", "serin");
}

void WriteSerinFlowTimeout(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSrinT);
    WriteFlowReceive(f, "srin@ft", "srin@t");
}

// One 20-cycle pass of SERIN's time-out loop: to `target` when the line shows the level `skip` does
// not skip, else the count of GEN3H:GEN3 milliseconds.
constexpr std::string_view kSerinTimedPass = R"({label} {fill}
	rcall srin@b
	{skip}
	bra {target}
	decfsz {PP1},f
	bra {label}
	movlw 255
	addwf {PP1H},f
	skpnc
	bra {label}
	addwf {PP0},f
	skpc
	addwf {PP0H},f
	skpc
	goto i@nt
	movlw {low}
	movwf {PP1}
	movlw {high}
	movwf {PP1H}
	bra {label})";

// GEN3H:GEN3 milliseconds of PassesPerMillisecond 20-cycle passes; the first one ends at once. The
// idle level (the stop bit of the character before) is waited for first, then the start level, both
// within the one time-out.
void WriteSerinTimeout(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrinS);
    const uint32_t passes = PassesPerMillisecond(f.c);
    WriteCode(f, R"(srin@t rcall srin@n
	movff {GEN3},{PP0}
	movff {GEN3H},{PP0H}
	movlw 1
	movwf {PP1}
	clrf {PP1H}
	movff GENL,{FSR0H}
	movff {GEN},{FSR0L})");
    for (const auto& [label, skip, target] : {std::array<std::string, 3>{"sn2t@i", "skpnc", "sn2t@lp"}, std::array<std::string, 3>{"sn2t@lp", "skpc", "srin@s"}})
        WriteCode(f, kSerinTimedPass, {{"label", label}, {"skip", skip}, {"target", target}, {"low", LowByteText(passes)}, {"high", HighByte(passes)}});
}

// Works out the bit delay, waits for the idle level (the stop bit of the character before), then for
// the start level, and falls into srin@s, which follows it.
void WriteSerin(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedSrinS);
    const std::string clear = f.c.set.WatchdogEnabled ? "\tclrwdt\n" : "";
    WriteCode(f, "serin rcall srin@n\n\tmovff GENL,{FSR0H}\n\tmovff {GEN},{FSR0L}\nsrnlpi\n" + clear + "\trcall srin@b\n\tbnc srnlpi\nsrnlp0\n" + clear +
                     "\trcall srin@b\n\tbc srnlp0");
}

// The first sample falls half a bit into the first data bit: srin@s waits one and a half bit delays
// from the start level seen, and the lines from the sample that saw it to the first data sample take
// about the loop's half bit and half a pass of the wait for the start, in which the edge came at a
// moment unknown, so that the sample lands within a few cycles of the bit's middle at every rate.
// Then each bit is sampled and counted, and srin@d waits the rest of the bit.
// PP4 counts the one bits received; with parity in the mode word bit 0 of PP4 set means a bad
// character. Without parity in the mode word the count is cleared, whatever SERIAL_PARITY says, so
// that no character is reported bad when there is no parity bit to test.
void WriteSerinCharacter(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedSrinSd);
    Request(f, &LibraryRequests::NeedDelayus);
    const Settings& s = f.c.set;
    const uint32_t bits = s.SerialData;
    WriteCode(f, R"(srin@s bcf {STATUS},0
	rrcf {PP6H},w
	movwf {PP0H}
	rrcf {PP6},w
	addwf {PP6},w
	movwf {PP0}
	movf {PP6H},w
	addwfc {PP0H},f
	movf {PP0},w
	call dlus@w
	clrf {PP4})");
    if (bits == 0) WriteCode(f, "\tmovlw 8");
    else WriteCode(f, "\tclrf {PP1}\n\tmovlw " + std::to_string(bits));
    WriteCode(f, R"(	movwf {PP1H}
srin@lp rcall srin@b
	skpnc
	incfsz {PP4},f
	rrcf {PP1},f
	decfsz {PP1H},f
	bra srin@dl
	btfsc {PP5H},5
	bcf {PP1},7)");
    if (bits == 9) WriteCode(f, "\trlcf {PP1},f");
    if (s.SerialParity == 1) WriteCode(f, "\tincf {PP4},f");
    WriteCode(f, "\tbtfss {PP5H},5\n\tclrf {PP4}");
    if (bits >= 1 && bits <= 7) {
        WriteCode(f, "\tbcf {STATUS},0");
        for (uint32_t shift = bits; shift < 8; ++shift) WriteCode(f, "\trrcf {PP1},f");
    }
    if (f.c.need.NeedSrinT) WriteCode(f, "\tsetc");
    WriteCode(f, R"(	movf {PP1},w
	goto i@nt
srin@dl {pad}rcall srin@d
	bra srin@lp
srin@b movlw 18
	addwf {FSR0L},f
	movf {GENH},w
	iorwf {INDF0},f
	movff {GEN},{FSR0L}
	andwf {INDF0},w
	btfsc {PP5H},6
	xorwf {GENH},w
	addlw 255
	return)",
              {{"pad", SerialBitPad(f, Direction::Receive)}});
}

// srin@n works out the bit delay once a character, before its start bit: the mode word's bit-time
// field (its low 13 bits) plus the correction in W (low byte; the high byte is the crystal's) into
// PP6H:PP6, where no routine a character runs keeps anything. srin@d then loads it into dlus@w as a
// caller of dlus@w loads a count, so that the bit loop's own instructions are all the correction
// needs to give back. Recomputing the delay from the mode word each bit, as the loop once did, took
// longer than a bit at 19200 baud on a 4 MHz part.
void WriteSerinDelay(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedDelayus);
    const auto receive = static_cast<uint32_t>(SerialBitCorrection(f, Direction::Receive));
    WriteCode(f, R"(srin@n movlw {low}
srin@k addwf {PP5},w
	movwf {PP6}
	movlw {high}
	movwf {PP6H}
	movf {PP5H},w
	andlw 31
	addwfc {PP6H},f
	return
srin@d movff {PP6H},{PP0H}
	movf {PP6},w
	goto dlus@w)",
              {{"low", std::to_string(receive & 255)}, {"high", std::to_string((receive >> 8) & 255)}});
}

// ---------------------------------------------------------------- RSIN

// The bit time in microseconds less the instructions of one bit around the delay, as sr@dly waits.
uint32_t BitDelayMicroseconds(const Compiler& c) {
    const auto xtal = static_cast<int32_t>(Xtal(c));
    const int32_t baud = c.set.SerialBaud > 0 ? static_cast<int32_t>(c.set.SerialBaud) : 1;
    const int32_t bit = xtal == 3 ? 1000000 / baud - 15 : 1000000 / baud - (xtal / 2 + 52) / xtal;
    return bit > 0 ? static_cast<uint32_t>(bit) : 0;
}

void WriteRsinEquates(LibraryFile18& f) {
    const Settings& s = f.c.set;
    WriteText(f, "RSIN_PORT=" + s.RsinPort + "\nRSIN_PIN=" + std::to_string(s.RsinPin) + "\nRSIN_MODE=" + std::to_string(s.RsinMode));
}

// One 6-cycle pass of RSIN's time-out loop: to `target` when the line shows the level `skip` does
// not skip, else the count of the time-out.
constexpr std::string_view kRsinTimedPass = R"({label} {fill}
	{skip} {port},{bit}
	bra {target}
	decf {PP1},f
	bc {label}
	decf {PP1H},f
	bc {label}
	movlw {plow}
	movwf {PP1}
	movlw {phigh}
	movwf {PP1H}
	decf {PP0},f
	bc {label}
	decf {PP0H},f
	bc {label}
	goto i@nt)";

// RSIN_TIMEOUT milliseconds, counted in PP0H:PP0, each ShortPassesPerMillisecond 6-cycle passes: the
// idle level (the stop bit of the character before) first, then the start level, both within the
// one time-out.
void WriteRsinTimeout(LibraryFile18& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedRsinSt);
    const Settings& s = c.set;
    const uint32_t passes = ShortPassesPerMillisecond(c);
    WriteRsinEquates(f);
    WriteCode(f, R"(rsin2 movlw {low}
	movwf {PP0}
	movlw {high}
	movwf {PP0H}
	clrf {PP1}
	clrf {PP1H}
	bsf {port} + 18,{bit})",
              {{"low", LowByteText(s.RsinTimeout)}, {"high", HighByte(s.RsinTimeout)}, {"port", s.RsinPort}, {"bit", std::to_string(s.RsinPin)}});
    const auto pass = [&](std::string_view label, std::string_view skip, std::string_view target) {
        WriteCode(f, kRsinTimedPass,
                  {{"label", std::string(label)},
                   {"skip", std::string(skip)},
                   {"target", std::string(target)},
                   {"port", s.RsinPort},
                   {"bit", std::to_string(s.RsinPin)},
                   {"plow", LowByteText(passes)},
                   {"phigh", HighByte(passes)}});
    };
    pass("rs2@i", s.RsinMode == 1 ? "btfss" : "btfsc", "rs2@lp");
    pass("rs2@lp", s.RsinMode == 1 ? "btfsc" : "btfss", "rsin@st");
}

// Waits for the idle level (the stop bit of the character before), then for the start level, and
// falls into rsin@st.
void WriteRsin(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedRsinSt);
    const Settings& s = f.c.set;
    if (!f.c.need.NeedRsinto) WriteRsinEquates(f);
    WriteCode(f, R"(rsin bsf {port} + 18,{bit}
rs@i {fill}
	{start} {port},{bit}
	bra rs@i
rs@w {fill}
	{idle} {port},{bit}
	bra rs@w)",
              {{"port", s.RsinPort},
               {"bit", std::to_string(s.RsinPin)},
               {"idle", s.RsinMode == 1 ? "btfss" : "btfsc"},
               {"start", s.RsinMode == 1 ? "btfsc" : "btfss"}});
}

// Half a bit delay after the start edge, then eight bits a bit time apart, lowest first; the receiver
// returns at once, in the last data bit, and its callers look for the idle level before the next
// start: the first sample falls near the middle of bit 0, so a partner whose clock is a few per
// cent off is still read right (a quarter, at 8 MHz and 19200 baud, read bit 7 of a sender 2% slow
// in bit 6). The bit delay leaves 13 cycles a bit to the loop around sr@dly, as in the other cores'
// receivers: the clrwdt and the two-cycle branch make up the 13, or every bit would come 3 cycles
// early and, at 19200 baud on a 4 MHz part, bit 7 would be read in the middle of bit 6.
void WriteRsinCharacter(LibraryFile18& f) {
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
rs@bit call sr@dly
	bcf {STATUS},0
	{idle} {port},{bit}
	bsf {STATUS},0
	rrcf {PP1},f
	clrwdt
	bra $ + 2
	decfsz {PP1H},f
	bra rs@bit)",
              {{"qh", std::to_string(bit >> 9)},
               {"ql", std::to_string((bit >> 1) & 255)},
               {"port", s.RsinPort},
               {"bit", std::to_string(s.RsinPin)},
               {"idle", s.RsinMode == 1 ? "btfss" : "btfsc"}});
    if (c.need.NeedRsinto) WriteCode(f, "\tsetc");
    WriteCode(f, "\tmovf {PP1},w\n\tgoto i@nt");
}

// ---------------------------------------------------------------- USARTs

// One USART's receivers: labels, registers, settings and requests.
struct Receiver {
    std::string_view timed;   // with a time-out in GENH:GEN milliseconds
    std::string_view plain;
    std::string_view core;    // reads the character
    std::string_view loop;
    std::string_view flags;   // the register holding the receive flag
    std::string_view flag;
    std::string_view receive; // the receive register
    std::string_view status;  // the receive status register
    std::string_view parityCounter;
    RequestFlag coreRequest;
    RequestFlag parity;
    RequestFlag init;
    HserialValues Settings::*settings;
};

constexpr Receiver kFirst{"hrsin2", "hrsin", "h@rsin", "hrs@lp", "PIR1", "RCIF", "RCREG", "RCSTA", "hs@par",
                          &LibraryRequests::NeedHrsinCore, &LibraryRequests::NeedHsPar, &LibraryRequests::NeedHserialInit,
                          &Settings::HserialSettings};
constexpr Receiver kSecond{"hrsinto@2", "hrsin@2", "h@rsin2", "hrs@lp2", "PIR3", "RC2IF", "RCREG2", "RCSTA2", "hs@par2",
                           &LibraryRequests::NeedHrsin2Core, &LibraryRequests::NeedHsPar2, &LibraryRequests::NeedHserial2Init,
                           &Settings::Hserial2Settings};

// A receive overrun stops the USART until CREN is toggled.
void WriteOverrunClear(LibraryFile18& f, const Receiver& r) {
    if ((f.c.set.*r.settings).Clear == 0) return;
    const std::string reg(r.status);
    WriteCode(f, "\tbtfsc " + reg + ",OERR\n\tbcf " + reg + ",CREN\n\tbsf " + reg + ",CREN");
}

// GENH:GEN milliseconds, each ShortPassesPerMillisecond 6-cycle passes of PP1H:PP1. The flag test
// skips a BRA to the core, which stands a few words below: skipping a two-word GOTO takes three
// cycles, and the 7-cycle pass made every time-out a sixth too long.
void WriteTimedReceive(LibraryFile18& f, const Receiver& r) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, r.coreRequest);
    WriteCode(f, r.timed);
    WriteOverrunClear(f, r);
    const uint32_t passes = ShortPassesPerMillisecond(f.c);
    WriteCode(f, R"(	movff {GEN},{PP0}
	movff {GENH},{PP0H}
	clrf {PP1}
	clrf {PP1H}
{loop} {fill}
	btfsc {flags},{flag}
	bra {core}
	decf {PP1},f
	bc {loop}
	decf {PP1H},f
	bc {loop}
	movlw {low}
	movwf {PP1}
	movlw {high}
	movwf {PP1H}
	decf {PP0},f
	bc {loop}
	decf {PP0H},f
	bc {loop}
	goto i@nt)",
              {{"loop", std::string(r.loop)},
               {"flags", std::string(r.flags)},
               {"flag", std::string(r.flag)},
               {"core", std::string(r.core)},
               {"low", LowByteText(passes)},
               {"high", HighByte(passes)}});
}

// Waits for a character and falls into the core, which follows.
void WritePlainReceive(LibraryFile18& f, const Receiver& r) {
    Request(f, r.coreRequest);
    WriteCode(f, r.plain);
    WriteOverrunClear(f, r);
    const std::initializer_list<Hole> holes = {{"flags", std::string(r.flags)}, {"flag", std::string(r.flag)}};
    if (f.c.set.WatchdogEnabled) WriteCode(f, "\tclrwdt\n\tbtfss {flags},{flag}\n\tbra $ - 4", holes);
    else WriteCode(f, "\tbtfss {flags},{flag}\n\tbra $ - 2", holes);
}

// With parity bit 7 is the parity bit: PP4 bit 0 is set when the count of ones is wrong, and the
// character keeps its seven data bits.
void WriteReceiveCore(LibraryFile18& f, const Receiver& r) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, r.init);
    WriteCode(f, std::string(r.core) + " movf " + std::string(r.receive) + ",w");
    if (f.c.need.*r.parity) {
        WriteCode(f, "\trcall " + std::string(r.parityCounter));
        if ((f.c.set.*r.settings).Parity == 0) WriteCode(f, "\tincf {PP4},f");
        WriteCode(f, "\tandlw 127");
    }
    WriteCode(f, "\tsetc\n\tgoto i@nt");
}

void WriteFirstTimed(LibraryFile18& f) { WriteTimedReceive(f, kFirst); }
void WriteFirstPlain(LibraryFile18& f) { WritePlainReceive(f, kFirst); }
void WriteFirstCore(LibraryFile18& f) { WriteReceiveCore(f, kFirst); }
void WriteSecondTimed(LibraryFile18& f) { WriteTimedReceive(f, kSecond); }
void WriteSecondPlain(LibraryFile18& f) { WritePlainReceive(f, kSecond); }
void WriteSecondCore(LibraryFile18& f) { WriteReceiveCore(f, kSecond); }

// ---------------------------------------------------------------- ch@rcv

struct InputDevice {
    RequestFlag requested;
    int code;
    std::string_view routine;
};

constexpr InputDevice kInputDevices[] = {
    {&LibraryRequests::NeedHrsinTimeout, 0, "hrsin2"},     {&LibraryRequests::NeedHrsin, 1, "hrsin"},
    {&LibraryRequests::NeedHrsin2Timeout, 8, "hrsinto@2"}, {&LibraryRequests::NeedHrsin2, 9, "hrsin@2"},
    {&LibraryRequests::NeedSrinFt, 2, "srin@ft"},          {&LibraryRequests::NeedSrinT, 3, "srin@t"},
    {&LibraryRequests::NeedSrinF, 4, "srin@f"},            {&LibraryRequests::NeedSerin, 5, "serin"},
    {&LibraryRequests::NeedRsinto, 6, "rsin2"},            {&LibraryRequests::NeedRsin, 7, "rsin"},
};

// RPFH 128 reads the next byte of a RAM array through FSR0. A code that matches no device returns
// rather than running into the next block.
void WriteCharacterReceive(LibraryFile18& f) {
    const LibraryRequests& n = f.c.need;
    WriteCode(f, "ch@rcv");
    for (const InputDevice& device : kInputDevices) {
        if (!(n.*device.requested)) continue;
        const std::string jump = "\n\tskpnz\n\tgoto " + std::string(device.routine);
        if (device.code == 0) WriteCode(f, "\tmovf {RPFH},f" + jump);
        else if (device.code == 1) WriteCode(f, "\tdecf {RPFH},w" + jump);
        else WriteCode(f, "\tmovf {RPFH},w\n\txorlw " + std::to_string(device.code) + jump);
    }
    if (ReadsRam(n)) {
        if (ReceiveCanTimeOut(n)) WriteCode(f, "\tsetc");
        WriteCode(f, "\tbtfss {RPFH},7\n\treturn\n\tmovf POSTINC0,w");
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
    {"hrsin2", &LibraryRequests::NeedHrsinTimeout, WriteFirstTimed},
    {"hrsin", &LibraryRequests::NeedHrsin, WriteFirstPlain},
    {"h@rsin", &LibraryRequests::NeedHrsinCore, WriteFirstCore},
    {"hrsinto@2", &LibraryRequests::NeedHrsin2Timeout, WriteSecondTimed},
    {"hrsin@2", &LibraryRequests::NeedHrsin2, WriteSecondPlain},
    {"h@rsin2", &LibraryRequests::NeedHrsin2Core, WriteSecondCore},
    {"ch@rcv", &LibraryRequests::NeedChRcv, WriteCharacterReceive},
};

} // namespace

std::span<const RoutineBlock> NumberInputBlocks() { return kNumberInputBlocks; }
std::span<const RoutineBlock> SerialInputBlocks() { return kSerialInputBlocks; }

} // namespace lib18
