// The data EEPROM and program memory routines: ee_rd and ee_wr (EREAD, EWRITE), c@strout (a text
// held in program memory, sent through ch@snd), c@read and c@write (CREAD, CWRITE, one program
// word a call).
//
// The EEPROM registers lie in bank 0 and 1 on the small parts, in bank 1 on others and in banks 2
// and 3 on the parts that can also reach their program memory; the routines select the banks from
// the registers' addresses. Every routine returns through i@nt, which selects bank 0 again.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/Operands.h"

namespace lib14 {

namespace {

// RP0 (STATUS bit 5) and RP1 (bit 6) of a register's bank.
uint32_t BankOf(LibraryFile14& f, std::string_view reg) { return (GetVariableAddress(f.c, reg) >> 7) & 3; }

// The lines that move the bank selection from one bank to another, changing only the bits that
// differ.
std::string BankChange(uint32_t from, uint32_t to) {
    std::string text;
    for (const uint32_t bit : {0u, 1u}) {
        const bool was = (from >> bit) & 1;
        const bool now = (to >> bit) & 1;
        if (was != now) text += std::string("\t") + (now ? "bsf" : "bcf") + " {STATUS}," + std::to_string(5 + bit) + "\n";
    }
    return text;
}

// An interrupt between the two unlock writes and the WR bit makes the write fail without a sign, so
// the unlock runs with GIE clear, kept meanwhile in the carry (the moves and bit sets of the
// sequence leave it alone; INTCON is reached from every bank). GIE is tested again after the clear
// for the parts that may take an interrupt during it.
constexpr std::string_view kUnlock = R"(	clrc
	btfsc {INTCON},GIE
	setc
	bcf {INTCON},GIE
	btfsc {INTCON},GIE
	goto $ - 2
	movlw 85
	movwf {EECON2}
	movlw 170
	movwf {EECON2}
	bsf {EECON1},WR
	skpnc
	bsf {INTCON},GIE)";

// The wait for the end of a write; the watchdog is fed meanwhile when it runs.
std::string WaitForWrite(LibraryFile14& f) {
    return f.c.set.WatchdogEnabled ? "\tclrwdt\n\tbtfsc {EECON1},WR\n\tgoto $ - 2" : "\tbtfsc {EECON1},WR\n\tgoto $ - 1";
}

// An interrupt handler that reads or writes the EEPROM may enter while the main program's write is
// still under way (the main program waits for it with interrupts on): its own read or write starts
// only after that one ends. W is left alone.
std::string WaitIfHandlerUses(LibraryFile14& f) {
    const bool handler = HandlerCallsRoutine(f.c, &LibraryRequests::NeedEread) || HandlerCallsRoutine(f.c, &LibraryRequests::NeedEwrite);
    return handler ? WaitForWrite(f) + "\n" : "";
}

// W is the address for ee_rd; ee_rd@w reads at the address EEADR already holds. Both are entered
// with bank 0 selected (ee_rd@w also from ee_rd, in the bank of EEADR, whose bits the bank of
// EECON1 includes).
void WriteEepromRead(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    const uint32_t data = BankOf(f, "EEADR");
    const uint32_t control = BankOf(f, "EECON1");
    std::string text = "ee_rd\n" + BankChange(0, data) + "\tmovwf {EEADR}\nee_rd@w\n" + BankChange(0, control) + WaitIfHandlerUses(f);
    // Where the EEPROM shares its registers with program memory, EEPGD selects the data EEPROM.
    if (control >= 2) text += "\tbcf {EECON1},EEPGD\n";
    text += "\tbsf {EECON1},RD\n" + BankChange(control, data) + "\tmovfw {EEDAT}\n\tincf {EEADR},f\n\tgoto i@nt";
    WriteCode(f, text);
}

// EEADR is the address, W the byte.
void WriteEepromWrite(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    const uint32_t data = BankOf(f, "EEADR");
    const uint32_t control = BankOf(f, "EECON1");
    std::string text = "ee_wr\nee_wr@w\n";
    if (const std::string wait = WaitIfHandlerUses(f); !wait.empty()) text += BankChange(0, control) + wait + BankChange(control, 0);
    text += BankChange(0, data) + "\tmovwf {EEDAT}\n" + BankChange(data, control);
    if (control >= 2) text += "\tbcf {EECON1},EEPGD\n";
    text += "\tbsf {EECON1},WREN\n" + std::string(kUnlock) + "\n" + WaitForWrite(f) + "\n\tbcf {EECON1},WREN\n" +
            BankChange(control, data) + "\tincf {EEADR},f\n\tgoto i@nt";
    WriteCode(f, text);
}

// GEN4H:W (c@strout) or GEN4H:GEN4 (c@stroutW) is the program address of a text that ends with a 0;
// each program word's low byte is one character. At most 256 are sent.
void WriteTextOut(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedCread);
    Request(f, &LibraryRequests::NeedFin);
    const bool timed = f.c.need.NeedSroT;
    std::string text = R"(c@strout movwf {GEN4}
c@stroutW clrf CSTR@CT
c@stroutlp movfw {GEN4}
	bsf {STATUS},6
	movwf {EEADR}
	bcf {STATUS},6
	movfw {GEN4H}
	bsf {STATUS},6
	movwf {EEADRH}
	call c@read
	skpnz
	goto i@nt
)";
    // With a time-out on the serial output, ch@snd returns with the carry clear when it gave up.
    text += timed ? "\tsetc\n\tcall ch@snd\n\tskpc\n\tgoto i@nt\n" : "\tcall ch@snd\n";
    text += R"(	incf {GEN4},f
	skpnz
	incf {GEN4H},f
	incfsz CSTR@CT,f
	goto c@stroutlp
	goto i@nt)";
    WriteCode(f, text);
}

