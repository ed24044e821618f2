// The graphic LCD of 128 by 64 dots: two controllers of 64 columns, chosen by bit 6 of the column
// through the chip-select lines, each with 8 pages of 8 rows; a byte written at a page and column sets
// the 8 dots of that column, bit 0 at the top. Here: CLS and the cursor (glcd@cls, glcd_cur), print
// from a font table in code memory or in an I2C EEPROM (or only the defines of the program's own print
// routine), the drawing routines (b@ox, cir@cle, plot@8, l@ne, lcd@plot,
// p@xl) and the display access routines.
//
// The drawing loops are bounded whatever their operands: a square of half side 255 ends after 256
// steps, a line runs on magnitudes of up to 255 in each direction, a circle of radius 0 is its centre.
#include "Compiler.h"
#include "library/Glcd_text.h"
#include "library/I2c_pins.h"
#include "library/Library_14/Library_14.h"
#include "symbols/Operands.h"

namespace lib14 {

namespace {

using libglcd::Pin;
using libglcd::WriteExternalPrintDefines;
using libglcd::WriteGlcdEquates;

bool SharedSelectPort(Compiler& c) { return GetVariableAddress(c, c.set.LcdCs1Port) == GetVariableAddress(c, c.set.LcdCs2Port); }

std::string SelectLines(Compiler& c, bool second) { return libglcd::SelectLines(c.set, second, SharedSelectPort(c), "{fill}"); }

std::string BothSelected(Compiler& c) { return libglcd::BothSelected(c.set, SharedSelectPort(c), "{fill}"); }

struct GlcdHoles {
    std::string rs, rw, en, dt;
};

GlcdHoles HolesOf(const Settings& s) {
    return {Pin(s.LcdRsPort, s.LcdRsPin), Pin(s.LcdRwPort, s.LcdRwPin), Pin(s.LcdEnPort, s.LcdEnPin), s.LcdDtPort};
}

void WriteGlcdCode(LibraryFile14& f, std::string_view text) {
    const GlcdHoles h = HolesOf(f.c.set);
    WriteCode(f, text, {{"rs", h.rs}, {"rw", h.rw}, {"en", h.en}, {"dt", h.dt}});
}

void WriteGlcdCls(LibraryFile14& f) {
    Compiler& c = f.c;
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdSetup, &LibraryRequests::NeedLcdStrobe,
                                   &LibraryRequests::NeedReadStatus})
        Request(f, flag);
    WriteCode(f, "glcd@cls bcf {BPF},1\n\tcall setup@lcd");
    WriteCode(f, BothSelected(c));
    WriteGlcdCode(f, R"(	movlw 00111110b
	call read@status
	call tg@l
	clrf {PP6}
gld@l1 bcf {rs}
	movfw {PP6}
	iorlw 10111000b
	call read@status
	call tg@l
	clrf {PP6H}
glcd@l2 bcf {rs}
	movfw {PP6H}
	iorlw 01000000b
	call read@status
	call tg@l
	clrw
	bcf {rs}
	call read@status
	bsf {rs}
	call tg@l
	incf {PP6H},f
	btfss {PP6H},6
	goto glcd@l2
	incf {PP6},f
	btfss {PP6},3
	goto gld@l1
	bcf {rs}
	bcf {BPF},1
	call setup@lcd)");
    if (IsDeclared(c, "_GLCD_YPOS")) WriteCode(f, "\tclrf _GLCD_YPOS");
    WriteCode(f, "\tgoto i@nt");
}

