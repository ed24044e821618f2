// The I2C bus masters of the 16-bit library: the software family on two port pins (businb, busin2,
// busoutb, busout2 with the line drivers) and the MSSP family (hbusinb, hbusin2, hbusoutb, hbusout2,
// hbus@strt, hbus@restrt). Both keep the state of one transfer in BPF: bit 2 a raw single-byte read,
// bit 4 the last byte (stop after it), bit 5 reading, bit 6 the control byte held in GPR, bit 7 the
// start and the control byte sent. The first output call of a statement only stores the control
// byte; the start condition goes out with the first data or address byte.
//
// A software bus line is pulled low by clearing its latch and its TRIS bit (18 above the port), and
// released by setting the TRIS bit, so that the pull-up raises it.
#include <string>

#include "Compiler.h"
#include "library/I2c_pins.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

// Waits while bit b of register r is set (btfsc) or clear (btfss), clearing the watchdog each pass
// when it runs.
std::string WaitWhile(const LibraryFile18& f, std::string_view test, std::string_view reg, std::string_view bit) {
    const std::string line = "\t" + std::string(test) + " {" + std::string(reg) + "}," + std::string(bit) + "\n";
    if (f.c.set.WatchdogEnabled) return "\tclrwdt\n" + line + "\tbra $ - 4";
    return line + "\tbra $ - 2";
}
std::string WaitWhileSet(const LibraryFile18& f, std::string_view reg, std::string_view bit) { return WaitWhile(f, "btfsc", reg, bit); }
std::string WaitWhileClear(const LibraryFile18& f, std::string_view reg, std::string_view bit) { return WaitWhile(f, "btfss", reg, bit); }

void WriteHardwareRawRead(LibraryFile18& f) {
    Request(f, &LR::NeedHbusin);
    WriteCode(f, R"(hbusinb bcf {BPF},4
	bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	bsf {BPF},2
	bra hbus@ina)");
}

// Every byte read but the last is answered with an acknowledge; the last with a not-acknowledge and
// then the stop condition, which tells the slave to release the data line.
void WriteHardwareRead(LibraryFile18& f) {
    Request(f, &LR::NeedHbusout);
    Request(f, &LR::NeedFin);
    WriteCode(f, R"(hbusin2 bsf {BPF},4
	btfss {BPF},4
hbusin bcf {BPF},4
	btfsc {BPF},5
	bra hbus@arr
	btfsc {BPF},6
	bra hbsi@st
	btfsc {BPF},7
	bra hbus@skp
hbsi@st bsf {BPF},5
	rcall hbus@rst
	bnc hbus@arr
	bcf {BPF},5
	bra hbus@bad
hbus@arr bcf {BPF},2
hbus@ina bsf {SSPCON2},RCEN)");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "RCEN"));
    WriteCode(f, WaitWhileClear(f, "SSPSTAT", "BF"));
    WriteCode(f, R"(	movfw {SSPBUF}
	btfsc {BPF},2
	bra hi2c@ex
	btfsc {BPF},4
	bra hbus@nak
hbus@ack
	bcf {SSPCON2},ACKDT
	bra hbus@ak2
hbus@nak bsf {SSPCON2},ACKDT
hbus@ak2 bsf {SSPCON2},ACKEN)");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "ACKEN"));
    WriteCode(f, R"(	btfsc {BPF},4
	rcall hbus@stp
hi2c@ex clrc
	movwf {PP1}
	bra hi2c@fin)");
}

// The single-byte write always has the output block behind it, which it jumps into.
void WriteHardwareRawWrite(LibraryFile18& f) {
    Request(f, &LR::NeedHbusout);
    WriteCode(f, R"(hbusoutb bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	bra hbusout)");
}

// A program with a SEROUT time-out makes the number, REP and string routines stop a text at the
// first character whose sender returns with the carry clear, which only a time-out may do; the bus
// returns it clear for an acknowledged byte (set means none came). There an acknowledged byte in the
// middle of a transfer, which is how ch@snd reaches the bus, leaves through an exit of its own that
// notes the acknowledge and sets the carry. Without such a SEROUT nothing reads that carry.
bool AcknowledgeSetsCarry(const LibraryFile18& f) { return f.c.need.NeedSroT; }

