// PRINT, CLS and CURSOR on a graphic LCD of 128 by 64 dots (two controllers of 64 columns, 8 pages of
// 8 rows), and the drawing commands PLOT, UNPLOT, CIRCLE, BOX, LINE, LINETO and LCDWRITE. The
// drawing commands take the column first, PLOT and UNPLOT the row first.
#pragma once

struct Compiler;
struct ValueDestination;

// A graphic LCD on a 12-bit core (its library routines exist for the larger cores only), on a part
// with too few pins, or with a pin on a port the part lacks, reported.
bool GraphicLcdRefused(Compiler& c);

// Called by PRINT, CLS and CURSOR when the LCD is graphic, after their source-line marker (and PRINT's
// pin-count check).
void CompilePrintGraphic(Compiler& c);
void CompileGlcdCls(Compiler& c);
void CompileGlcdCursor(Compiler& c);

void CompilePlot(Compiler& c);
void CompileUnplot(Compiler& c);
void CompileCircle(Compiler& c);
void CompileBox(Compiler& c);
void CompileLine(Compiler& c);
void CompileLineTo(Compiler& c);
void CompileLcdWrite(Compiler& c);

// PIXEL row, column (the dot, 0 or 1) and LCDREAD page, column (the display byte) as values.
void CompilePixelValue(Compiler& c, const ValueDestination& dest);
void CompileLcdReadValue(Compiler& c, const ValueDestination& dest);
