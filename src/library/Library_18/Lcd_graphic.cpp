// The graphic LCD of 128 by 64 dots on the 16-bit core: two controllers of 64 columns, chosen by bit 6
// of the column through the chip-select lines, each with 8 pages of 8 rows; a byte written at a page
// and column sets the 8 dots of that column, bit 0 at the top. Here: print from a font table in code
// memory or in an I2C EEPROM (or only the defines of the program's own print routine), the drawing
// routines (b@ox, cir@cle, plot@8, l@ne, lcd@plot, p@xl), the display access routines, and CLS and the
// cursor (glcd@cls, glcd_cur).
//
// Ports are written by name, and a port's TRIS register as the name + 18. The drawing loops end
// whatever their operands: a square of half side 255 ends after 256 steps, a line runs on magnitudes
// of up to 255 in each direction, a circle of radius 0 is its centre.
#include <string>

#include "Compiler.h"
#include "library/Glcd_text.h"
#include "library/I2c_pins.h"
#include "library/Library_18/Library_18.h"
#include "symbols/Operands.h"

namespace lib18 {

namespace {

using LR = LibraryRequests;

using libglcd::Pin;
using libglcd::WriteExternalPrintDefines;
using libglcd::WriteGlcdEquates;

std::string TrisPin(const std::string& port, uint32_t pin) { return port + " + 18," + std::to_string(pin); }

bool SamePort(LibraryFile18& f, const std::string& a, const std::string& b) { return GetVariableAddress(f.c, a) == GetVariableAddress(f.c, b); }

// The control lines, their TRIS bits, and the data port and its TRIS register.
struct GlcdHoles {
    std::string rs, rw, en, cs1, cs2, rst, rwt, ent, cs1t, cs2t, dt, dtt;
};

GlcdHoles HolesOf(const Settings& s) {
    return {Pin(s.LcdRsPort, s.LcdRsPin),       Pin(s.LcdRwPort, s.LcdRwPin),       Pin(s.LcdEnPort, s.LcdEnPin),
            Pin(s.LcdCs1Port, s.LcdCs1Pin),     Pin(s.LcdCs2Port, s.LcdCs2Pin),     TrisPin(s.LcdRsPort, s.LcdRsPin),
            TrisPin(s.LcdRwPort, s.LcdRwPin),   TrisPin(s.LcdEnPort, s.LcdEnPin),   TrisPin(s.LcdCs1Port, s.LcdCs1Pin),
            TrisPin(s.LcdCs2Port, s.LcdCs2Pin), s.LcdDtPort,                        s.LcdDtPort + " + 18"};
}

void WriteGlcdCode(LibraryFile18& f, std::string_view text) {
    const GlcdHoles h = HolesOf(f.c.set);
    WriteCode(f, text,
              {{"rs", h.rs}, {"rw", h.rw}, {"en", h.en}, {"cs1", h.cs1}, {"cs2", h.cs2}, {"rst", h.rst}, {"rwt", h.rwt},
               {"ent", h.ent}, {"cs1t", h.cs1t}, {"cs2t", h.cs2t}, {"dt", h.dt}, {"dtt", h.dtt}});
}

void RequestAll(LibraryFile18& f, std::initializer_list<RequestFlag> flags) {
    for (const RequestFlag flag : flags) Request(f, flag);
}

std::string SelectLines(LibraryFile18& f, bool second, std::string_view between) {
    const Settings& s = f.c.set;
    return libglcd::SelectLines(s, second, SamePort(f, s.LcdCs1Port, s.LcdCs2Port), between);
}

std::string BothSelected(LibraryFile18& f, std::string_view between) {
    const Settings& s = f.c.set;
    return libglcd::BothSelected(s, SamePort(f, s.LcdCs1Port, s.LcdCs2Port), between);
}

// After a font byte is in PP2: INVERSE complements it, XOR and OR combine it with the byte shown.
// The jumps are relative (the I2C loop) or to labels (the code-memory loop, which may be written
// once only).
void WriteDrawModeLines(LibraryFile18& f, bool labelled) {
    const LibraryRequests& n = f.c.need;
    if (!n.NeedGlcdDrawMode) return;
    Request(f, &LR::NeedLcdReadbyte);
    if (n.NeedGlcdInverse) WriteCode(f, "\tbtfsc _GLCD_FLAG,0\n\tcomf {PP2},f");
    if (n.NeedGlcdXor)
        WriteCode(f, labelled ? "\tbtfss _GLCD_FLAG,1\n\tbra mr@sk1\n\tcall readbyte@xpos\n\txorwf {PP2},f\nmr@sk1"
                              : "\tbtfss _GLCD_FLAG,1\n\tbra $ + 6\n\trcall readbyte@xpos\n\txorwf {PP2},f");
    if (n.NeedGlcdOr)
        WriteCode(f, labelled ? "\tbtfss _GLCD_FLAG,2\n\tbra mo@sk1\n\tcall readbyte@xpos\n\tiorwf {PP2},f\nmo@sk1"
                              : "\tbtfss _GLCD_FLAG,2\n\tbra $ + 6\n\trcall readbyte@xpos\n\tiorwf {PP2},f");
}

// The six bytes of a character from the table FONT in code memory, at the offset in PRODH:PRODL.
// The table pointer takes all three bytes of the table's address, so the table may stand anywhere,
// above 64K included; EECON1 is cleared so that the reads reach program memory, not the
// configuration space.
void WriteCodeMemoryFont(LibraryFile18& f) {
    WriteCode(f, R"(	movlw low FONT
	addwf PRODL,w
	movwf {TBLPTRL}
	movlw high FONT
	addwfc PRODH,w
	movwf {TBLPTRH}
	clrf {TBLPTRU}
	movlw upper FONT
	addwfc {TBLPTRU},f)");
    if (IsDeclared(f.c, "EECON1")) WriteCode(f, "\tclrf {EECON1}\n\tbsf {EECON1},EEPGD");
    WriteCode(f, "\tmovlw 6\n\tmovwf {PP6}\nglcd_l@2\n\ttblrd*+\n\tmovfw {TABLAT}");
    if (f.c.need.NeedGlcdDrawMode) {
        WriteCode(f, "\tmovwf {PP2}");
        WriteDrawModeLines(f, true);
        WriteCode(f, "\trcall lcdwrite");
    } else {
        WriteCode(f, "\trcall lcdwrite@wreg");
    }
    WriteCode(f, "\tdecfsz {PP6},f\n\tbra glcd_l@2");
}

// The six bytes of a character from the font EEPROM on the I2C bus, at the offset in PRODH:PRODL.
// The address is sent in a write that ends with a stop, and the reads begin with a new start: the
// random read that every 24xx EEPROM accepts, with or without support for a repeated start.
void WriteEepromFont(LibraryFile18& f) {
    const Compiler& c = f.c;
    const bool hardware = UsesMsspForFont(c);
    if (hardware) RequestAll(f, {&LR::NeedHbusin, &LR::NeedHbusout});
    else RequestAll(f, {&LR::NeedBusin, &LR::NeedBusout});
    const std::string bus = hardware ? "hbus" : "bus";
    const std::initializer_list<Hole> holes = {{"bus", bus}, {"control", std::to_string(FontControlByte(c))}};
    WriteCode(f, R"(	movlw {control}
	call {bus}out
	movfw PRODH
	call {bus}out
	movfw PRODL
	call {bus}out2
	movlw 5
	movwf {PP6}
glcd@l1 call {bus}in
	movwf {PP2})",
              holes);
    WriteDrawModeLines(f, false);
    WriteCode(f, "\trcall lcdwrite\n\tdecfsz {PP6},f\n\tbra glcd@l1\n\tcall {bus}in2\n\tmovwf {PP2}", holes);
    WriteDrawModeLines(f, false);
    WriteCode(f, "\trcall lcdwrite");
}

// One column byte at the current address, then the next column: 125 and above wrap to 0, so a
// character never runs past the right edge. The controller of the new column gets it as its
// set-column command.
void WriteLcdWrite(LibraryFile18& f) {
    const std::string stall = f.c.XtalMHz > 20 ? "\t{fill}\n" : "";
    WriteGlcdCode(f, "lcdwrite\n\tmovfw {PP2}\nlcdwrite@wreg\n\tbcf {rs}\n\trcall read@status\n\tbsf {rs}\n\tbsf {en}\n\tmovwf {dt}\n" + stall +
                         R"(	bcf {en}
	movlw 125
	cpfslt _GLCD_XPOS
	bra $ + 6
	incf _GLCD_XPOS,f
	bra $ + 4
	clrf _GLCD_XPOS
	movfw _GLCD_XPOS
	rcall check@page
	bcf {rs}
	movfw _GLCD_XPOS
	iorlw 01000000b
	rcall read@status
	bsf {en}
	movwf {dt}
)" + stall + "\tbcf {en}\n\treturn");
}

void WriteGraphicPrint(LibraryFile18& f) {
    Compiler& c = f.c;
    WriteGlcdEquates(f);
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdSetup, &LR::NeedLcdCheckPage, &LR::NeedLcdStrobe, &LR::NeedReadStatus});
    if (c.set.GlcdExternalPrint.Found) return WriteExternalPrintDefines(f);
    WriteCode(f, R"(print movwf {PP3H}
	call setup@lcd
glcd@flp movfw _GLCD_XPOS
	call check@page
	movff {PP2},{GEN3}
	movff {PP2H},{GEN3H}
	movlw 6
	mulwf {PP3H})");
    // Each font is 128 characters of 6 bytes: 768 bytes, 3 in the high byte of the offset.
    if (c.need.NeedGlcdFontNumber) WriteCode(f, R"(	movfw _GLCD_FONT
	movwf {PP0}
	bz $ + 10
	movlw 3
	addwf PRODH,f
	decfsz {PP0},f
	bra $ - 6)");
    if (c.set.InternalFont == 1) WriteCodeMemoryFont(f);
    else if (c.set.InternalFont == 0) WriteEepromFont(f);
    WriteCode(f, "\tmovff {GEN3},{PP2}\n\tmovff {GEN3H},{PP2H}\nlcd@done\n\tmovfw {PP3H}");
    if (c.need.NeedSroT) WriteCode(f, "\tsetc");
    WriteCode(f, "\tgoto i@nt");
    WriteLcdWrite(f);
}

