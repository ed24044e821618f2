// PRINT, CLS and CURSOR on a graphic LCD of 128 by 64 dots (two controllers of 64 columns, 8 pages of
// 8 rows), and the drawing commands.
#pragma once

struct Compiler;

// Called by PRINT, CLS and CURSOR when the LCD is graphic, after their source-line marker.
void CompilePrintGraphic(Compiler& c);
void CompileGlcdCls(Compiler& c);
void CompileGlcdCursor(Compiler& c);