// Where an acknowledged byte in the middle of a transfer leaves (`jump`), and the label of the
// finish's line that clears PP4 bit 0 (`ok`, a TAB when there is none), where that exit joins it
// after setting the carry.
struct AcknowledgedExit {
    std::string jump, ok;
};

AcknowledgedExit AcknowledgedExitOf(const LibraryFile18& f, std::string_view finish, std::string_view sent, std::string_view ok) {
    if (!AcknowledgeSetsCarry(f)) return {std::string(finish), "\t"};
    return {std::string(sent), std::string(ok) + " "};
}

void WriteAcknowledgedExit(LibraryFile18& f, std::string_view sent, std::string_view ok) {
    if (AcknowledgeSetsCarry(f)) WriteCode(f, std::string(sent) + " setc\n\tbra " + std::string(ok));
}

// The acknowledge is polled up to 255 times, a few cycles apart.
std::string AcknowledgePause(const LibraryFile18& f) {
    const int xtal = f.c.XtalMHz;
    const bool watchdog = f.c.set.WatchdogEnabled;
    if (xtal < 4) return "";
    if (xtal == 4) return watchdog ? "\tclrwdt\n\tnop\n" : "\tbra $ + 2\n";
    return watchdog ? "\tclrwdt\n\tnop\n\tbra $ + 2\n" : "\tbra $ + 2\n\tbra $ + 2\n";
}

// A byte not acknowledged is handled as on the software bus (see WriteSoftwareWrite): hbus@bad
// stops the transfer and marks it failed, and hbus@skp answers the statement's remaining calls.
void WriteHardwareWrite(LibraryFile18& f) {
    const AcknowledgedExit exit = AcknowledgedExitOf(f, "hi2c@fin", "hi2c@snt", "hi2c@ok");
    Request(f, &LR::NeedHbstart);
    Request(f, &LR::NeedHbrestart);
    Request(f, &LR::NeedFin);
    WriteCode(f, R"(hbusout2 bsf {BPF},4
	btfss {BPF},4
hbusout bcf {BPF},4
	btfsc {BPF},6
	bra hbus@arw
	btfsc {BPF},7
	bra hbus@skp
	andlw 254
	movwf {GPR}
	bsf {BPF},6
	clrc
	bra hi2c@fin
hbus@arw btfsc {BPF},7
	bra hbus@ssc
	movwf {PP3}
	bsf {BPF},7
	rcall hbus@st
	bc hbus@bad
	movfw {PP3}
hbus@ssc rcall hbus@wrc
	bc hbus@bad
	btfss {BPF},4
	bra {acknowledged}
hbus@stp btfss {BPF},6
	btfss {BPF},7
	bra hbus@sp2
	setc
hbus@sp2 bsf {SSPCON2},PEN)",
              {{"acknowledged", exit.jump}});
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "PEN"));
    WriteCode(f, R"(	bcf {BPF},6
	bcf {BPF},7
	bcf {BPF},5
	bcf {BPF},2
hi2c@fin
	bsf {PP4},0
	skpc
{ok}bcf {PP4},0
	goto i@nt)",
              {{"ok", exit.ok}});
    WriteAcknowledgedExit(f, "hi2c@snt", "hi2c@ok");
    WriteCode(f, R"(hbus@bad btfss {BPF},4
	btfsc {BPF},5
	bra hbus@stp
	rcall hbus@stp
	bsf {BPF},7
	return
hbus@skp setc
	btfsc {BPF},4
	bcf {BPF},7
	bra hi2c@fin
hbus@rst rcall hbus@restrt
	bra $ + 4
hbus@st rcall hbus@strt
	movfw {GPR}
	btfsc {BPF},5
	iorlw 1
hbus@wrc
	movwf {SSPBUF})");
    WriteCode(f, WaitWhileSet(f, "SSPSTAT", "R_W"));
    WriteCode(f, R"(	setf {PP1}
hbus@lp1 clrc
	btfss {SSPCON2},ACKSTAT
	goto i@nt)");
    WriteCode(f, AcknowledgePause(f) + R"(	decfsz {PP1},f
	bra hbus@lp1
	setc
	return)");
}