void WriteGraphicPrintBlock(LibraryFile18& f) {
    if (f.c.set.LcdType == 1) WriteGraphicPrint(f);
}

// b = PP2 from 0 to the half side PP2H, both ends included: plot@8 draws the four sides.
void WriteBox(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedPlot8});
    WriteCode(f, R"(b@ox clrf {PP2}
	movwf {PP2H}
bx@lp1 rcall plot@8
	movfw {PP2}
	cpfseq {PP2H}
	bra $ + 6
	goto i@nt
	incf {PP2},f
	bra bx@lp1)");
}

// The midpoint circle: x = PP2 from the radius down, y = PP2H from 0 up while x >= y, the decision
// value d = 3 - 2r in PP1:PP1H (signed), the step in PP6:PP6H. x never steps below 0: a circle of
// radius 0 ends at its centre.
void WriteCircle(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedPlot8});
    WriteCode(f, R"(cir@cle movwf {PP3}
	clrf {PP2H}
	movff {PP3},{PP2}
	clrc
	rlcf {PP3},w
	movwf {PP6}
	clrf {PP6H}
	rlcf {PP6H},f
	movfw {PP6}
	sublw 3
	movwf {PP1}
	movlw 0
	subfwb {PP6H},w
	movwf {PP1H}
crc@lp1 movfw {PP2H}
	subwf {PP2},w
	skpc
	goto i@nt
	rcall plot@8
	btfss {PP1H},7
	bra crc@lp2
	movff {PP2H},{PP6}
	clrf {PP6H}
	clrc
	rlcf {PP6},f
	rlcf {PP6H},f
	rlcf {PP6},f
	rlcf {PP6H},f
	movlw 6
	bra crc@add
crc@lp2 movfw {PP2}
	subwf {PP2H},w
	movwf {PP6}
	movlw 0
	clrf {PP6H}
	subwfb {PP6H},f
	clrc
	rlcf {PP6},f
	rlcf {PP6H},f
	clrc
	rlcf {PP6},f
	rlcf {PP6H},f
	tstfsz {PP2}
	bra $ + 6
	goto i@nt
	decf {PP2},f
	movlw 10
crc@add addwf {PP6},f
	movlw 0
	addwfc {PP6H},f
	movfw {PP6}
	addwf {PP1},f
	movfw {PP6H}
	addwfc {PP1H},f
crc@lp3 incf {PP2H},f
	bra crc@lp1)");
}

