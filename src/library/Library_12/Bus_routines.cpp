// The bus routines of the 12-bit library: the software I2C master (businb, busin2, busoutb,
// bus@strt, busout2), the one-wire bus (ow@out, ow@in, ow@rst1, ow@rst2, ow@rst) and the synchronous
// shift port of SHIN and SHOUT (sh@in8, sh@ot8 and the clock pulse s@tg).
//
// The core's TRIS registers cannot be read, so pin directions go through the shadow bytes: the I2C
// lines through the tris_num_bit macro (three words each), the one-wire and shift pins through b@lo,
// b@hi, i@bi and o@bi. The return stack holds two levels, and no routine here calls deeper than one
// level below its caller. Routines return with retlw 0: a received byte is left in PP1 (I2C, one-wire)
// or PP0 (SHIN), never in W.
#include <string>

#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

using LR = LibraryRequests;

// ---- I2C ---------------------------------------------------------------------------------------------

struct BusLines {
    std::string sdaLow, sdaHigh, sclHigh, sclLow;
};

// The four line operations: open drain through the TRIS shadows, or set and cleared on an internal
// bus; a BUS_SCL clock is driven high as an output.
BusLines LinesOf(const LibraryFile& f) {
    const Settings& s = f.c.set;
    const std::string sda = s.SdaPort + "," + std::to_string(s.SdaPin);
    const std::string scl = s.SclPort + "," + std::to_string(s.SclPin);
    BusLines lines;
    if (s.InternalBus) {
        lines = {"\tbcf " + sda + "\n", "\tbsf " + sda + "\n", "\tbsf " + scl + "\n", "\tgoto $ + 1\n\t{fill}\n\tbcf " + scl + "\n"};
    } else {
        lines = {"\tbcf " + sda + "\n\ttris_num_bit 0," + sda + "\n", "\ttris_num_bit 1," + sda + "\n", "\ttris_num_bit 1," + scl + "\n",
                 "\tbcf " + scl + "\n\ttris_num_bit 0," + scl + "\n"};
    }
    if (s.BusScl) lines.sclHigh = "\tbsf " + scl + "\n\ttris_num_bit 0," + scl + "\n";
    return lines;
}

void WriteRawRead(LibraryFile& f) {
    Request(f, &LR::NeedBusin);
    WriteCode(f, R"(businb
	bcf {BPF},5
	bsf {BPF},3
	bsf {BPF},2
	bsf {BPF},4
	bsf {BPF},6
	goto bus@ina)");
}

// The last byte read is not acknowledged: the data line stays released during the ninth clock. The
// first read of a transfer, which sends the read control byte, and the stop after the last byte are
// reached by GOTO, and stand behind the routines (bsi@1st, bsi@stp).
void WriteRead(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedBusout);
    const BusLines l = LinesOf(f);
    WriteCode(f, R"(busin2 bsf {BPF},5
	goto $ + 2
busin bcf {BPF},5
	btfss {BPF},3
	goto bsi@1st
bsi@aw bcf {BPF},6
bus@ina movlw 8
	movwf {PP1H}
	call b@gb
	rlf {PP1},f
	decfsz {PP1H},f
	goto $ - 3
	btfsc {BPF},6
	goto bus@ska
	btfsc {BPF},5
	goto b@il
bus@ack
)" + l.sdaLow + "b@il\n" + l.sclHigh + "\t{fill}\n" + l.sclLow + "\tbtfsc {BPF},5\n\tgoto bsi@stp\nbus@ska\n" + l.sdaHigh +
                        "\tclrc\n\tgoto i2c@fin");
    // The stop leaves the data line released, and a read that ends with it succeeded.
    WriteJumpedCode(f, R"(bsi@1st btfss {BPF},2
	goto bus@skp
	bsf {BPF},3
	call b@strt
	btfsc {STATUS},0
	goto bus@stp
	goto bsi@aw
bsi@stp clrc
	goto bus@stp)");
}

void WriteRawWrite(LibraryFile& f) {
    Request(f, &LR::NeedBusout);
    WriteCode(f, R"(busoutb
	bsf {BPF},3
	bsf {BPF},2
	bsf {BPF},4
	goto busout)");
}