// The module drives the bus only while both of its pins are inputs.
void WriteHardwareStart(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    const MsspPins pins = MsspPinsOf(f.c.device.DeviceName);
    WriteCode(f, "hbus@strt\n\tbsf " + pins.tris + "," + std::to_string(pins.sda) + "\n\tbsf " + pins.tris + "," + std::to_string(pins.scl));
    WriteCode(f, "\tbsf {SSPCON2},SEN");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "SEN"));
    WriteCode(f, "\tgoto i@nt");
}

void WriteHardwareRestart(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, "hbus@restrt\n\tbsf {SSPCON2},RSEN");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "RSEN"));
    WriteCode(f, "\tgoto i@nt");
}

void WriteSoftwareRawRead(LibraryFile18& f) {
    Request(f, &LR::NeedBusin);
    WriteCode(f, R"(businb
	bcf {BPF},4
	bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	bsf {BPF},2
	bra bus@ina)");
}

// The last byte read is not acknowledged: the data line stays released during the ninth clock.
void WriteSoftwareRead(LibraryFile18& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedBusout);
    WriteCode(f, R"(busin2 bsf {BPF},4
	btfss {BPF},4
busin bcf {BPF},4
	btfsc {BPF},5
	bra bsi@aw
	btfsc {BPF},6
	bra bsi@st
	btfsc {BPF},7
	bra bus@skp
bsi@st bsf {BPF},5
	rcall i2c@start
	bnc bsi@aw
	bcf {BPF},5
	bra bus@nak
bsi@aw bcf {BPF},2
bus@ina movlw 8
	movwf {PP1H}
bsi@lp0 rcall b@gb
	rlcf {PP1},f
	decfsz {PP1H},f
	bra bsi@lp0
	btfsc {BPF},2
	bra bsi@sk2
	btfsc {BPF},4
	bra bsi@ska
bus@ack rcall b@dal
bsi@ska rcall b@ckh
	rcall b@ckl
	btfsc {BPF},4
	rcall bus@stp
bsi@sk2 rcall b@dah
	clrc
	movfw {PP1}
	bra i2c@fin)");
}

void WriteSoftwareRawWrite(LibraryFile18& f) {
    Request(f, &LR::NeedBusout);
    WriteCode(f, R"(busoutb
	bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	bra busout)");
}

std::string Pin(std::string_view port, uint32_t bit) { return std::string(port) + "," + std::to_string(bit); }
std::string TrisPin(std::string_view port, uint32_t bit) { return std::string(port) + " + 18," + std::to_string(bit); }

// Every line change but a driven clock ends through b@rst, which SLOW_BUS lengthens.
std::string BusSpeed(const LibraryFile18& f) {
    if (!f.c.set.SlowBus) return "b@rst goto i@nt";
    std::string text = "b@rst\n";
    for (const int above : {12, 16, 20, 30})
        if (f.c.XtalMHz > above) text += "\tbra $ + 2\n";
    return text + "\tgoto i@nt";
}