// The eight dots (cx +- b, cy +- a) and (cx +- a, cy +- b), sums modulo 256; plot@it skips those
// outside the display.
void WritePlotEight(LibraryFile18& f) {
    Request(f, &LR::NeedLcdPlot);
    WriteCode(f, f.c.set.WatchdogEnabled ? "plot@8 clrwdt" : "plot@8");
    WriteCode(f, libglcd::PlotEightText("rcall", "bra"));
}

// The line from (x, y) = (GEN2, GEN2H) to (x2, y2) = (GENH, PP3), both ends drawn. The steps sx, sy
// (1 or 255) in GEN3, GEN3H follow the unsigned order of the coordinates, and the magnitudes dx, dy
// in GEN4, GEN4H run from 0 to 255, so ends 128 or more apart are reached too. With A = 2dx in
// PP1:PP1H, B = 2dy in PP2:PP2H, D = 2dx - dy in PP6:PP6H and the error e in PRODH:PRODL (all
// signed 16-bit): x steps while e <= D (e += B), y steps when e >= dx or the line is steep (e -= A).
// Every pass moves one axis at least, max(dx, dy) + 1 dots in all. The end stays in GENH and PP3
// for LINETO.
void WriteLineBlock(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdPlot});
    WriteCode(f, R"(l@ne movwf {PP3}
	movlw 1
	movwf {GEN3}
	movfw {GEN2}
	subwf {GENH},w
	movwf {GEN4}
	bc lne@sk2
	negf {GEN4}
	setf {GEN3}
lne@sk2 movlw 1
	movwf {GEN3H}
	movfw {GEN2H}
	subwf {PP3},w
	movwf {GEN4H}
	bc lne@sk3
	negf {GEN4H}
	setf {GEN3H}
lne@sk3 clrc
	rlcf {GEN4},w
	movwf {PP1}
	clrf {PP1H}
	rlcf {PP1H},f
	clrc
	rlcf {GEN4H},w
	movwf {PP2}
	clrf {PP2H}
	rlcf {PP2H},f
	movfw {GEN4H}
	subwf {PP1},w
	movwf {PP6}
	movlw 0
	subwfb {PP1H},w
	movwf {PP6H}
	clrf PRODL
	clrf PRODH
lne@mnlp movff {GEN2H},{GEN}
	movfw {GEN2}
	rcall plot@it
	movfw {GEN2}
	cpfseq {GENH}
	bra lne@1
	movfw {GEN2H}
	cpfseq {PP3}
	bra lne@1
	goto i@nt
lne@1 movfw PRODL
	subwf {PP6},w
	movfw PRODH
	subwfb {PP6H},w
	bn lne@2
	movfw {GEN3}
	addwf {GEN2},f
	movfw {PP2}
	addwf PRODL,f
	movfw {PP2H}
	addwfc PRODH,f
lne@2 movfw {GEN4}
	subwf PRODL,w
	movlw 0
	subwfb PRODH,w
	bnn lne@4
	movfw {GEN4}
	cpfslt {GEN4H}
	bra lne@4
	bra lne@mnlp
lne@4 movfw {GEN3H}
	addwf {GEN2H},f
	movfw {PP1}
	subwf PRODL,f
	movfw {PP1H}
	subwfb PRODH,f
	bra lne@mnlp)");
}