// Data falls while the clock is high, then the clock falls.
std::string StartCondition(const BusLines& l) { return l.sdaHigh + l.sclHigh + l.sdaLow + "\t{fill}\n" + l.sclLow; }

void WriteStart(LibraryFile& f) { WriteCode(f, "bus@strt\n" + StartCondition(LinesOf(f)) + "\tretlw 0"); }

// With the decimal printer b@dec, which cannot call busout (the stack has two levels), the printer
// jumps in at busoutd with GEN bit 5 set and a sent digit goes back to bus@g instead of returning;
// busout and busout2 clear the bit, so that a byte sent later returns to its caller.
//
// A byte the slave does not acknowledge ends the transfer with the stop condition and the carry set
// (bit 0 of PP4 for the program). The statement still makes its remaining calls, one a byte: so that
// none of them opens a new transfer with a byte meant as data, bus@nak stops past bus@stp's first line,
// and so leaves bit 4 set without bit 2, and bus@skp answers each later call with the carry set and
// nothing on the bus, until the statement's last call (bit 5), or bus@stp, clears it. A raw write (bit
// 3) and a statement's last byte have no such calls after them. A printer that meets the failure
// returns to the program. A read with no control byte held belongs to a failed transfer (nothing in
// this library reads without one); a read whose control byte goes unanswered stops, and so do the
// reads after it.
//
// The first call of a statement, which only holds its control byte, and the failure paths are reached
// by GOTO and stand behind the routines: the words in reach of a CALL go to the bytes sent, bus@stp
// (BSTOP) and the routines that the reads call.
void WriteWrite(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    const Settings& s = f.c.set;
    const bool decimal = f.c.need.NeedBDec;
    const BusLines l = LinesOf(f);
    WriteText(f, "SDA_PORT = " + s.SdaPort + "\nSDA_PIN = " + std::to_string(s.SdaPin) + "\nSCL_PORT = " + s.SclPort +
                     "\nSCL_PIN = " + std::to_string(s.SclPin));
    std::string text = "busout2 bsf {BPF},5\n\tgoto $ + 2\nbusout bcf {BPF},5\n";
    if (decimal) text += "\tbcf {GEN},5\nbusoutd\n";
    text += R"(	btfss {BPF},2
	goto bso@1st
	btfsc {BPF},4
	goto bso@aw2
	movwf {PP3}
	bsf {BPF},4
	call b@strt
	btfsc {STATUS},0
	goto bus@nak
	movfw {PP3}
bso@aw2 call b@cw
	btfsc {STATUS},0
	goto bus@nak
)";
    if (decimal) text += "\tbtfsc {GEN},5\n\tgoto bus@g\n";
    text += R"(	btfss {BPF},5
	goto i@nt
bus@stp bcf {BPF},4
bus@stk
)";
    text += l.sdaLow + l.sclHigh + "\tbcf {BPF},2\n\tbcf {BPF},3\n\tbcf {BPF},6\n" + l.sdaHigh;
    text += "i2c@fin\n\tbsf {PP4},0\n\tskpc\n\tbcf {PP4},0\n\tgoto i@nt\n";
    text += "b@strt\n" + StartCondition(l);
    text += "\tmovfw {GPR}\n\tbtfsc {BPF},3\n\tiorlw 1\nb@cw movwf {PP1}\n\tmovlw 8\n\tmovwf {PP1H}\nb@cwl rlf {PP1},f\n" + l.sdaHigh;
    text += "\tskpnc\n\tgoto i2@cwl\n" + l.sdaLow + "i2@cwl\n" + l.sclHigh + "\t{fill}\n" + l.sclLow + "\tdecfsz {PP1H},f\n\tgoto b@cwl\n" + l.sdaHigh;
    text += "b@gb\n" + l.sclHigh + "\tgoto $ + 1\n\tclrc\n\tbtfsc " + s.SdaPort + "," + std::to_string(s.SdaPin) + "\n\tsetc\n" + l.sclLow;
    if (s.InternalBus) text += "\tbsf " + s.SdaPort + "," + std::to_string(s.SdaPin) + "\n";
    WriteCode(f, text + "\tretlw 0");
    WriteJumpedCode(f, R"(bso@1st btfsc {BPF},4
	goto bus@skp
	andlw 254
	movwf {GPR}
	bsf {BPF},2
	bcf {STATUS},0
	goto i2c@fin
bus@nak btfss {BPF},5
	btfsc {BPF},3
	goto bus@stp
	goto bus@stk
bus@skp bsf {STATUS},0
	btfsc {BPF},5
	bcf {BPF},4
	goto i2c@fin)");
}

