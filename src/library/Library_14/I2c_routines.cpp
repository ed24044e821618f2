// The I2C bus masters: the MSSP family (hbusinb, hbusin2, hbusoutb, hbusout2, hbus@strt,
// hbus@restrt) and the software family on two port pins (businb, busin2, busoutb, busout2 with the
// line drivers). Both keep the state of one transfer in BPF: bit 2 a raw single-byte read, bit 4
// the last byte (stop after it), bit 5 reading, bit 6 the control byte held in GPR, bit 7 the start
// and the control byte sent. The first output call of a statement only stores the control byte; the
// start condition goes out with the first data or address byte.
//
// The MSSP registers SSPCON2 and SSPSTAT stand in bank 1 of the 14-bit devices; BPF and the other
// work bytes are only ever tested with bank 0 selected.
#include <string>

#include "Compiler.h"
#include "library/I2c_pins.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

using LR = LibraryRequests;

// Waits while bit b of register r is set (or clear): with the watchdog on it is cleared each pass.
std::string WaitWhile(const LibraryFile14& f, std::string_view test, std::string_view reg, std::string_view bit) {
    const std::string line = "\t" + std::string(test) + " " + std::string(reg) + "," + std::string(bit) + "\n";
    if (f.c.set.WatchdogEnabled) return "\tclrwdt\n" + line + "\tgoto $ - 2";
    return line + "\tgoto $ - 1";
}
std::string WaitWhileSet(const LibraryFile14& f, std::string_view reg, std::string_view bit) { return WaitWhile(f, "btfsc", reg, bit); }
std::string WaitWhileClear(const LibraryFile14& f, std::string_view reg, std::string_view bit) { return WaitWhile(f, "btfss", reg, bit); }

void WriteHardwareRawRead(LibraryFile14& f) {
    Request(f, &LR::NeedHbusin);
    WriteCode(f, R"(hbusinb bcf {BPF},4
	bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	bsf {BPF},2
	goto hbus@ina)");
}

// Every byte read but the last is answered with an acknowledge; the last with a not-acknowledge and
// then the stop condition, which tells the slave to release the data line.
void WriteHardwareRead(LibraryFile14& f) {
    Request(f, &LR::NeedHbusout);
    Request(f, &LR::NeedFin);
    WriteCode(f, R"(hbusin2 bsf {BPF},4
	btfss {BPF},4
hbusin bcf {BPF},4
	btfsc {BPF},5
	goto hbus@arr
	btfsc {BPF},6
	goto hbsi@st
	btfsc {BPF},7
	goto hbus@skp
hbsi@st bsf {BPF},5
	call hbus@rst
	skpc
	goto hbus@arr
	bcf {BPF},5
	goto hbus@bad
hbus@arr bcf {BPF},2
hbus@ina
	bsf {STATUS},5
	bsf SSPCON2,RCEN)");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "RCEN"));
    WriteCode(f, WaitWhileClear(f, "SSPSTAT", "BF"));
    WriteCode(f, R"(	bcf {STATUS},5
	movfw SSPBUF
	btfsc {BPF},2
	goto hi2c@ex
	btfsc {BPF},4
	goto hbus@nak
hbus@ack
	bsf {STATUS},5
	bcf SSPCON2,ACKDT
	goto hbus@ak2
hbus@nak bsf {STATUS},5
	bsf SSPCON2,ACKDT
hbus@ak2 bsf SSPCON2,ACKEN)");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "ACKEN"));
    WriteCode(f, R"(	bcf {STATUS},5
	btfsc {BPF},4
	call hbus@stp
hi2c@ex clrc
	movwf {PP1}
	goto hi2c@fin)");
}

// The single-byte write always has the output block behind it, which it jumps into.
void WriteHardwareRawWrite(LibraryFile14& f) {
    Request(f, &LR::NeedHbusout);
    WriteCode(f, R"(hbusoutb bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	goto hbusout)");
}

// A program with a SEROUT time-out makes the number, REP and string routines stop a text at the
// first character whose sender returns with the carry clear, which only a time-out may do; the bus
// returns it clear for an acknowledged byte (set means none came). There an acknowledged byte in the
// middle of a transfer, which is how ch@snd reaches the bus, leaves through an exit of its own that
// notes the acknowledge and sets the carry. Without such a SEROUT nothing reads that carry.
bool AcknowledgeSetsCarry(const LibraryFile14& f) { return f.c.need.NeedSroT; }