// W = column in characters of 6 dots, GEN = page (text line 0 to 7).
void WriteGlcdCursor(LibraryFile14& f) {
    Compiler& c = f.c;
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdSetup, &LibraryRequests::NeedLcdCheckPage,
                                   &LibraryRequests::NeedLcdStrobe, &LibraryRequests::NeedMul8x8, &LibraryRequests::NeedReadStatus})
        Request(f, flag);
    WriteCode(f, "glcd_cur call setup@lcd\n\tmovwf _GLCD_XPOS");
    // The program's own print routine keeps its own position.
    if (c.set.GlcdExternalPrint.Found) return WriteCode(f, "\tmovfw {GEN}\n\tmovwf _GLCD_YPOS\n\tgoto i@nt");
    WriteCode(f, BothSelected(c));
    WriteCode(f, R"(	bsf {BPF},1
	movlw 00111111b
	call tg@l
	movfw {GEN}
	andlw 7
	iorlw 10111000b
	call read@status
	call tg@l
	movfw _GLCD_XPOS
	movwf {PP6}
	movlw 6
	call mul@8x8
	movfw {PP6}
	call check@page
	movfw {PP6}
	andlw 127
	movwf _GLCD_XPOS
	iorlw 01000000b
	call read@status
	call tg@l
	goto i@nt)");
}

// After each font byte is in PP2: INVERSE complements it, XOR and OR combine it with the byte shown.
void WriteDrawModeLines(LibraryFile14& f) {
    const LibraryRequests& n = f.c.need;
    if (!n.NeedGlcdDrawMode) return;
    Request(f, &LibraryRequests::NeedLcdReadbyte);
    if (n.NeedGlcdInverse) WriteCode(f, "\tbtfsc _GLCD_FLAG,0\n\tcomf {PP2},f");
    if (n.NeedGlcdXor) WriteCode(f, "\tbtfss _GLCD_FLAG,1\n\tgoto $ + 3\n\tcall readbyte@xpos\n\txorwf {PP2},f");
    if (n.NeedGlcdOr) WriteCode(f, "\tbtfss _GLCD_FLAG,2\n\tgoto $ + 3\n\tcall readbyte@xpos\n\tiorwf {PP2},f");
}

// The six bytes of a character from the table FONT in code memory, one byte per code word, addressed
// with both bytes of the table's address so that the table may stand anywhere.
void WriteCodeMemoryFont(LibraryFile14& f) {
    // The data register is EEDAT on the newer parts, EEDATA on the older.
    const std::string data = IsDeclared(f.c, "EEDAT") ? "EEDAT" : "EEDATA";
    WriteCode(f, R"(	movlw low FONT
	addwf {PP6},w
	bsf {STATUS},6
	movwf {EEADR}
	movlw high FONT
	skpnc
	addlw 1
	bcf {STATUS},6
	addwf {PP6H},w
	bsf {STATUS},6
	movwf {EEADRH}
	bcf {STATUS},6
	movlw 6
	movwf {PP6}
glcd_l@2
	bsf {STATUS},5
	bsf {STATUS},6
)" + std::string(kProgramWordRead) + R"(	bcf {STATUS},5
	movfw {data}
	incf {EEADR},f
	skpnz
	incf {EEADRH},f
	bcf {STATUS},6
	movwf {PP2})",
              {{"data", AddressText(f, data)}});
    WriteDrawModeLines(f);
    WriteCode(f, "\tcall lcdwrite\n\tdecfsz {PP6},f\n\tgoto glcd_l@2");
}

// The six bytes of a character from the font EEPROM on the I2C bus, at the offset in PP6H:PP6. The
// address is sent in a write that ends with a stop, and the reads begin with a new start: the random
// read that every 24xx EEPROM accepts, with or without support for a repeated start.
void WriteEepromFont(LibraryFile14& f) {
    const Compiler& c = f.c;
    const bool hardware = UsesMsspForFont(c);
    Request(f, hardware ? &LibraryRequests::NeedHbusin : &LibraryRequests::NeedBusin);
    Request(f, hardware ? &LibraryRequests::NeedHbusout : &LibraryRequests::NeedBusout);
    const std::initializer_list<Hole> holes = {{"bus", hardware ? "hbus" : "bus"}, {"control", std::to_string(FontControlByte(c))}};
    WriteCode(f, R"(	movlw {control}
	call {bus}out
	movfw {PP6H}
	call {bus}out
	movfw {PP6}
	call {bus}out2
	movlw 5
	movwf {PP6}
glcd@l1 call {bus}in
	movwf {PP2})",
              holes);
    WriteDrawModeLines(f);
    WriteCode(f, "\tcall lcdwrite\n\tdecfsz {PP6},f\n\tgoto glcd@l1\n\tcall {bus}in2\n\tmovwf {PP2}", holes);
    WriteDrawModeLines(f);
    WriteCode(f, "\tcall lcdwrite");
}