// ---- one-wire ----------------------------------------------------------------------------------------

void RequestSlotRoutines(LibraryFile& f) {
    for (const auto flag : {&LR::NeedFin, &LR::NeedDelayus, &LR::NeedIBi, &LR::NeedBLo}) Request(f, flag);
}

// A 1 bit releases the line at once; every slot lasts 60 microseconds.
void WriteOneWireOut(LibraryFile& f) {
    RequestSlotRoutines(f);
    WriteCode(f, R"(ow@out movwf {PP1}
	movlw 8
	btfsc {GPR},2
	movlw 1
	movwf {PP1H}
	rrf {PP1},f
	movfw {GEN}
	movwf {FSR}
	movfw {GENH}
	call b@lo
	movfw {GENH}
	btfsc {STATUS},0
	call i@bi
	movlw 60
	call dl@us
	movfw {GENH}
	call i@bi
	decfsz {PP1H},f
	goto $ - 13
	goto i@nt)");
}

// The line is sampled directly after its release.
void WriteOneWireIn(LibraryFile& f) {
    RequestSlotRoutines(f);
    WriteCode(f, R"(ow@in movlw 8
	btfsc {GPR},2
	movlw 1
	movwf {PP1H}
	clrf {PP1}
	movfw {GEN}
	movwf {FSR}
	movfw {GENH}
	call b@lo
	movfw {GENH}
	call i@bi
	movfw {GENH}
	andwf {INDF},w
	bcf {STATUS},0
	btfss {STATUS},2
	bsf {STATUS},0
	btfss {GPR},2
	rrf {PP1},f
	btfsc {GPR},2
	rlf {PP1},f
	movlw 60
	call dl@us
	decfsz {PP1H},f
	goto $ - 16
	goto i@nt)");
}

// With the presence test, a reset that the mode leaves out passes the test.
std::string SkippedReset(const LibraryFile& f) { return f.c.need.NeedOwPresence ? "\tgoto ow@fin" : "\tgoto i@nt"; }

void WriteResetAfter(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedOwRst);
    WriteCode(f, "ow@rst1 btfss {GPR},1\n" + SkippedReset(f) + "\n\tgoto ow@rst");
}

// The mode is in GPR, where the program put it; ow@rst follows directly.
void WriteResetBefore(LibraryFile& f) {
    Request(f, &LR::NeedFin);
    Request(f, &LR::NeedOwRst);
    WriteCode(f, "ow@rst2 btfss {GPR},0\n" + SkippedReset(f));
}

void WriteResetPulse(LibraryFile& f) {
    RequestSlotRoutines(f);
    WriteCode(f, R"(ow@rst movfw {GEN}
	movwf {FSR}
	movfw {GENH}
	call b@lo
	movlw 1
	movwf {PP0H}
	movlw 244
	call dlus@w
	movfw {GENH}
	call i@bi)");
    if (!f.c.need.NeedOwPresence) {
        WriteCode(f, "\tmovlw 1\n\tmovwf {PP0H}\n\tmovlw 244\n\tgoto dlus@w");
        return;
    }
    WriteCode(f, R"(	movlw 100
	call dl@us
	movfw {INDF}
	andwf {GENH},w
	bcf {STATUS},C
	btfss {STATUS},Z
	goto i@nt
	movlw 1
	movwf {PP0H}
	movlw 144
	call dlus@w
ow@fin setc
	goto i@nt)");
}