// A byte the slave does not acknowledge ends the transfer with the stop condition and the carry set
// (bit 0 of PP4 for the program). The statement still makes its remaining calls, one a byte: so that
// none of them opens a new transfer with a byte meant as data, bus@nak leaves bit 7 set without bit
// 6, and bus@skp answers each later call with the carry set and nothing on the bus, until the
// statement's last call (bit 4), or bus@stp, clears it. A raw write (bit 5) and a statement's last
// byte have no such calls after them.
void WriteSoftwareWrite(LibraryFile18& f) {
    const AcknowledgedExit exit = AcknowledgedExitOf(f, "i2c@fin", "i2c@snt", "i2c@ok");
    Request(f, &LR::NeedFin);
    const Settings& s = f.c.set;
    WriteText(f, "SDA_PORT = " + s.SdaPort + "\nSDA_PIN = " + std::to_string(s.SdaPin) + "\nSCL_PORT = " + s.SclPort +
                     "\nSCL_PIN = " + std::to_string(s.SclPin));
    WriteCode(f, R"(busout2 bsf {BPF},4
	btfss {BPF},4
busout bcf {BPF},4
	btfsc {BPF},6
	bra bso@aw
	btfsc {BPF},7
	bra bus@skp
	andlw 254
	movwf {GPR}
	bsf {BPF},6
	clrc
	bra i2c@fin
bso@aw btfsc {BPF},7
	bra bso@aw2
	movwf {PP3}
	bsf {BPF},7
	rcall i2c@start
	bc bus@nak
	movfw {PP3}
bso@aw2 rcall b@wrtc
	bc bus@nak
	btfss {BPF},4
	bra {acknowledged}
bus@stp btfss {BPF},6
	btfss {BPF},7
	bra bus@sp2
	setc
bus@sp2 rcall b@dal
	rcall b@ckh
	bcf {BPF},6
	bcf {BPF},7
	bcf {BPF},5
	bcf {BPF},2
	rcall b@dah
i2c@fin
	bsf {PP4},0
	skpc
{ok}bcf {PP4},0
	goto i@nt)",
              {{"acknowledged", exit.jump}, {"ok", exit.ok}});
    WriteAcknowledgedExit(f, "i2c@snt", "i2c@ok");
    WriteCode(f, R"(bus@nak btfss {BPF},4
	btfsc {BPF},5
	bra bus@stp
	rcall bus@stp
	bsf {BPF},7
	return
bus@skp setc
	btfsc {BPF},4
	bcf {BPF},7
	bra i2c@fin
i2c@start
	rcall bus@strt
	movfw {GPR}
	btfsc {BPF},5
	iorlw 1
b@wrtc movwf {PP1}
	movlw 8
	movwf {PP1H}
bso@gb rlcf {PP1},f
	rcall b@dah
	bc bso@ch
	rcall b@dal
bso@ch rcall b@ckh
	rcall b@ckl
	decfsz {PP1H},f
	bra bso@gb
	rcall b@dah
b@gb rcall b@ckh
	bra $ + 2
	{fill}
	clrc)");
    WriteCode(f, "\tbtfsc " + Pin(s.SdaPort, s.SdaPin) + "\n\tsetc\n\trcall b@ckl\n\treturn\nbus@strt\n\trcall b@dah\n\trcall b@ckh\n\trcall b@dal");
    WriteCode(f, "b@ckl bcf " + Pin(s.SclPort, s.SclPin) + "\n\tbcf " + TrisPin(s.SclPort, s.SclPin) + "\n\tbra b@rst");
    if (s.BusScl) WriteCode(f, "b@ckh\n\tbsf " + Pin(s.SclPort, s.SclPin) + "\n\tbcf " + TrisPin(s.SclPort, s.SclPin) + "\n\treturn");
    else WriteCode(f, "b@ckh\n\tbsf " + TrisPin(s.SclPort, s.SclPin) + "\n\tbra b@rst");
    WriteCode(f, "b@dah bsf " + TrisPin(s.SdaPort, s.SdaPin) + "\n\tbra b@rst");
    WriteCode(f, "b@dal bcf " + Pin(s.SdaPort, s.SdaPin) + "\n\tbcf " + TrisPin(s.SdaPort, s.SdaPin) + "\nb@slw");
    WriteCode(f, BusSpeed(f));
}

constexpr RoutineBlock kI2cBlocks[] = {
    {"businb", &LR::NeedBusinb, WriteSoftwareRawRead},     {"busin2", &LR::NeedBusin, WriteSoftwareRead},
    {"busoutb", &LR::NeedBusoutb, WriteSoftwareRawWrite},  {"busout2", &LR::NeedBusout, WriteSoftwareWrite},
    {"hbusinb", &LR::NeedHbusinb, WriteHardwareRawRead},   {"hbusin2", &LR::NeedHbusin, WriteHardwareRead},
    {"hbusoutb", &LR::NeedHbusoutb, WriteHardwareRawWrite}, {"hbusout2", &LR::NeedHbusout, WriteHardwareWrite},
    {"hbus@strt", &LR::NeedHbstart, WriteHardwareStart},    {"hbus@restrt", &LR::NeedHbrestart, WriteHardwareRestart},
};

} // namespace

std::span<const RoutineBlock> I2cBlocks() { return kI2cBlocks; }

} // namespace lib18