void WriteGraphicPrint(LibraryFile14& f) {
    Compiler& c = f.c;
    WriteGlcdEquates(f);
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdSetup, &LibraryRequests::NeedLcdCheckPage,
                                   &LibraryRequests::NeedLcdStrobe, &LibraryRequests::NeedMul8x8, &LibraryRequests::NeedReadStatus})
        Request(f, flag);
    if (c.set.GlcdExternalPrint.Found) return WriteExternalPrintDefines(f);
    WriteCode(f, R"(print movwf {PP3H}
	call setup@lcd
	movfw _GLCD_XPOS
	call check@page
	movfw {PP2}
	movwf {GEN3}
	movfw {PP2H}
	movwf {GEN3H}
	movfw {PP3H}
	movwf {PP6}
	movlw 6
	call mul@8x8)");
    if (c.need.NeedGlcdFontNumber) WriteCode(f, R"(	movfw _GLCD_FONT
	movwf {PP0}
	skpnz
	goto $ + 5
	movlw 3
	addwf {PP6H},f
	decfsz {PP0},f
	goto $ - 3)");
    if (c.set.InternalFont == 1) WriteCodeMemoryFont(f);
    else if (c.set.InternalFont == 0) WriteEepromFont(f);
    WriteCode(f, R"(	movfw {GEN3}
	movwf {PP2}
	movfw {GEN3H}
	movwf {PP2H}
lcd@done movfw {PP3H})");
    if (c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, "\tgoto i@nt");
    // One column byte, then the next column: 125 and above wrap to 0, so a character never runs past
    // the right edge. The new column goes to the controller as its set-column command.
    WriteGlcdCode(f, R"(lcdwrite movfw {PP2}
	bcf {rs}
	call read@status
	bsf {rs}
	bsf {en}
	movwf {dt}
	nop
	bcf {en}
	movlw 125
	subwf _GLCD_XPOS,w
	skpnc
	goto $ + 3
	incf _GLCD_XPOS,f
	goto  $ + 2
	clrf _GLCD_XPOS
	movfw _GLCD_XPOS
	call check@page
	bcf {rs}
	movfw _GLCD_XPOS
	iorlw 01000000b
	call read@status
	bsf {en}
	movwf {dt}
	nop
	bcf {en}
	return)");
}

// b = PP2 from 0 to the half side PP2H, both ends included: plot@8 draws the four sides.
void WriteBox(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedPlot8);
    WriteCode(f, R"(b@ox clrf {PP2}
	movwf {PP2H}
bx@lp1 call plot@8
	movfw {PP2}
	xorwf {PP2H},w
	skpnz
	goto i@nt
	incf {PP2},f
	goto bx@lp1)");
}

// The midpoint circle: a = PP2 from the radius down, b = PP2H from 0 up while a >= b, the decision
// value d in PP1:PP1H (signed), the step in PP6:PP6H.
void WriteCircle(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedPlot8);
    WriteCode(f, R"(cir@cle movwf {PP3}
	movwf {PP2}
	clrf {PP2H}
	clrc
	rlf {PP3},w
	movwf {PP6}
	clrf {PP6H}
	rlf {PP6H},f
	movfw {PP6}
	sublw 3
	movwf {PP1}
	movfw {PP6H}
	skpc
	addlw 1
	sublw 0
	movwf {PP1H}
crc@lp1 movfw {PP2H}
	subwf {PP2},w
	skpc
	goto i@nt
	call plot@8
	btfss {PP1H},7
	goto crc@lp2
	movfw {PP2H}
	movwf {PP6}
	clrf {PP6H}
	clrc
	rlf {PP6},f
	rlf {PP6H},f
	clrc
	rlf {PP6},f
	rlf {PP6H},f
	movlw 6
	addwf {PP6},f
	skpnc
	incf {PP6H},f
	goto crc@lp3
crc@lp2 movfw {PP2}
	subwf {PP2H},w
	movwf {PP6}
	clrf {PP6H}
	skpc
	decf {PP6H},f
	clrc
	rlf {PP6},f
	rlf {PP6H},f
	clrc
	rlf {PP6},f
	rlf {PP6H},f
	movlw 10
	addwf {PP6},f
	skpnc
	incf {PP6H},f
	movf {PP2},f
	skpnz
	goto i@nt
	decf {PP2},f
crc@lp3 movfw {PP6}
	addwf {PP1},f
	skpnc
	incf {PP1H},f
	movfw {PP6H}
	addwf {PP1H},f
	incf {PP2H},f
	goto crc@lp1)");
}