// Where an acknowledged byte in the middle of a transfer leaves (`jump`), and the label of the
// finish's line that clears PP4 bit 0 (`ok`, a TAB when there is none), where that exit joins it
// after setting the carry.
struct AcknowledgedExit {
    std::string jump, ok;
};

AcknowledgedExit AcknowledgedExitOf(const LibraryFile14& f, std::string_view finish, std::string_view sent, std::string_view ok) {
    if (!AcknowledgeSetsCarry(f)) return {std::string(finish), "\t"};
    return {std::string(sent), std::string(ok) + " "};
}

void WriteAcknowledgedExit(LibraryFile14& f, std::string_view sent, std::string_view ok) {
    if (AcknowledgeSetsCarry(f)) WriteCode(f, std::string(sent) + " setc\n\tgoto " + std::string(ok));
}

// The acknowledge is polled up to 256 times, a few microseconds apart at any crystal.
std::string AcknowledgePause(const LibraryFile14& f) {
    const int xtal = f.c.XtalMHz;
    const bool watchdog = f.c.set.WatchdogEnabled;
    if (xtal < 4) return "";
    if (xtal == 4) return watchdog ? "\tclrwdt\n\tnop\n" : "\tgoto $ + 1\n";
    return watchdog ? "\tclrwdt\n\tnop\n\tgoto $ + 1\n" : "\tgoto $ + 1\n\tgoto $ + 1\n";
}

// A byte not acknowledged is handled as on the software bus (see WriteSoftwareWrite): hbus@bad
// stops the transfer and marks it failed, and hbus@skp answers the statement's remaining calls.
void WriteHardwareWrite(LibraryFile14& f) {
    const AcknowledgedExit exit = AcknowledgedExitOf(f, "hi2c@fin", "hi2c@snt", "hi2c@ok");
    Request(f, &LR::NeedHbstart);
    Request(f, &LR::NeedHbrestart);
    Request(f, &LR::NeedFin);
    WriteCode(f, R"(hbusout2 bsf {BPF},4
	btfss {BPF},4
hbusout bcf {BPF},4
	btfsc {BPF},6
	goto hbus@arw
	btfsc {BPF},7
	goto hbus@skp
	andlw 254
	movwf {GPR}
	bsf {BPF},6
	clrc
	goto hi2c@fin
hbus@arw btfsc {BPF},7
	goto hbus@ssc
	movwf {PP3}
	bsf {BPF},7
	call hbus@st
	skpnc
	goto hbus@bad
	movfw {PP3}
hbus@ssc call hbus@wrc
	skpnc
	goto hbus@bad
	btfss {BPF},4
	goto {acknowledged}
hbus@stp btfss {BPF},6
	btfss {BPF},7
	goto $ + 2
	setc
	bsf {STATUS},5
	bsf SSPCON2,PEN)",
              {{"acknowledged", exit.jump}});
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "PEN"));
    WriteCode(f, R"(	bcf {STATUS},5
	bcf {BPF},6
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
	goto hbus@stp
	call hbus@stp
	bsf {BPF},7
	return
hbus@skp setc
	btfsc {BPF},4
	bcf {BPF},7
	goto hi2c@fin
hbus@rst call hbus@restrt
	goto $ + 2
hbus@st call hbus@strt
	movfw {GPR}
	btfsc {BPF},5
	iorlw 1
hbus@wrc
	movwf SSPBUF
	bsf {STATUS},5)");
    WriteCode(f, WaitWhileSet(f, "SSPSTAT", "R_W"));
    WriteCode(f, R"(	bcf {STATUS},5
	clrf {PP1}
hbus@lp1 clrc
	bsf {STATUS},5
	btfss SSPCON2,ACKSTAT
	goto i@nt
	bcf {STATUS},5)");
    WriteCode(f, AcknowledgePause(f) + R"(	decfsz {PP1},f
	goto hbus@lp1
	setc
	return)");
}

// The module drives the bus only while both of its pins are inputs.
void WriteHardwareStart(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    const MsspPins pins = MsspPinsOf(f.c.device.DeviceName);
    WriteCode(f, "hbus@strt\n\tbsf {STATUS},5");
    WriteCode(f, "\tbsf " + pins.tris + "," + std::to_string(pins.sda) + "\n\tbsf " + pins.tris + "," + std::to_string(pins.scl));
    WriteCode(f, "\tbsf SSPCON2,SEN");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "SEN"));
    WriteCode(f, "\tgoto i@nt");
}

