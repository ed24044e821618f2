// The data EEPROM and program memory routines: ee_rd and ee_wr (EREAD, EWRITE), c@strout (a text
// held in program memory, sent through ch@snd), c@write and c@erase (CWRITE, CERASE). c@read, the
// table read that LREAD shares, stands with the lookup fetches.
//
// The EEPROM address is EEADR, with EEADRH on parts of more than 256 bytes; program memory is
// addressed through TBLPTRH:TBLPTRL, with TBLPTRU cleared (the first 64 Kbytes).
#include "Compiler.h"
#include "library/Library_18/Library_18.h"
#include "symbols/Handler_work_bytes.h"

namespace lib18 {

namespace {

bool LargeEeprom(const LibraryFile18& f) { return f.c.device.EepromSize > 256; }

// An interrupt between the two unlock writes and the WR bit makes the write fail without a sign, so
// the unlock runs with GIE clear, kept meanwhile in the carry, which the moves and bit sets of the
// sequence leave alone.
constexpr std::string_view kUnlock = R"(	clrc
	btfsc {INTCON},GIE
	setc
	bcf {INTCON},GIE
	movlw 85
	movwf {EECON2}
	movlw 170
	movwf {EECON2}
	bsf {EECON1},WR
	skpnc
	bsf {INTCON},GIE)";

// An interrupt handler that reads or writes the EEPROM may enter while the main program's write is
// still under way (the main program waits for it with interrupts on): its own read or write starts
// only after that one ends. W is left alone.
void WaitIfHandlerUses(LibraryFile18& f, std::string_view label) {
    if (!HandlerCallsRoutine(f.c, &LibraryRequests::NeedEread) && !HandlerCallsRoutine(f.c, &LibraryRequests::NeedEwrite)) return;
    const std::string loop = std::string(label) + "@bz";
    WriteCode(f, f.c.set.WatchdogEnabled ? loop + " clrwdt\n\tbtfsc {EECON1},WR\n\tbra " + loop : loop + " btfsc {EECON1},WR\n\tbra " + loop);
}

// W is the address for ee_rd; ee_rd@w reads at the address EEADR (EEADRH) already holds.
void WriteEepromRead(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    const bool large = LargeEeprom(f);
    WriteCode(f, large ? "ee_rd clrf {EEADRH}\n\tmovwf {EEADR}" : "ee_rd movwf {EEADR}");
    WriteCode(f, "ee_rd@w");
    WaitIfHandlerUses(f, "ee_rd");
    WriteCode(f, R"(	clrf {EECON1}
	bsf {EECON1},RD
	movfw {EEDATA}
	incf {EEADR},f)");
    if (large) WriteCode(f, "\tskpnz\n\tincf {EEADRH},f");
    WriteCode(f, "\tgoto i@nt");
}

// EEADR (EEADRH) is the address, W the byte; the address moves on by one.
void WriteEepromWrite(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    const bool large = LargeEeprom(f);
    WriteCode(f, large ? "ee_wr clrf {EEADRH}" : "ee_wr");
    WriteCode(f, "ee_wr@w");
    WaitIfHandlerUses(f, "ee_wr");
    WriteCode(f, "\tmovwf {EEDATA}\n\tclrf {EECON1}\n\tbsf {EECON1},WREN");
    WriteCode(f, kUnlock);
    WriteCode(f, f.c.set.WatchdogEnabled ? "wr@lp clrwdt\n\tbtfsc {EECON1},WR\n\tbra wr@lp" : "wr@lp btfsc {EECON1},WR\n\tbra wr@lp");
    WriteCode(f, "\tbcf {EECON1},WREN\n\tincf {EEADR},f");
    if (large) WriteCode(f, "\tclrw\n\taddwfc {EEADRH},f");
    WriteCode(f, "\tgoto i@nt");
}

// GEN4H:W (c@strout) or GEN4H:GEN4 (c@stroutW) is the program address of a text that ends with a 0.
// At most 256 characters are sent.
void WriteTextOut(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, R"(c@strout movwf {GEN4}
c@stroutW clrf CSTR@CT
cs@lb1 movff {GEN4},{TBLPTRL}
	movff {GEN4H},{TBLPTRH}
	clrf {TBLPTRU}
	clrf EECON1
	bsf EECON1,EEPGD
	tblrd *
	movfw {TABLAT})");
    // With a time-out on the serial output, ch@snd returns with the carry clear when it gave up; the
    // carry is set before the end-of-text test too, since incf clears it on this core and a text that
    // ends normally must not read as a time-out.
    if (f.c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, "\tskpnz\n\tgoto i@nt");
    WriteCode(f, f.c.need.NeedSroT ? "\tcall ch@snd\n\tskpc\n\tgoto i@nt" : "\tcall ch@snd");
    WriteCode(f, R"(	incf {GEN4},f
	skpnz
	incf {GEN4H},f
	incfsz CSTR@CT,f
	bra cs@lb1
	return)");
}

// TBLPTRH:TBLPTRL is the address, W the byte; the address moves on by one. A write programs the
// whole 8-byte block from the holding registers, so each of them is loaded from the block as it
// stands, the new byte in its place: the other seven bytes are programmed with what they hold.
// PP0 keeps the byte's address, PP0H the byte.
void WriteProgramWrite(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    if (f.c.set.WatchdogEnabled) WriteCode(f, "c@write clrwdt\n\tclrf {TBLPTRU}");
    else WriteCode(f, "c@write clrf {TBLPTRU}");
    WriteCode(f, R"(	movwf {PP0H}
	movff {TBLPTRL},{PP0}
	movlw 248
	andwf {TBLPTRL},f
cw@lp tblrd *
	movfw {TBLPTRL}
	cpfseq {PP0}
	bra cw@old
	movff {PP0H},{TABLAT}
cw@old tblwt *+
	movfw {TBLPTRL}
	andlw 7
	bnz cw@lp
	tblrd *-
	movlw 132
	movwf {EECON1})");
    WriteCode(f, kUnlock);
    WriteCode(f, R"(	bra $ + 2
	bcf {EECON1},WREN
	movff {PP0},{TBLPTRL}
cr@exit incf {TBLPTRL},f
	skpnz
	incf {TBLPTRH},f
	goto i@nt)");
}

// W is the address's low byte and TBLPTRH its high byte (c@erase), or TBLPTRH:TBLPTRL the address
// (c@erase2): the 64-byte block that holds it is erased.
void WriteProgramErase(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "c@erase movwf {TBLPTRL}\nc@erase2 clrf {TBLPTRU}\n\tmovlw 148\n\tmovwf {EECON1}");
    WriteCode(f, kUnlock);
    WriteCode(f, "\tnop\n\tbcf {EECON1},WREN\n\tgoto i@nt");
}

constexpr RoutineBlock kMemoryBlocks[] = {
    {"ee_rd", &LibraryRequests::NeedEread, WriteEepromRead},
    {"ee_wr", &LibraryRequests::NeedEwrite, WriteEepromWrite},
    {"c@strout", &LibraryRequests::NeedCstr, WriteTextOut},
    {"c@write", &LibraryRequests::NeedCwrite, WriteProgramWrite},
    {"c@erase", &LibraryRequests::NeedCerase, WriteProgramErase},
};

} // namespace

std::span<const RoutineBlock> MemoryBlocks() { return kMemoryBlocks; }

} // namespace lib18