// The eight dots (cx +- b, cy +- a) and (cx +- a, cy +- b), sums modulo 256; plot@it skips those
// outside the display.
void WritePlotEight(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedLcdPlot);
    WriteCode(f, "plot@8\n\tclrwdt");
    WriteCode(f, libglcd::PlotEightText("call", "goto"));
}

// The line from (x, y) = (GEN2, GEN2H) to (x2, y2) = (GENH, PP3), both ends drawn. The steps sx, sy
// (1 or 255) in GEN3, GEN3H follow the unsigned order of the coordinates, and the magnitudes dx, dy
// in GEN4, GEN4H run from 0 to 255, so ends 128 or more apart are reached too. With A = 2dx in
// PP1:PP1H, B = 2dy in PP2:PP2H, D = 2dx - dy in PP6:PP6H and the error e in PP8:PP8H (all signed
// 16-bit, within +-1100, so the sign of a 16-bit difference never overflows): x steps while e <= D
// (e += B), y steps when e >= dx or the line is steep (e -= A). Every pass moves one axis at least,
// max(dx, dy) + 1 dots in all. The 14-bit core has no subtract-with-borrow: a borrow is taken into
// the high byte by a skip on the carry before it. The end stays in GENH and PP3 for LINETO.
void WriteLineBlock(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedLcdPlot);
    WriteCode(f, R"(l@ne movwf {PP3}
	movlw 1
	movwf {GEN3}
	movfw {GEN2}
	subwf {GENH},w
	movwf {GEN4}
	skpnc
	goto lne@sk2
	comf {GEN4},f
	incf {GEN4},f
	movlw 255
	movwf {GEN3}
lne@sk2 movlw 1
	movwf {GEN3H}
	movfw {GEN2H}
	subwf {PP3},w
	movwf {GEN4H}
	skpnc
	goto lne@sk3
	comf {GEN4H},f
	incf {GEN4H},f
	movlw 255
	movwf {GEN3H}
lne@sk3 clrc
	rlf {GEN4},w
	movwf {PP1}
	clrf {PP1H}
	rlf {PP1H},f
	clrc
	rlf {GEN4H},w
	movwf {PP2}
	clrf {PP2H}
	rlf {PP2H},f
	movfw {GEN4H}
	subwf {PP1},w
	movwf {PP6}
	movfw {PP1H}
	skpc
	addlw 255
	movwf {PP6H}
	clrf {PP8}
	clrf {PP8H}
lne@mnlp movfw {GEN2H}
	movwf {GEN}
	movfw {GEN2}
	call plot@it
	movfw {GEN2}
	xorwf {GENH},w
	skpz
	goto lne@1
	movfw {GEN2H}
	xorwf {PP3},w
	skpnz
	goto i@nt
lne@1 movfw {PP8}
	subwf {PP6},w
	movfw {PP8H}
	skpc
	addlw 1
	subwf {PP6H},w
	andlw 128
	skpz
	goto lne@2
	movfw {GEN3}
	addwf {GEN2},f
	movfw {PP2}
	addwf {PP8},f
	skpnc
	incf {PP8H},f
	movfw {PP2H}
	addwf {PP8H},f
lne@2 movfw {GEN4}
	subwf {PP8},w
	movfw {PP8H}
	skpc
	addlw 255
	andlw 128
	skpnz
	goto lne@4
	movfw {GEN4}
	subwf {GEN4H},w
	skpc
	goto lne@mnlp
lne@4 movfw {GEN3H}
	addwf {GEN2H},f
	movfw {PP1}
	subwf {PP8},f
	movfw {PP1H}
	skpc
	addlw 1
	subwf {PP8H},f
	goto lne@mnlp)");
}

