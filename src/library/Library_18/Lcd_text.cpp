// The text LCD: print, the driver of a character module with the common HD44780 instruction set on a
// 4-bit or 8-bit bus, and the command routines lcd@cls, lcd@cur and lcd@crs, which reach it through
// ch@snd. A byte 254 sent to print is not shown: it makes the next byte a command. The module's busy
// flag is never read (its R/W line may be tied low), so every write is followed by a fixed wait. The
// TRIS register of a port stands 18 addresses above it.
#include "Compiler.h"
#include "library/Library_18/Library_18.h"

namespace lib18 {

namespace {

void WriteLcdEquates(LibraryFile18& f) {
    const Settings& s = f.c.set;
    WriteText(f, "LCD_DTPORT = " + s.LcdDtPort + "\nLCD_DTPIN = " + std::to_string(s.LcdDtPin) + "\nLCD_RSPORT = " + s.LcdRsPort +
                     "\nLCD_RSPIN = " + std::to_string(s.LcdRsPin) + "\nLCD_ENPORT = " + s.LcdEnPort + "\nLCD_ENPIN = " +
                     std::to_string(s.LcdEnPin) + "\nLCD_INTERFACE = " + std::to_string(s.LcdInterface) +
                     "\nLCD_LINES = " + std::to_string(s.LcdLines) + "\nLCD_TYPE = " + std::to_string(s.LcdType));
}

std::string FunctionSet(const Settings& s) {
    if (s.LcdInterface == 8) return s.LcdLines == 1 ? "48" : "56";
    return s.LcdLines == 1 ? "32" : "40";
}

bool LowNibble(const Settings& s) { return s.LcdDtPin == 0; }

// The port's address and that of its TRIS register, 18 above.
std::string PortAddress(LibraryFile18& f, const std::string& port, int offset = 0) {
    const std::string address = AddressText(f, port);
    if (offset == 0) return address;
    if (address.empty() || address.find_first_not_of("0123456789") != std::string::npos) return address + " + " + std::to_string(offset);
    return std::to_string(std::stoul(address) + static_cast<unsigned>(offset));
}

// The enable pulse must stay high at least 450 ns: instructions added as the crystal gets faster.
std::string Stretch(const Compiler& c, const std::initializer_list<std::pair<int, std::string_view>> steps) {
    std::string text;
    for (const auto& [above, line] : steps)
        if (c.XtalMHz > above) text += "\t" + std::string(line) + "\n";
    return text;
}

void WriteBusWrite(LibraryFile18& f, const std::initializer_list<Hole> holes) {
    const Compiler& c = f.c;
    const Settings& s = c.set;
    const std::string fill = c.set.WatchdogEnabled ? "clrwdt" : "nop";
    if (s.LcdInterface == 8) {
        WriteCode(f, "pr@lp\tbsf {en},{enpin}\n\tmovfw {PP3}\n\tmovwf {dt}", holes);
        const std::string stretch = Stretch(c, {{16, fill}, {20, "bra $ + 2"}, {25, "bra $ + 2"}, {33, fill}});
        if (!stretch.empty()) WriteCode(f, stretch.substr(0, stretch.size() - 1));
        WriteCode(f, "\tbcf {BPF},0\n\tbcf {en},{enpin}", holes);
        return;
    }
    const std::string stretch = Stretch(c, {{20, fill}, {25, "bra $ + 2"}, {33, fill}});
    if (LowNibble(s)) WriteCode(f, "\tswapf {PP3},f");
    WriteCode(f, R"(	btfss {BPF},0
pr@lp bcf {BPF},0
	bsf {en},{enpin}
	movlw {keep}
	andwf {dt},f
	movfw {PP3}
	andlw {take}
	iorwf {dt},f)",
              holes);
    if (!stretch.empty()) WriteCode(f, stretch.substr(0, stretch.size() - 1));
    WriteCode(f, "\tbcf {en},{enpin}\n\tswapf {PP3},f", holes);
    if (!stretch.empty()) WriteCode(f, stretch.substr(0, stretch.size() - 1));
    WriteCode(f, "\tbtfsc {BPF},0\n\tbra pr@lp");
}

void WritePrint(LibraryFile18& f) {
    Compiler& c = f.c;
    const Settings& s = c.set;
    WriteLcdEquates(f);
    Request(f, &LibraryRequests::NeedChSnd);
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedDelayus);
    const std::initializer_list<Hole> holes = {
        {"en", PortAddress(f, s.LcdEnPort)},      {"rs", PortAddress(f, s.LcdRsPort)},        {"dt", PortAddress(f, s.LcdDtPort)},
        {"entris", PortAddress(f, s.LcdEnPort, 18)}, {"rstris", PortAddress(f, s.LcdRsPort, 18)}, {"dttris", PortAddress(f, s.LcdDtPort, 18)},
        {"enpin", std::to_string(s.LcdEnPin)},    {"rspin", std::to_string(s.LcdRsPin)},      {"keep", LowNibble(s) ? "240" : "15"},
        {"take", LowNibble(s) ? "15" : "240"},    {"functionSet", FunctionSet(s)}};
    WriteCode(f, R"(print movwf {PP3H}
	bcf {en},{enpin}
	bcf {rs},{rspin}
	bcf {entris},{enpin}
	bcf {rstris},{rspin})",
              holes);
    if (s.LcdInterface == 8) WriteCode(f, "\tclrf {dttris}", holes);
    else WriteCode(f, "\tmovlw {keep}\n\tandwf {dttris},f\n\tmovfw {PP3H}", holes);
    // The power-on sequence that puts the module into 8-bit mode from any state, then the bus width.
    WriteCode(f, R"(	btfsc {BPF},1
	goto prt@1
	movlw 58
	movwf {PP0H}
	movlw 152
	call dlus@w
	movlw 51
	movwf {PP3}
	rcall pr@lp
	movlw 19
	movwf {PP0H}
	movlw 136
	call dlus@w
	rcall pr@lp
	movlw 100
	call dl@us
	rcall pr@lp
	movlw 100
	call dl@us)");
    if (s.LcdInterface != 8) WriteCode(f, "\tmovlw 34\n\tmovwf {PP3}\n\trcall pr@lp");
    WriteCode(f, R"(	movlw {functionSet}
	rcall pr@cm
	movlw 12
	rcall pr@cm
	movlw 6
	rcall pr@cm
	bsf {BPF},1
	movfw {PP3H}
	bra prt@1
pr@cm bsf {BPF},0
prt@1 movwf {PP3}
	btfss {BPF},0
	bra pr@cc
	bcf {rs},{rspin}
	sublw 3
	bnc pr@sd
	rcall pr@sd
	movlw 7
	movwf {PP0H}
	movlw 208
	call dlus@w
	setc
	return
pr@cc bsf {BPF},0
	sublw 254
	skpnz
	goto pr@ex
	bsf {rs},{rspin}
pr@sd)",
              holes);
    WriteBusWrite(f, holes);
    WriteCode(f, "\tmovlw 50\n\tcall dl@us\n\tsetc\npr@ex movfw {PP3H}\n\tgoto i@nt");
}

