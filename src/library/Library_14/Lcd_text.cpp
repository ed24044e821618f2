// The text LCD: print, the driver of a character module with the common HD44780 instruction set on a
// 4-bit or 8-bit bus, and the command routines lcd@cls, lcd@cur and lcd@crs, which reach it through
// ch@snd. A byte 254 sent to print is not shown: it makes the next byte a command. The module's busy
// flag is never read (its R/W line may be tied low), so every write is followed by a fixed wait.
#include "Compiler.h"
#include "library/Library_14/Library_14.h"

namespace lib14 {

namespace {

struct LcdPins {
    std::string en, rs, dt;
};

LcdPins PinsOf(const Settings& s) {
    return {s.LcdEnPort + "," + std::to_string(s.LcdEnPin), s.LcdRsPort + "," + std::to_string(s.LcdRsPin), s.LcdDtPort};
}

void WriteLcdEquates(LibraryFile14& f) {
    const Settings& s = f.c.set;
    WriteText(f, "LCD_DTPORT = " + s.LcdDtPort + "\nLCD_DTPIN = " + std::to_string(s.LcdDtPin) + "\nLCD_RSPORT = " + s.LcdRsPort +
                     "\nLCD_RSPIN = " + std::to_string(s.LcdRsPin) + "\nLCD_ENPORT = " + s.LcdEnPort + "\nLCD_ENPIN = " +
                     std::to_string(s.LcdEnPin) + "\nLCD_INTERFACE = " + std::to_string(s.LcdInterface) +
                     "\nLCD_LINES = " + std::to_string(s.LcdLines) + "\nLCD_TYPE = " + std::to_string(s.LcdType));
}

// The function-set command: bus width and one line or more.
std::string FunctionSet(const Settings& s) {
    if (s.LcdInterface == 8) return s.LcdLines == 1 ? "48" : "56";
    return s.LcdLines == 1 ? "32" : "40";
}

// The four data lines are bits 0 to 3 when LCD_DTPIN is 0, else bits 4 to 7.
bool LowNibble(const Settings& s) { return s.LcdDtPin == 0; }

void WriteBusWrite(LibraryFile14& f, const LcdPins& pins) {
    const Settings& s = f.c.set;
    if (s.LcdInterface == 8) {
        WriteCode(f, "pr@lp bsf {en}\n\tmovfw {PP3}\n\tmovwf {dt}", {{"en", pins.en}, {"dt", pins.dt}});
        // The enable pulse must stay high at least 450 ns.
        if (f.c.XtalMHz > 12) WriteCode(f, "\t{fill}");
        WriteCode(f, "\tbcf {BPF},0\n\tbcf {en}", {{"en", pins.en}});
        return;
    }
    // The high nibble goes first; with the lines on bits 0 to 3 it is swapped down before the loop.
    if (LowNibble(s)) WriteCode(f, "\tswapf {PP3},f");
    WriteCode(f, R"(	btfss {BPF},0
pr@lp bcf {BPF},0
	bsf {en}
	movlw {keep}
	andwf {dt},f
	movfw {PP3}
	andlw {take}
	iorwf {dt},f
	bcf {en}
	swapf {PP3},f
	btfsc {BPF},0
	goto pr@lp)",
              {{"en", pins.en}, {"dt", pins.dt}, {"keep", LowNibble(s) ? "240" : "15"}, {"take", LowNibble(s) ? "15" : "240"}});
}

void WritePrint(LibraryFile14& f) {
    Compiler& c = f.c;
    const Settings& s = c.set;
    const LcdPins pins = PinsOf(s);
    WriteLcdEquates(f);
    Request(f, &LibraryRequests::NeedChSnd);
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedDelayus);
    const std::initializer_list<Hole> holes = {{"en", pins.en}, {"rs", pins.rs}, {"dt", pins.dt}};
    // The control lines and the data lines become outputs through the bank-1 image of their ports.
    WriteCode(f, R"(print movwf {PP3H}
	bcf {en}
	bcf {rs}
	bsf {STATUS},5
	bcf {en}
	bcf {rs})",
              holes);
    if (s.LcdInterface == 8) WriteCode(f, "\tclrf {dt}", holes);
    else WriteCode(f, "\tmovlw " + std::string(LowNibble(s) ? "240" : "15") + "\n\tandwf {dt},f", holes);
    // The power-on sequence that puts the module into 8-bit mode from any state, then the bus width.
    WriteCode(f, R"(	bcf {STATUS},5
	movfw {PP3H}
	btfsc {BPF},1
	goto prt@1
	movlw 62
	movwf {PP0H}
	movlw 128
	call dlus@w
	movlw 51
	movwf {PP3}
	call pr@lp
	movlw 19
	movwf {PP0H}
	movlw 136
	call dlus@w
	call pr@lp
	movlw 100
	call dl@us
	call pr@lp
	movlw 100
	call dl@us)");
    if (s.LcdInterface != 8) WriteCode(f, "\tmovlw 34\n\tmovwf {PP3}\n\tcall pr@lp");
    WriteCode(f, R"(	movlw {functionSet}
	call prt@c
	movlw 12
	call prt@c
	movlw 6
	call prt@c
	bsf {BPF},1
	movfw {PP3H}
	goto prt@1
prt@c bsf {BPF},0
prt@1 movwf {PP3}
	btfss {BPF},0
	goto $ + 12
	bcf {rs}
	sublw 3
	skpc
	goto prt@s
	call prt@s
	movlw 5
	movwf {PP0H}
	movlw 220
	call dlus@w
	setc
	return
	bsf {BPF},0
	sublw 254
	skpnz
	goto pr@ex
	bsf {rs}
prt@s)",
              {{"functionSet", FunctionSet(s)}, {"rs", pins.rs}});
    WriteBusWrite(f, pins);
    WriteCode(f, "\tmovlw 50\n\tcall dl@us\npr@ex movfw {PP3H}");
    if (c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, "\tgoto i@nt");
}