// W = x, GEN = y; BPF bit 2 sets (1) or clears (0) the dot. Dots off the display (x 128 or more, y 64
// or more, a sum that wrapped among them) are skipped.
void WritePlot(LibraryFile14& f) {
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdGetpos, &LibraryRequests::NeedLcdSetup,
                                   &LibraryRequests::NeedReadStatus})
        Request(f, flag);
    WriteGlcdCode(f, R"(lcd@plot
	bsf {BPF},2
	goto $ + 2
lcd@unplot
	bcf {BPF},2
plot@it movwf {PP4H}
	btfsc {PP4H},7
	goto i@nt
	movlw 192
	andwf {GEN},w
	skpz
	goto i@nt
	movfw {PP4H}
	call setup@lcd
	call getbit@pos
	clrf {PP4H}
	incf {GEN},f
	setc
	rlf {PP4H},f
	decfsz {GEN},f
	goto $ - 2
	movfw {PP4H}
	btfss {BPF},2
	goto $ + 3
	iorwf {PP5},w
	goto $ + 3
	xorlw 255
	andwf {PP5},w
	bcf {rs}
	call read@status
	bsf {rs}
	call tg@l
	goto i@nt)");
}

// W = x, GEN = y: the dot as 0 or 1 in W and PP7.
void WritePixel(LibraryFile14& f) {
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdGetpos, &LibraryRequests::NeedLcdSetup})
        Request(f, flag);
    WriteCode(f, R"(p@xl call setup@lcd
	call getbit@pos
	incf {GEN},f
	clrc
	rrf {PP5},f
	decfsz {GEN},f
	goto $ - 3
	clrw
	skpnc
	movlw 1
	movwf {PP7}
	goto i@nt)");
}

// W = x, GEN = y: the controller, page y / 8 and column x mod 64 addressed, the byte there read into
// PP5 and W; y mod 8 left in GEN.
void WriteGetPosition(LibraryFile14& f) {
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdSetup, &LibraryRequests::NeedLcdCheckPage,
                                   &LibraryRequests::NeedLcdStrobe, &LibraryRequests::NeedLcdReadbyte, &LibraryRequests::NeedReadStatus})
        Request(f, flag);
    WriteCode(f, R"(getbit@pos movwf {PP5H}
	call check@page
	clrc
	rrf {GEN},w
	movwf {PP4}
	clrc
	rrf {PP4},f
	clrc
	rrf {PP4},f
	movlw 7
	andwf {GEN},f
	movlw 00111111b
	andwf {PP4},f
	movlw 10111000b
	iorwf {PP4},w
	call read@status
	call tg@l
	movlw 00111111b
	andwf {PP5H},f
	movlw 01000000b
	iorwf {PP5H},w
	call read@status
	call tg@l
	movfw {PP5H}
	goto read@byte)");
}

// LCDREAD: GEN = page, W = column; the byte in PP7 and W. The page is taken modulo 8 and the column
// modulo 128: a larger value OR-ed into the command would make another command (a start line that
// scrolls the whole display).
void WriteGetByte(LibraryFile14& f) {
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdSetup, &LibraryRequests::NeedLcdCheckPage,
                                   &LibraryRequests::NeedLcdStrobe, &LibraryRequests::NeedLcdReadbyte, &LibraryRequests::NeedReadStatus})
        Request(f, flag);
    WriteCode(f, R"(glcd@g call setup@lcd
	andlw 127
	movwf {PP3H}
	call check@page
	movfw {GEN}
	andlw 7
	iorlw 10111000b
	call read@status
	call tg@l
	movfw {PP3H}
	andlw 63
	iorlw 01000000b
	call read@status
	call tg@l
	movfw {PP3H}
	call read@byte
	movwf {PP7}
	goto i@nt)");
}