void WriteLcdCls(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    Request(f, &LibraryRequests::NeedDelayus);
    WriteCode(f, R"(lcd@cls movlw 128
	movwf {BPFH}
cls movlw 254
	call ch@snd
	movlw 1
	call ch@snd
	movlw 117
	movwf {PP0H}
	movlw 48
	goto dlus@w)");
}

// W = column from 1, GEN = line from 1: 64 x line + 64 is 128 for line 1 and 192 for line 2.
constexpr std::string_view kCursorTwoLines = R"(	movf {PP5},f
	bnz $ + 6
	clrw
	bra $ + 4
	movlw 1
	subwf {PP5},f
	movlw 64
	mulwf {GEN}
	movfw {PRODL}
	addlw 64
	addwf {PP5},f
	movlw 254
	call ch@snd
	movfw {PP5}
	goto ch@snd)";

// Four lines: the third and fourth continue the first and second in the module's memory (148, 212).
constexpr std::string_view kCursorFourLines = R"(	movf {PP5},f
	btfss {STATUS},2
	decf {PP5},f
	movlw 254
	call ch@snd
	movf {GEN},f
	bz $ + 6
	decfsz {GEN},w
	bra $ + 6
	movlw 128
	bra {ldgen}
	movfw {GEN}
	xorlw 2
	bnz $ + 6
	movlw 192
	bra {ldgen}
	movfw {GEN}
	xorlw 3
	bnz $ + 6
	movlw 148
	bra {ldgen}
	movfw {GEN}
	xorlw 4
	bnz $ + 6
	movlw 212
{ldgen} movwf {GEN}
	movfw {PP5}
	addwf {GEN},w
	goto ch@snd)";

void WriteLcdCursor(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    WriteCode(f, "lcd@cur clrf {BPFH}\n\tbsf {BPFH},7\ncursor movwf {PP5}");
    WriteCode(f, f.c.set.LcdLines > 2 ? kCursorFourLines : kCursorTwoLines, {{"ldgen", "ld@gen"}});
}

void WriteLcdAddress(LibraryFile18& f) {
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
// GEN4H (column), since the serial routine that ch@snd reaches keeps its pin in GENL:GEN and GENH
// and its mode in PP5H:PP5. A serial module may have four lines whatever LCD_LINES says.
void WriteSeroutCursor(LibraryFile18& f) {
    Request(f, &LibraryRequests::NeedChSnd);
    const std::string line = AddressText(f, "GEN4");
    const std::string column = AddressText(f, "GEN4H");
    WriteCode(f, "sro@cur movwf {PP5}", {{"PP5", column}});
    WriteCode(f, kCursorFourLines, {{"GEN", line}, {"PP5", column}, {"ldgen", "sro@ldg"}});
}

void WriteTextPrint(LibraryFile18& f) {
    if (f.c.set.LcdType == 0) WritePrint(f);
}

constexpr RoutineBlock kLcdTextBlocks[] = {
    {"print", &LibraryRequests::NeedPrint, WriteTextPrint},
    {"lcd@cls", &LibraryRequests::NeedLcdCls, WriteLcdCls},
    {"lcd@cur", &LibraryRequests::NeedLcdCursor, WriteLcdCursor},
    {"lcd@crs", &LibraryRequests::NeedLcdCrs, WriteLcdAddress},
    {"sro@cur", &LibraryRequests::NeedSroCursor, WriteSeroutCursor},
};

} // namespace

std::span<const RoutineBlock> LcdTextBlocks() { return kLcdTextBlocks; }

} // namespace lib18