// W = x, GEN = y; BPF bit 2 sets (1) or clears (0) the dot. Dots off the display (x 128 or more, y 64
// or more, a sum that wrapped among them) are skipped, so a shape that runs past the bottom edge does
// not reappear at the top.
void WritePlot(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdGetpos, &LR::NeedLcdSetup, &LR::NeedReadStatus});
    WriteGlcdCode(f, R"(lcd@plot
	bsf {BPF},2
	bra $ + 4
lcd@unplot
	bcf {BPF},2
plot@it btfsc WREG,7
	bra plt@exit
	movwf {PP4H}
	movlw 192
	andwf {GEN},w
	bnz plt@exit
	movfw {PP4H}
	rcall setup@lcd
	rcall getbit@pos
	clrf {PP4H}
	incf {GEN},f
	setc
	rlcf {PP4H},f
	decfsz {GEN},f
	bra $ - 4
	movfw {PP4H}
	btfss {BPF},2
	bra $ + 6
	iorwf {PP5},w
	bra $ + 6
	xorlw 255
	andwf {PP5},w
	bcf {rs}
	rcall read@status
	bsf {rs}
	rcall tg@l
plt@exit goto i@nt)");
}

// W = x, GEN = y: the dot as 0 or 1 in W and PP7.
void WritePixel(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdGetpos, &LR::NeedLcdSetup});
    WriteCode(f, R"(p@xl rcall setup@lcd
	rcall getbit@pos
	incf {GEN},f
	clrc
	rrcf {PP5},f
	decfsz {GEN},f
	bra $ - 6
	clrf WREG
	skpnc
	movlw 1
	movwf {PP7}
	goto i@nt)");
}