// The clear command takes the module up to 1.64 ms; the 30 ms also cover slow modules at low supply.
void WriteLcdCls(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    Request(f, &LibraryRequests::NeedDelayus);
    WriteCode(f, R"(lcd@cls movlw 128
	movwf {BPFH}
cls	movlw 254
	call ch@snd
	movlw 1
	call ch@snd
	movlw 117
	movwf {PP0H}
	movlw 48
	goto dlus@w)");
}

// W = column from 1, GEN = line from 1. Lines 1 and 2 start at 128 and 192: bits 6 and 7 of 64 x
// (line + 1), made by rotating the line into the top bits.
constexpr std::string_view kCursorTwoLines = R"(	tstf {PP5}
	skpz
	goto $ + 3
	clrw
	goto $ + 2
	movlw 1
	subwf {PP5},f
	clrc
	rrf {GEN},f
	rrf {GEN},f
	rrf {GEN},f
	movlw 192
	andwf {GEN},w
	addlw 64
	addwf {PP5},f
	movlw 254
	call ch@snd
	movfw {PP5}
	goto ch@snd)";

// Four lines: the third and fourth continue the first and second in the module's memory (148, 212).
constexpr std::string_view kCursorFourLines = R"(	tstf {PP5}
	skpz
	decf {PP5},f
	movlw 254
	call ch@snd
	tstf {GEN}
	skpnz
	goto $ + 3
	decfsz {GEN},w
	goto $ + 3
	movlw 128
	goto $ + 18
	movfw {GEN}
	xorlw 2
	skpz
	goto $ + 3
	movlw 192
	goto $ + 12
	movfw {GEN}
	xorlw 3
	skpz
	goto $ + 3
	movlw 148
	goto $ + 6
	movfw {GEN}
	xorlw 4
	skpz
	goto $ + 3
	movlw 212
	movwf {GEN}
	movfw {PP5}
	addwf {GEN},w
	goto ch@snd)";

void WriteLcdCursor(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, "lcd@cur clrf {BPFH}\n\tbsf {BPFH},7\ncursor movwf {PP5}");
    WriteCode(f, f.c.set.LcdLines > 2 ? kCursorFourLines : kCursorTwoLines);
}

void WriteLcdAddress(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, R"(lcd@crs clrf {BPFH}
	bsf {BPFH},7
curs@ movwf {PP5}
	movlw 254
	call ch@snd
	movfw {PP5}
	goto ch@snd)");
}

// SEROUT's AT with a variable line or column: the four-line address worked out in GEN4 (line) and
// GEN4H (column), since the serial routine that ch@snd reaches keeps its pin in GEN and GENH and its
// mode in PP5H:PP5. A serial module may have four lines whatever LCD_LINES says.
void WriteSeroutCursor(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    const std::string line = AddressText(f, "GEN4");
    const std::string column = AddressText(f, "GEN4H");
    WriteCode(f, "sro@cur movwf {PP5}", {{"PP5", column}});
    WriteCode(f, kCursorFourLines, {{"GEN", line}, {"PP5", column}});
}

bool TextLcd(const Compiler& c) { return c.set.LcdType == 0; }

void WriteTextPrint(LibraryFile14& f) {
    if (TextLcd(f.c)) WritePrint(f);
}

constexpr RoutineBlock kLcdCommandBlocks[] = {
    {"lcd@cls", &LibraryRequests::NeedLcdCls, WriteLcdCls},
    {"lcd@cur", &LibraryRequests::NeedLcdCursor, WriteLcdCursor},
    {"lcd@crs", &LibraryRequests::NeedLcdCrs, WriteLcdAddress},
    {"sro@cur", &LibraryRequests::NeedSroCursor, WriteSeroutCursor},
};

constexpr RoutineBlock kLcdDriverBlocks[] = {
    {"print", &LibraryRequests::NeedPrint, WriteTextPrint},
};

} // namespace

std::span<const RoutineBlock> LcdCommandBlocks() { return kLcdCommandBlocks; }
std::span<const RoutineBlock> LcdDriverBlocks() { return kLcdDriverBlocks; }

} // namespace lib14