// ---- SHIN and SHOUT ----------------------------------------------------------------------------------

void WriteShiftIn(LibraryFile& f) {
    for (const auto flag : {&LR::NeedFin, &LR::NeedReverse, &LR::NeedBHi, &LR::NeedBLo, &LR::NeedIBi, &LR::NeedSTg}) Request(f, flag);
    WriteCode(f, R"(sh@in8 movlw 8
sh@in movwf {PP3}
	movwf {PP3H}
	movfw {PP2}
	movwf {FSR}
	movfw {PP2H}
	btfsc {GPR},2
	call b@hi
	btfss {GPR},2
	call b@lo
	movfw {GEN}
	movwf {FSR}
	movfw {GENH}
	call i@bi
	clrf {PP0}
	clrf {PP0H}
	movfw {PP3}
	btfsc {STATUS},2
	goto i@nt
	btfsc {GPR},1
	call s@tg
	movfw {GEN}
	movwf {FSR}
	movfw {INDF}
	andwf {GENH},w
	clrc
	btfss {STATUS},2
	setc
	rlf {PP0},f
	rlf {PP0H},f
	btfss {GPR},1
	call s@tg
	decfsz {PP3},f
	goto $ - 14
	movfw {PP3H}
	btfsc {GPR},0
	goto r@bs
	goto i@nt)");
}

void WriteShiftOut(LibraryFile& f) {
    for (const auto flag : {&LR::NeedFin, &LR::NeedBHi, &LR::NeedBLo, &LR::NeedReverse, &LR::NeedOBi, &LR::NeedSTg}) Request(f, flag);
    WriteCode(f, R"(sh@ot8 movlw 8
sh@ot movwf {PP3}
	movfw {PP2}
	movwf {FSR}
	movfw {PP2H}
	btfsc {GPR},2
	call b@hi
	btfss {GPR},2
	call b@lo
	movfw {GEN}
	movwf {FSR}
	comf {GENH},w
	call o@bi
	movfw {PP3}
	btfsc {STATUS},2
	goto i@nt
	btfsc {GPR},0
	call r@bs
	movfw {GEN}
	movwf {FSR}
	rrf {PP0H},f
	rrf {PP0},f
	movfw {INDF}
	iorwf {GENH},w
	btfss {STATUS},0
	xorwf {GENH},w
	movwf {INDF}
	call s@tg
	decfsz {PP3},f
	goto $ - 11
	goto i@nt)");
}

// The clock pin toggled twice, 1 to 2 microseconds apart at any crystal.
void WriteClockPulse(LibraryFile& f) {
    WriteCode(f, "s@tg movfw {PP2}\n\tmovwf {FSR}\n\tmovfw {PP2H}\n\txorwf {INDF},f\n\t{fill}");
    for (const int above : {4, 8, 12, 16})
        if (f.c.XtalMHz > above) WriteCode(f, "\tgoto $ + 1");
    WriteCode(f, "\txorwf {INDF},f\n\tretlw 0");
}

constexpr RoutineBlock kBusBlocks[] = {
    {"businb", &LR::NeedBusinb, WriteRawRead},       {"busin2", &LR::NeedBusin, WriteRead},
    {"busoutb", &LR::NeedBusoutb, WriteRawWrite},    {"bus@strt", &LR::NeedBstart, WriteStart},
    {"busout2", &LR::NeedBusout, WriteWrite},        {"ow@out", &LR::NeedOwrite, WriteOneWireOut},
    {"ow@in", &LR::NeedOread, WriteOneWireIn},       {"ow@rst1", &LR::NeedOwreset1, WriteResetAfter},
    {"ow@rst2", &LR::NeedOwreset2, WriteResetBefore}, {"ow@rst", &LR::NeedOwRst, WriteResetPulse},
    {"sh@in8", &LR::NeedShin, WriteShiftIn},         {"sh@ot8", &LR::NeedShout, WriteShiftOut},
    {"s@tg", &LR::NeedSTg, WriteClockPulse},
};

} // namespace

std::span<const RoutineBlock> BusBlocks() { return kBusBlocks; }

} // namespace lib12