void WriteHardwareRestart(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    WriteCode(f, "hbus@restrt\n\tbsf {STATUS},5\n\tbsf SSPCON2,RSEN");
    WriteCode(f, WaitWhileSet(f, "SSPCON2", "RSEN"));
    WriteCode(f, "\tgoto i@nt");
}

void WriteSoftwareRawRead(LibraryFile14& f) {
    Request(f, &LR::NeedBusin);
    WriteCode(f, R"(businb
	bcf {BPF},4
	bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	bsf {BPF},2
	goto bus@ina)");
}

// The last byte read is not acknowledged: the data line stays released during the ninth clock.
void WriteSoftwareRead(LibraryFile14& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedBusout);
    WriteCode(f, R"(busin2 bsf {BPF},4
	btfss {BPF},4
busin bcf {BPF},4
	btfsc {BPF},5
	goto bsi@aw
	btfsc {BPF},6
	goto bsi@st
	btfsc {BPF},7
	goto bus@skp
bsi@st bsf {BPF},5
	call i2c@start
	skpc
	goto bsi@aw
	bcf {BPF},5
	goto bus@nak
bsi@aw bcf {BPF},2
bus@ina movlw 8
	movwf {PP1H}
	call b@gb
	rlf {PP1},f
	decfsz {PP1H},f
	goto $ - 3
	btfsc {BPF},2
	goto $ + 8
	btfsc {BPF},4
	goto $ + 2
bus@ack call b@dal
	call b@ckh
	call b@ckl
	btfsc {BPF},4
	call bus@stp
	call b@dah
	clrc
	movfw {PP1}
	goto i2c@fin)");
}

void WriteSoftwareRawWrite(LibraryFile14& f) {
    Request(f, &LR::NeedBusout);
    WriteCode(f, R"(busoutb
	bsf {BPF},5
	bsf {BPF},6
	bsf {BPF},7
	goto busout)");
}

// The pins as the assembler reads them: the port's name and the bit.
std::string Pin(std::string_view port, uint32_t bit) { return std::string(port) + "," + std::to_string(bit); }

// Clock low: the latch cleared, then (open drain) the pin made an output in bank 1.
std::string ClockLow(const LibraryFile14& f, const std::string& scl) {
    if (f.c.set.InternalBus) return "b@ckl\n\tgoto $ + 1\n\tnop\n\tbcf " + scl + "\n\treturn";
    return "b@ckl\n\tbcf " + scl + "\n\tbsf {STATUS},5\n\tbcf " + scl + "\n\tgoto b@rst";
}

// Clock high: driven (BUS_SCL), set (an internal bus), or released to the pull-up.
std::string ClockHigh(const LibraryFile14& f, const std::string& scl) {
    if (f.c.set.BusScl) return "b@ckh\n\tbsf " + scl + "\n\tbsf {STATUS},5\n\tbcf " + scl + "\n\tgoto b@rst";
    if (f.c.set.InternalBus) return "b@ckh\n\tbsf " + scl + "\n\treturn";
    return "b@ckh\n\tbsf {STATUS},5\n\tbsf " + scl + "\n\tgoto b@rst";
}

std::string BusSpeed(const LibraryFile14& f) {
    if (!f.c.set.SlowBus) return "b@rst bcf {STATUS},5\n\treturn";
    std::string text = "b@rst\n";
    if (f.c.XtalMHz > 12) text += "\tgoto $ + 1\n";
    if (f.c.XtalMHz > 16) text += "\tgoto $ + 1\n";
    return text + "\tgoto i@nt";
}

