// RSIN on 12-bit cores: the software receivers rsin and rsin2 on the RSIN pin, the receive code
// they both run into, and the bit delay sr@dly. There is no character dispatcher on this core: the
// generated code calls the receivers and takes the byte from PP1. Every word counts here (the library
// must fit the first 256 words), so the receive code has no label of its own and ends in sr@dly.
#include "Compiler.h"
#include "library/Baud_divider.h"
#include "library/Library_12/Library_12.h"
#include "library/Library_frame.h"

namespace lib12 {

namespace {

uint32_t Xtal(const Compiler& c) { return c.XtalMHz > 0 ? static_cast<uint32_t>(c.XtalMHz) : 1; }

// A pass of the wait loop takes 20 cycles; where a millisecond holds more of them than the 8-bit
// inner count reaches (above 20 MHz), a pass takes 40 cycles and half as many are counted.
bool LongPass(const Compiler& c) { return ((Xtal(c) * 50) >> 2) > 255; }

// Passes of the wait loop in one millisecond.
uint32_t PassesPerMillisecond(const Compiler& c) { return (Xtal(c) * 50) >> (LongPass(c) ? 3 : 2); }

// The bit time in microseconds less the instructions of one bit around the delay.
uint32_t SerialBitDelay(const Compiler& c) {
    const uint32_t baud = c.set.SerialBaud > 0 ? c.set.SerialBaud : 1;
    const uint32_t bit = 1000000 / baud;
    const uint32_t overhead = 52 / Xtal(c);
    return bit > overhead ? bit - overhead : 0;
}

std::string Pin(const Settings& s) { return s.RsinPort + "," + std::to_string(s.RsinPin); }

void WriteEquates(LibraryFile& f) {
    const Settings& s = f.c.set;
    WriteText(f, "RSIN_PORT = " + s.RsinPort + "\nRSIN_PIN = " + std::to_string(s.RsinPin) + "\nRSIN_MODE = " + std::to_string(s.RsinMode));
}

// PP3H:PP3 milliseconds; the inner count PP1 runs PassesPerMillisecond + 1 passes. The start level
// leaves through the jump past the block: into rsin when it follows (which finds the start level at
// once), else into the receive code. The long pass waits 20 more cycles in PP1H, which the receive
// code loads for itself.
void WriteRsinTimeout(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedRsinSt);
    const Settings& s = f.c.set;
    WriteEquates(f);
    WriteCode(f, R"(rsin2 movfw {PP3}
	movwf {PP0}
	movfw {PP3H}
	movwf {PP0H}
	clrf {PP1}
	tris_num_bit 1,{port},{bit}
	{fill}
	{start} {pin}
	goto $ + {past}
	movlw 255
	addwf {PP1},f
	btfss {STATUS},0
	addwf {PP0},f
	btfss {STATUS},0
	addwf {PP0H},f
	btfss {STATUS},0
	goto i@nt
	incf {PP1},w
	movlw {passes}
	btfsc {STATUS},2
	movwf {PP1})",
              {{"past", LongPass(f.c) ? "19" : "16"},
               {"port", s.RsinPort},
               {"bit", std::to_string(s.RsinPin)},
               {"pin", Pin(s)},
               {"start", s.RsinMode == 1 ? "btfsc" : "btfss"},
               {"passes", std::to_string(PassesPerMillisecond(f.c))}});
    if (LongPass(f.c)) {
        WriteCode(f, R"(	movlw 7
	movwf {PP1H}
	decfsz {PP1H},f
	goto $ - 1
	nop
	goto $ - 20)");
    } else {
        WriteCode(f, R"(	goto $ + 1
	nop
	goto $ - 17)");
    }
}

// Waits for the start level and runs into the receive code.
void WriteRsin(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedRsinSt);
    const Settings& s = f.c.set;
    if (!f.c.need.NeedRsinto) WriteEquates(f);
    WriteCode(f, R"(rsin
	tris_num_bit 1,{port},{bit}
	{fill}
	{idle} {pin}
	goto $ - 2)",
              {{"port", s.RsinPort}, {"bit", std::to_string(s.RsinPin)}, {"pin", Pin(s)}, {"idle", s.RsinMode == 1 ? "btfss" : "btfsc"}});
}

// A quarter bit after the start edge, eight bits a bit time apart into PP1, lowest first, then the
// stop bit's time. The carry is set on the way out: rsin2's caller reads a clear carry as a
// time-out.
void WriteReceiveCode(LibraryFile& f) {
    Request(f, &LibraryRequests::NeedSrDly);
    Request(f, &LibraryRequests::NeedDelayus);
    const Settings& s = f.c.set;
    const uint32_t bit = SerialBitDelay(f.c);
    WriteCode(f, R"(	movlw {qh}
	movwf {PP0H}
	movlw {ql}
	call dlus@w
	movlw 8
	movwf {PP1H}
	call sr@dly
	bcf {STATUS},0
	{idle} {pin}
	bsf {STATUS},0
	rrf {PP1},f
	{fill}
	goto $ + 1
	decfsz {PP1H},f
	goto $ - 8
	call sr@dly
	bsf {STATUS},0
	retlw 0)",
              {{"qh", std::to_string(bit >> 10)},
               {"ql", std::to_string((bit >> 2) & 255)},
               {"pin", Pin(s)},
               {"idle", s.RsinMode == 1 ? "btfss" : "btfsc"}});
}

void WriteBitDelay(LibraryFile& f) {
    Compiler& c = f.c;
    Request(f, &LibraryRequests::NeedDelayus);
    WriteText(f, "SERIAL_BAUD = " + std::to_string(c.set.SerialBaud));
    if (c.set.SerialBaud == 0) {
        libtext::ReportLibraryError(c, "SERIAL_BAUD 0 gives no baud rate for RSIN");
        return;
    }
    const int32_t bit = static_cast<int32_t>(1000000 / c.set.SerialBaud) - static_cast<int32_t>(52 / Xtal(c));
    if (const auto refusal = SoftwareBaudRefusal(c.set.SerialBaud, c.XtalMHz, bit, MicrosecondAllowance(f))) {
        libtext::ReportLibraryError(c, *refusal);
        return;
    }
    WriteCode(f, "sr@dly movlw " + std::to_string(bit >> 8) + "\n\tmovwf {PP0H}\n\tmovlw " + std::to_string(bit & 255) + "\n\tgoto dlus@w");
}

constexpr RoutineBlock kSerialInputBlocks[] = {
    {"rsin2", &LibraryRequests::NeedRsinto, WriteRsinTimeout},
    {"rsin", &LibraryRequests::NeedRsin, WriteRsin},
    {"rsin@st", &LibraryRequests::NeedRsinSt, WriteReceiveCode},
    {"sr@dly", &LibraryRequests::NeedSrDly, WriteBitDelay},
};

} // namespace

std::span<const RoutineBlock> SerialInputBlocks() { return kSerialInputBlocks; }

} // namespace lib12
