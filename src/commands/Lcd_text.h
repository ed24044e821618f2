// PRINT (LCDOUT) on a text LCD, CLS and CURSOR.
#pragma once

struct Compiler;

void CompilePrint(Compiler& c);
void CompileCls(Compiler& c);
void CompileCursor(Compiler& c);