// A byte the slave does not acknowledge ends the transfer with the stop condition and the carry set
// (bit 0 of PP4 for the program). The statement still makes its remaining calls, one a byte: so that
// none of them opens a new transfer with a byte meant as data, bus@nak leaves bit 7 set without bit
// 6, and bus@skp answers each later call with the carry set and nothing on the bus, until the
// statement's last call (bit 4), or bus@stp, clears it. A raw write (bit 5) and a statement's last
// byte have no such calls after them.
void WriteSoftwareWrite(LibraryFile14& f) {
    const AcknowledgedExit exit = AcknowledgedExitOf(f, "i2c@fin", "i2c@snt", "i2c@ok");
    Request(f, &LR::NeedFin);
    const Settings& s = f.c.set;
    const std::string sda = Pin(s.SdaPort, s.SdaPin);
    const std::string scl = Pin(s.SclPort, s.SclPin);
    WriteText(f, "SDA_PORT = " + s.SdaPort + "\nSDA_PIN = " + std::to_string(s.SdaPin) + "\nSCL_PORT = " + s.SclPort +
                     "\nSCL_PIN = " + std::to_string(s.SclPin));
    WriteCode(f, R"(busout2 bsf {BPF},4
	btfss {BPF},4
busout bcf {BPF},4
	btfsc {BPF},6
	goto bso@aw
	btfsc {BPF},7
	goto bus@skp
	andlw 254
	movwf {GPR}
	bsf {BPF},6
	clrc
	goto i2c@fin
bso@aw btfsc {BPF},7
	goto bso@aw2
	movwf {PP3}
	bsf {BPF},7
	call i2c@start
	skpnc
	goto bus@nak
	movfw {PP3}
bso@aw2 call b@wrtc
	skpnc
	goto bus@nak
	btfss {BPF},4
	goto {acknowledged}
bus@stp btfss {BPF},6
	btfss {BPF},7
	goto $ + 2
	setc
	call b@dal
	call b@ckh
	bcf {BPF},6
	bcf {BPF},7
	bcf {BPF},5
	bcf {BPF},2
	call b@dah
i2c@fin
	bsf {PP4},0
	skpc
{ok}bcf {PP4},0
	goto i@nt)",
              {{"acknowledged", exit.jump}, {"ok", exit.ok}});
    WriteAcknowledgedExit(f, "i2c@snt", "i2c@ok");
    WriteCode(f, R"(bus@nak btfss {BPF},4
	btfsc {BPF},5
	goto bus@stp
	call bus@stp
	bsf {BPF},7
	return
bus@skp setc
	btfsc {BPF},4
	bcf {BPF},7
	goto i2c@fin
i2c@start
	call bus@strt
	movfw {GPR}
	btfsc {BPF},5
	iorlw 1
b@wrtc movwf {PP1}
	movlw 8
	movwf {PP1H}
	rlf {PP1},f
	call b@dah
	skpnc
	goto $ + 2
	call b@dal
	call b@ckh
	call b@ckl
	decfsz {PP1H},f
	goto $ - 8
	call b@dah
b@gb call b@ckh
	goto $ + 1
	clrwdt
	clrc)");
    WriteCode(f, "\tbtfsc " + sda + "\n\tsetc\n\tcall b@ckl");
    if (s.InternalBus) WriteCode(f, "\tcall b@dah");
    WriteCode(f, "\treturn\nbus@strt\n\tcall b@dah\n\tcall b@ckh\n\tcall b@dal");
    WriteCode(f, ClockLow(f, scl));
    WriteCode(f, ClockHigh(f, scl));
    if (s.InternalBus) WriteCode(f, "b@dah\n\tbsf " + sda + "\n\tgoto b@rst");
    else WriteCode(f, "b@dah\n\tbsf {STATUS},5\n\tbsf " + sda + "\n\tgoto b@rst");
    WriteCode(f, "b@dal bcf " + sda + "\n\tbsf {STATUS},5\n\tbcf " + sda + "\nb@slw");
    WriteCode(f, BusSpeed(f));
}

constexpr RoutineBlock kI2cBlocks[] = {
    {"hbusinb", &LR::NeedHbusinb, WriteHardwareRawRead},   {"hbusin2", &LR::NeedHbusin, WriteHardwareRead},
    {"hbusoutb", &LR::NeedHbusoutb, WriteHardwareRawWrite}, {"hbusout2", &LR::NeedHbusout, WriteHardwareWrite},
    {"hbus@strt", &LR::NeedHbstart, WriteHardwareStart},    {"hbus@restrt", &LR::NeedHbrestart, WriteHardwareRestart},
    {"businb", &LR::NeedBusinb, WriteSoftwareRawRead},     {"busin2", &LR::NeedBusin, WriteSoftwareRead},
    {"busoutb", &LR::NeedBusoutb, WriteSoftwareRawWrite},  {"busout2", &LR::NeedBusout, WriteSoftwareWrite},
};

} // namespace

std::span<const RoutineBlock> I2cBlocks() { return kI2cBlocks; }

} // namespace lib14