// W = x, GEN = y: the controller, page y / 8 and column x mod 64 addressed, the byte there read into
// PP5 and W; y mod 8 left in GEN.
void WriteGetPosition(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdSetup, &LR::NeedLcdCheckPage, &LR::NeedLcdStrobe, &LR::NeedLcdReadbyte, &LR::NeedReadStatus});
    WriteCode(f, R"(getbit@pos movwf {PP5H}
	rcall check@page
	clrc
	rrcf {GEN},w
	movwf {PP4}
	clrc
	rrcf {PP4},f
	clrc
	rrcf {PP4},f
	movlw 7
	andwf {GEN},f
	movlw 00111111b
	andwf {PP4},f
	movlw 10111000b
	iorwf {PP4},w
	rcall read@status
	rcall tg@l
	movlw 00111111b
	andwf {PP5H},f
	movlw 01000000b
	iorwf {PP5H},w
	rcall read@status
	rcall tg@l
	movfw {PP5H}
	bra read@byte)");
}

// LCDREAD: GEN = page, W = column; the byte in PP7 and W. The page is taken modulo 8 and the column
// modulo 128: a larger value OR-ed into the command would make another command (a start line that
// scrolls the whole display).
void WriteGetByte(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdSetup, &LR::NeedLcdCheckPage, &LR::NeedLcdStrobe, &LR::NeedLcdReadbyte, &LR::NeedReadStatus});
    WriteCode(f, R"(glcd@g rcall setup@lcd
	andlw 127
	movwf {PP3H}
	rcall check@page
	movfw {GEN}
	andlw 7
	iorlw 10111000b
	rcall read@status
	rcall tg@l
	movfw {PP3H}
	andlw 63
	iorlw 01000000b
	rcall read@status
	rcall tg@l
	movfw {PP3H}
	rcall read@byte
	movwf {PP7}
	goto i@nt)");
}

// LCDWRITE: W = byte, GEN = page, GENH = column, which moves on by one; page and column are taken
// modulo 8 and 128, as for LCDREAD, so a list that runs past column 127 goes on at column 0.
void WritePutByte(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdSetup, &LR::NeedLcdCheckPage, &LR::NeedLcdStrobe, &LR::NeedReadStatus});
    WriteGlcdCode(f, R"(glcd@p rcall setup@lcd
	movwf {PP4}
	movfw {GENH}
	rcall check@page
	movlw 00111111b
	rcall read@status
	rcall tg@l
	movfw {GEN}
	andlw 7
	iorlw 10111000b
	rcall read@status
	rcall tg@l
	movfw {GENH}
	andlw 63
	iorlw 01000000b
	rcall read@status
	rcall tg@l
	movfw {PP4}
	rcall read@status
	bsf {rs}
	rcall tg@l
	incf {GENH},f
	goto i@nt)");
}

