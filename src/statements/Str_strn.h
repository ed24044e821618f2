// STR array = item, item, ... fills a BYTE array from element 0: characters of quoted strings,
// variables, constants, array elements, and copies of other BYTE arrays (STR source, or STR
// source\n for its first n elements; STRN source up to its zero byte). STRN array = value treats the
// array as a zero-terminated string: a quoted string, or a copy, always followed by a zero byte
// inside the array. Every count is checked against both arrays at compile time, so no copy writes
// or reads past an array's end.
#pragma once

struct Compiler;

void CompileStr(Compiler& c);
void CompileStrn(Compiler& c);
