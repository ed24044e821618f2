// print: the driver of a character LCD with the common HD44780 instruction set on a 4-bit or 8-bit
// bus, for PRINT and CLS. A byte 254 is not shown: it makes the next byte a command. The busy flag is
// never read, so every transfer is followed by a fixed wait (2 ms after a command, 50 us after a
// character). With a two-level hardware stack the routine leaves through a jump into the delay
// routines or i@nt, never through a call of its own beyond one level. Directions go through the TRIS
// shadow macros, whose lines the word count adds by hand.
#include "Compiler.h"
#include "library/Library_12/Library_12.h"

namespace lib12 {

namespace {

void WriteLcdEquates(LibraryFile& f) {
    const Settings& s = f.c.set;
    WriteText(f, "LCD_DTPORT = " + s.LcdDtPort + "\nLCD_DTPIN = " + std::to_string(s.LcdDtPin) + "\nLCD_RSPORT = " + s.LcdRsPort +
                     "\nLCD_RSPIN = " + std::to_string(s.LcdRsPin) + "\nLCD_ENPORT = " + s.LcdEnPort + "\nLCD_ENPIN = " +
                     std::to_string(s.LcdEnPin) + "\nLCD_INTERFACE = " + std::to_string(s.LcdInterface) +
                     "\nLCD_LINES = " + std::to_string(s.LcdLines));
}

std::string FunctionSet(const Settings& s) {
    if (s.LcdInterface == 8) return s.LcdLines == 1 ? "48" : "56";
    return s.LcdLines == 1 ? "32" : "40";
}

bool LowNibble(const Settings& s) { return s.LcdDtPin == 0; }

void WriteTransfer(LibraryFile& f, const std::initializer_list<Hole> holes) {
    const Settings& s = f.c.set;
    if (s.LcdInterface == 8) {
        WriteCode(f, "lcd@l bsf {en},{enpin}\n\tmovfw {PP3}\n\tmovwf {dt}", holes);
        // The enable pulse must stay high at least 450 ns.
        if (f.c.XtalMHz > 16) WriteCode(f, "\tnop");
        WriteCode(f, "\tbcf {BPF},0\n\tbcf {en},{enpin}", holes);
        return;
    }
    if (LowNibble(s)) WriteCode(f, "\tswapf {PP3},f");
    WriteCode(f, R"(	btfss {BPF},0
lcd@l bcf {BPF},0
	bsf {en},{enpin}
	movlw {keep}
	andwf {dt},f
	movfw {PP3}
	andlw {take}
	iorwf {dt},f
	bcf {en},{enpin}
	swapf {PP3},f
	btfsc {BPF},0
	goto lcd@l)",
              holes);
}

void WritePrint(LibraryFile& f) {
    Compiler& c = f.c;
    const Settings& s = c.set;
    const bool decimal = c.need.NeedPrDec || c.need.NeedPrDec2b;
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedDelayus);
    WriteLcdEquates(f);
    const std::initializer_list<Hole> holes = {{"en", s.LcdEnPort},
                                               {"rs", s.LcdRsPort},
                                               {"dt", s.LcdDtPort},
                                               {"enpin", std::to_string(s.LcdEnPin)},
                                               {"rspin", std::to_string(s.LcdRsPin)},
                                               {"keep", LowNibble(s) ? "240" : "15"},
                                               {"take", LowNibble(s) ? "15" : "240"},
                                               {"functionSet", FunctionSet(s)}};
    // printb takes its character from PP3 and runs on through print, whose clearing of the return flag
    // of the decimal printer is harmless there.
    WriteCode(f, "printb movfw {PP3}\nprint");
    if (decimal) WriteCode(f, "\tbcf {GPR},5\nprintd");
    WriteCode(f, "\tmovwf {PP3H}\n\tbcf {en},{enpin}\n\tbcf {rs},{rspin}", holes);
    WriteCode(f, "\ttris_num_bit 0," + s.LcdEnPort + "," + std::to_string(s.LcdEnPin));
    WriteCode(f, "\ttris_num_bit 0," + s.LcdRsPort + "," + std::to_string(s.LcdRsPin));
    if (s.LcdInterface == 8) {
        WriteCode(f, "\ttris_num_byte 0," + s.LcdDtPort);
    } else {
        WriteCode(f, "\ttris_byte_wreg " + s.LcdDtPort);
        WriteCode(f, LowNibble(s) ? "\tandlw 240" : "\tandlw 15");
        WriteCode(f, "\ttris_wreg_byte " + s.LcdDtPort);
    }
    // The power-on sequence that puts the module into 8-bit mode from any state, then the bus width.
    WriteCode(f, R"(	movfw {PP3H}
	btfsc {BPF},1
	goto lcd@1
	movlw 58
	movwf {PP0H}
	movlw 152
	call dlus@w
	movlw 51
	movwf {PP3}
	call lcd@l
	movlw 19
	movwf {PP0H}
	movlw 136
	call dlus@w
	call lcd@l
	movlw 100
	call dl@us
	call lcd@l
	movlw 100
	call dl@us)");
    if (s.LcdInterface != 8) WriteCode(f, "\tmovlw 34\n\tmovwf {PP3}\n\tcall lcd@l");
    WriteCode(f, R"(	movlw {functionSet}
	call lcd@cm
	movlw 12
	call lcd@cm
	movlw 6
	call lcd@cm
	bsf {BPF},1
	movfw {PP3H}
	goto lcd@1
lcd@cm bsf {BPF},0
lcd@1 movwf {PP3}
	bcf {rs},{rspin}
	btfsc {BPF},0
	goto $ + 7
lcd@ch bsf {BPF},0
	movlw 254
	subwf {PP3},w
	btfsc {STATUS},2
	goto i@nt
	bsf {rs},{rspin})",
              holes);
    WriteTransfer(f, holes);
    WriteCode(f, "\tbtfss {rs},{rspin}", holes);
    if (decimal) WriteCode(f, "\tgoto $ + 6\n\tmovlw 50\n\tbtfss {GPR},5\n\tgoto dl@us\n\tcall dl@us\n\tgoto pr@g");
    else WriteCode(f, "\tgoto $ + 3\n\tmovlw 50\n\tgoto dl@us");
    WriteCode(f, "\tmovlw 7\n\tmovwf {PP0H}\n\tmovlw 208\n\tgoto dlus@w");
}

constexpr RoutineBlock kLcdTextBlocks[] = {
    {"print", &LibraryRequests::NeedPrint, WritePrint},
};

} // namespace

std::span<const RoutineBlock> LcdTextBlocks() { return kLcdTextBlocks; }

} // namespace lib12