// A controller gives the byte of the previous address on the first read after an address command:
// one dummy read, one real read, then the column set back, since each read moved it on.
void WriteReadByte(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedFin);
    Request(f, &LibraryRequests::NeedLcdStrobe);
    Request(f, &LibraryRequests::NeedReadStatus);
    if (f.c.need.NeedGlcdDrawMode) WriteCode(f, "readbyte@xpos movfw _GLCD_XPOS");
    WriteGlcdCode(f, R"(read@byte movwf {PP5H}
	call read@it
	call read@it
	bsf {rs}
	movfw {PP5}
	return
read@it call read@status
	bsf {rs}
	bsf {rw}
	bsf {STATUS},5
	movlw 255
	movwf {dt}
	bcf {STATUS},5
	bsf {en}
	movfw {dt}
	movwf {PP5}
	bcf {en}
	bsf {STATUS},5
	clrf {dt}
	bcf {STATUS},5
	bcf {rw}
	bcf {rs}
	movlw 01000000b
	iorwf {PP5H},w
	call read@status
	goto tg@l)");
}

// LCDWRITE: W = byte, GEN = page, GENH = column, which moves on by one; page and column are taken
// modulo 8 and 128, as for LCDREAD, so a list that runs past column 127 goes on at column 0.
void WritePutByte(LibraryFile14& f) {
    for (const RequestFlag flag : {&LibraryRequests::NeedFin, &LibraryRequests::NeedLcdSetup, &LibraryRequests::NeedLcdCheckPage,
                                   &LibraryRequests::NeedLcdStrobe, &LibraryRequests::NeedReadStatus})
        Request(f, flag);
    WriteGlcdCode(f, R"(glcd@p call setup@lcd
	movwf {PP4}
	movfw {GENH}
	call check@page
	movfw {GEN}
	andlw 7
	iorlw 10111000b
	call read@status
	call tg@l
	movfw {GENH}
	andlw 63
	iorlw 01000000b
	call read@status
	call tg@l
	movfw {PP4}
	call read@status
	bsf {rs}
	call tg@l
	incf {GENH},f
	goto i@nt)");
}

// On first use: the lines become outputs and both controllers get page 0, column 0, start line 0 and
// display on. W is kept; RS is left low.
void WriteSetup(LibraryFile14& f) {
    Request(f, &LibraryRequests::NeedLcdStrobe);
    Request(f, &LibraryRequests::NeedReadStatus);
    const Settings& s = f.c.set;
    const std::initializer_list<Hole> holes = {{"rs", Pin(s.LcdRsPort, s.LcdRsPin)}, {"rw", Pin(s.LcdRwPort, s.LcdRwPin)},
                                               {"en", Pin(s.LcdEnPort, s.LcdEnPin)}, {"dt", s.LcdDtPort},
                                               {"cs1", Pin(s.LcdCs1Port, s.LcdCs1Pin)}, {"cs2", Pin(s.LcdCs2Port, s.LcdCs2Pin)}};
    WriteCode(f, R"(setup@lcd clrwdt
	btfsc {BPF},1
	goto skp@gcsin
	movwf {PP5H}
	bsf {STATUS},5
	bcf {en}
	bcf {rs}
	bcf {rw}
	bcf {cs1}
	bcf {cs2}
	clrf {dt}
	bcf {STATUS},5
	bsf {BPF},1
	bcf {en}
	bcf {rw}
	bcf {rs}
	clrf _GLCD_XPOS
	movlw 10111000b
	call read@status
	call tg@l
	movlw 01000000b
	call read@status
	call tg@l
	movlw 11000000b
	call read@status
	call tg@l
	movlw 00111111b
	call read@status
	call tg@l
	movfw {PP5H}
skp@gcsin bcf {rs}
	return)",
              holes);
}