// EEADRH:EEADR is the program address: W := the word's low byte (Z set when it is 0), and EEDATH
// keeps its upper bits.
void WriteProgramRead(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, "c@read bsf {STATUS},5\n\tbsf {STATUS},6\n" + std::string(kProgramWordRead) + "\tbcf {STATUS},5\n\tmovfw {EEDAT}\n\tgoto i@nt");
}

// EEADRH:EEADR is the program address, W the word's low byte and EEDATH its upper bits; the address
// moves on by one. Parts such as the 16F87xA collect writes in a buffer of four words and program
// them only at the write to the block's last word, so a lone word elsewhere would never reach the
// memory: the block is rewritten whole, each word read and written back, the new one in its place
// (the parts that program each word at once just take four writes). PP0H:PP0 keeps the new word,
// PP1 its place in the block. The wait for WR covers the parts (and simulators) that run on while a
// word is written. EEDATH is given back the new word's upper bits, which the reads of the block
// replaced: a string's characters are written one call after another with EEDATH cleared once.
void WriteProgramWrite(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    WriteCode(f, R"(c@write movwf {PP0}
	bsf {STATUS},6
	movfw {EEDATH}
	bcf {STATUS},6
	movwf {PP0H}
	bsf {STATUS},6
	movfw {EEADR}
	bcf {STATUS},6
	movwf {PP1}
	bsf {STATUS},6
	movlw 252
	andwf {EEADR},f
cw@lp bsf {STATUS},5
)" + std::string(kProgramWordRead) + R"(	bcf {STATUS},5
	movfw {EEADR}
	bcf {STATUS},6
	xorwf {PP1},w
	skpz
	goto cw@old
	movfw {PP0}
	bsf {STATUS},6
	movwf {EEDAT}
	bcf {STATUS},6
	movfw {PP0H}
	bsf {STATUS},6
	movwf {EEDATH}
	bcf {STATUS},6
cw@old bsf {STATUS},6
	bsf {STATUS},5
	bsf {EECON1},EEPGD
	bsf {EECON1},WREN)");
    WriteCode(f, std::string(kUnlock) + "\n\tnop\n\tnop\n" + WaitForWrite(f) + R"(
	bcf {EECON1},WREN
	bcf {STATUS},5
	incf {EEADR},f
	movfw {EEADR}
	andlw 3
	skpz
	goto cw@lp
	bcf {STATUS},6
	incf {PP1},w
	bsf {STATUS},6
	movwf {EEADR}
	skpnz
	incf {EEADRH},f
	bcf {STATUS},6
	movfw {PP0H}
	bsf {STATUS},6
	movwf {EEDATH}
	goto i@nt)");
}

constexpr RoutineBlock kMemoryBlocks[] = {
    {"ee_rd", &LibraryRequests::NeedEread, WriteEepromRead},
    {"ee_wr", &LibraryRequests::NeedEwrite, WriteEepromWrite},
    {"c@strout", &LibraryRequests::NeedCstr, WriteTextOut},
    {"c@read", &LibraryRequests::NeedCread, WriteProgramRead},
    {"c@write", &LibraryRequests::NeedCwrite, WriteProgramWrite},
};

} // namespace

std::span<const RoutineBlock> MemoryBlocks() { return kMemoryBlocks; }

} // namespace lib14
