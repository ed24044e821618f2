#include "commands/Lcd_graphic.h"

#include "Compiler.h"
#include "emit/Messages.h"

void CompilePrintGraphic(Compiler& c) { ReportError(c, 1, "'PRINT on a graphic LCD' is not supported yet"); }
void CompileGlcdCls(Compiler& c) { ReportError(c, 1, "'CLS on a graphic LCD' is not supported yet"); }
void CompileGlcdCursor(Compiler& c) { ReportError(c, 1, "'CURSOR on a graphic LCD' is not supported yet"); }