// W = column: bit 6 chooses the controller. GPR keeps the column.
void WriteCheckPage(LibraryFile14& f) {
    WriteCode(f, "check@page movwf {GPR}\n\tbtfsc {GPR},6\n\tgoto en@right");
    WriteCode(f, SelectLines(f.c, false) + "\n\treturn");
    WriteCode(f, "en@right");
    WriteCode(f, SelectLines(f.c, true) + "\n\treturn");
}

// W onto the data lines under one enable pulse; the caller has set RS.
void WriteStrobe(LibraryFile14& f) {
    const Compiler& c = f.c;
    const Settings& s = c.set;
    WriteGlcdCode(f, "tg@l bsf {en}\n\tmovwf {dt}");
    if (s.GlcdStrobeDelay > 0) {
        Request(f, &LibraryRequests::NeedDelayus);
        WriteCode(f, "\tmovlw " + std::to_string(s.GlcdStrobeDelay) + "\n\tcall dl@us");
    } else {
        if (s.WatchdogEnabled) WriteCode(f, "\tclrwdt");
        if (c.XtalMHz > 20) WriteCode(f, s.WatchdogEnabled ? "\tnop" : "\tgoto $ + 1");
        else if (!s.WatchdogEnabled) WriteCode(f, "\tnop");
    }
    WriteGlcdCode(f, "\tbcf {en}\n\treturn");
}

// Waits while the controller reports busy (data bit 7), at most 256 polls. W is kept.
void WriteReadStatus(LibraryFile14& f) {
    WriteGlcdCode(f, R"(read@status bsf {rw}
	bsf {STATUS},5
	clrf {dt}
	decf {dt},f
	bcf {STATUS},5
	clrf {PP0}
r@slp1 bsf {en}
	{fill}
	bcf {en}
	btfss {dt},7
	goto $ + 3
	incfsz {PP0},f
	goto r@slp1
	bsf {STATUS},5
	clrf {dt}
	bcf {STATUS},5
	clrf {dt}
	bcf {rw}
	return)");
}

bool GraphicLcd(const Compiler& c) { return c.set.LcdType == 1; }

void WriteGraphicPrintBlock(LibraryFile14& f) {
    if (GraphicLcd(f.c)) WriteGraphicPrint(f);
}

constexpr RoutineBlock kGlcdCommandBlocks[] = {
    {"glcd@cls", &LibraryRequests::NeedGlcdCls, WriteGlcdCls},
    {"glcd_cur", &LibraryRequests::NeedGlcdCursor, WriteGlcdCursor},
};

constexpr RoutineBlock kGlcdDrawingBlocks[] = {
    {"print", &LibraryRequests::NeedPrint, WriteGraphicPrintBlock},
    {"b@ox", &LibraryRequests::NeedBox, WriteBox},
    {"cir@cle", &LibraryRequests::NeedCircle, WriteCircle},
    {"plot@8", &LibraryRequests::NeedPlot8, WritePlotEight},
    {"l@ne", &LibraryRequests::NeedLine, WriteLineBlock},
    {"lcd@plot", &LibraryRequests::NeedLcdPlot, WritePlot},
    {"p@xl", &LibraryRequests::NeedLcdPixel, WritePixel},
    {"getbit@pos", &LibraryRequests::NeedLcdGetpos, WriteGetPosition},
    {"glcd@g", &LibraryRequests::NeedLcdGetbyte, WriteGetByte},
    {"read@byte", &LibraryRequests::NeedLcdReadbyte, WriteReadByte},
    {"glcd@p", &LibraryRequests::NeedLcdPutbyte, WritePutByte},
    {"setup@lcd", &LibraryRequests::NeedLcdSetup, WriteSetup},
    {"check@page", &LibraryRequests::NeedLcdCheckPage, WriteCheckPage},
    {"tg@l", &LibraryRequests::NeedLcdStrobe, WriteStrobe},
    {"read@status", &LibraryRequests::NeedReadStatus, WriteReadStatus},
};

} // namespace

std::span<const RoutineBlock> GlcdCommandBlocks() { return kGlcdCommandBlocks; }
std::span<const RoutineBlock> GlcdDrawingBlocks() { return kGlcdDrawingBlocks; }

} // namespace lib14