// A controller gives the byte of the previous address on the first read after an address command:
// one dummy read, one real read, then the column set back, since each read moved it on.
void WriteReadByte(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdStrobe, &LR::NeedReadStatus});
    if (f.c.need.NeedGlcdDrawMode) WriteCode(f, "readbyte@xpos movfw _GLCD_XPOS");
    WriteGlcdCode(f, R"(read@byte movwf {PP5H}
	rcall read@it
	rcall read@it
	bsf {rs}
	movfw {PP5}
	return
read@it rcall read@status
	bsf {rs}
	bsf {rw}
	setf {dtt}
	bsf {en}
	{fill}
	movfw {dt}
	movwf {PP5}
	bcf {en}
	clrf {dtt}
	bcf {rw}
	bcf {rs}
	movlw 01000000b
	iorwf {PP5H},w
	rcall read@status
	bra tg@l)");
}

// On first use: the lines become outputs and the controllers that the chip selects choose get page
// 0, column 0, start line 0 and display on. W is kept; RS is left low.
void WriteSetup(LibraryFile18& f) {
    RequestAll(f, {&LR::NeedLcdStrobe, &LR::NeedReadStatus});
    WriteCode(f, f.c.set.WatchdogEnabled ? "setup@lcd clrwdt" : "setup@lcd");
    WriteGlcdCode(f, R"(	btfsc {BPF},1
	bra skp@gcsin
	movwf {PP5H}
	bcf {ent}
	bcf {rst}
	bcf {rwt}
	bcf {cs1t}
	bcf {cs2t}
	clrf {dtt}
	bsf {BPF},1
	bcf {en}
	bcf {rw}
	bcf {rs}
	clrf _GLCD_XPOS
	movlw 10111000b
	rcall read@status
	rcall tg@l
	movlw 01000000b
	rcall read@status
	rcall tg@l
	movlw 11000000b
	rcall read@status
	rcall tg@l
	movlw 00111111b
	rcall read@status
	rcall tg@l
	movfw {PP5H}
skp@gcsin bcf {rs}
	return)");
}

// W = column: bit 6 chooses the controller.
void WriteCheckPage(LibraryFile18& f) {
    WriteCode(f, "check@page btfsc WREG,6\n\tbra en@right");
    WriteCode(f, SelectLines(f, false, "{fill}") + "\n\treturn\nen@right");
    WriteCode(f, SelectLines(f, true, "{fill}") + "\n\treturn");
}

// W onto the data lines under one enable pulse; the caller has set RS. The pulse is held one cycle up
// to 20 MHz and two above, or the declared strobe delay in microseconds.
void WriteStrobe(LibraryFile18& f) {
    const Compiler& c = f.c;
    const Settings& s = c.set;
    WriteGlcdCode(f, "tg@l bsf {en}\n\tmovwf {dt}");
    if (s.GlcdStrobeDelay > 0) {
        Request(f, &LR::NeedDelayus);
        WriteCode(f, "\tmovlw " + std::to_string(s.GlcdStrobeDelay) + "\n\tcall dl@us");
    } else if (c.XtalMHz <= 20) {
        WriteCode(f, "\t{fill}");
    } else {
        WriteCode(f, s.WatchdogEnabled ? "\tclrwdt\n\tnop" : "\tbra $ + 2");
    }
    WriteGlcdCode(f, "\tbcf {en}\n\treturn");
}

// Waits while the controller reports busy (data bit 7), at most 256 polls, so a module that never
// answers does not hang the program. W is kept.
void WriteReadStatus(LibraryFile18& f) {
    WriteGlcdCode(f, R"(read@status bsf {rw}
	setf {dtt}
	clrf {PP0}
r@slp1 bsf {en}
	{fill}
	bcf {en}
	btfss {dt},7
	bra $ + 6
	incfsz {PP0},f
	bra r@slp1
	clrf {dtt}
	clrf {dt}
	bcf {rw}
	return)");
}

// W = column in characters of 6 dots, GEN = page (text line 0 to 7). For the program's own print
// routine only the position is kept.
void WriteGlcdCursor(LibraryFile18& f) {
    Compiler& c = f.c;
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdSetup, &LR::NeedLcdCheckPage, &LR::NeedLcdStrobe, &LR::NeedReadStatus});
    WriteCode(f, "glcd_cur rcall setup@lcd\n\tmovwf _GLCD_XPOS");
    if (c.set.GlcdExternalPrint.Found) {
        WriteCode(f, "\tmovfw {GEN}\n\tmovwf _GLCD_YPOS\n\tgoto i@nt");
        return;
    }
    WriteCode(f, BothSelected(f, c.XtalMHz > 4 ? "bra $ + 2" : "{fill}"));
    WriteCode(f, R"(	bsf {BPF},1
	movlw 00111111b
	rcall tg@l
	movfw {GEN}
	andlw 7
	iorlw 10111000b
	rcall read@status
	rcall tg@l
	movfw _GLCD_XPOS
	mullw 6
	movfw PRODL
	rcall check@page
	movfw PRODL
	andlw 127
	movwf _GLCD_XPOS
	iorlw 01000000b
	rcall read@status
	rcall tg@l
	goto i@nt)");
}

// Every byte of both controllers cleared, then the module set up again (display on, page 0, column
// 0, text position 0).
void WriteGlcdCls(LibraryFile18& f) {
    Compiler& c = f.c;
    RequestAll(f, {&LR::NeedFin, &LR::NeedLcdSetup, &LR::NeedLcdStrobe, &LR::NeedReadStatus});
    WriteCode(f, "glcd@cls bcf {BPF},1\n\tcall setup@lcd");
    WriteCode(f, BothSelected(f, "{fill}"));
    WriteGlcdCode(f, R"(	movlw B'00111110'
	rcall tg@l
	clrf {PP6}
gld@l1 bcf {rs}
	movfw {PP6}
	iorlw B'10111000'
	rcall read@status
	rcall tg@l
	clrf {PP6H}
glcd@l2 bcf {rs}
	movfw {PP6H}
	iorlw B'01000000'
	rcall read@status
	rcall tg@l
	clrf WREG
	bcf {rs}
	rcall read@status
	bsf {rs}
	rcall tg@l
	incf {PP6H},f
	btfss {PP6H},6
	bra glcd@l2
	incf {PP6},f
	btfss {PP6},3
	bra gld@l1
	bcf {rs}
	bcf {BPF},1
	rcall setup@lcd)");
    if (IsDeclared(c, "_GLCD_YPOS")) WriteCode(f, "\tclrf _GLCD_YPOS");
    WriteCode(f, "\tgoto i@nt");
}

constexpr RoutineBlock kGlcdBlocks[] = {
    {"print", &LR::NeedPrint, WriteGraphicPrintBlock},
    {"b@ox", &LR::NeedBox, WriteBox},
    {"cir@cle", &LR::NeedCircle, WriteCircle},
    {"plot@8", &LR::NeedPlot8, WritePlotEight},
    {"l@ne", &LR::NeedLine, WriteLineBlock},
    {"lcd@plot", &LR::NeedLcdPlot, WritePlot},
    {"p@xl", &LR::NeedLcdPixel, WritePixel},
    {"getbit@pos", &LR::NeedLcdGetpos, WriteGetPosition},
    {"glcd@g", &LR::NeedLcdGetbyte, WriteGetByte},
    {"glcd@p", &LR::NeedLcdPutbyte, WritePutByte},
    {"read@byte", &LR::NeedLcdReadbyte, WriteReadByte},
    {"setup@lcd", &LR::NeedLcdSetup, WriteSetup},
    {"check@page", &LR::NeedLcdCheckPage, WriteCheckPage},
    {"tg@l", &LR::NeedLcdStrobe, WriteStrobe},
    {"read@status", &LR::NeedReadStatus, WriteReadStatus},
    {"glcd_cur", &LR::NeedGlcdCursor, WriteGlcdCursor},
    {"glcd@cls", &LR::NeedGlcdCls, WriteGlcdCls},
};

} // namespace

std::span<const RoutineBlock> GlcdBlocks() { return kGlcdBlocks; }

} // namespace lib18
