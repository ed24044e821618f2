// The index of an array element: read after the array's name, kept in c.arrayIndex for the code
// generators, compiled into W when it is an expression.
#pragma once

#include <string>

struct Compiler;

// Reads "[index]" after an array name and fills ArrayIndexState; returns the index text.
// Mode 0 moves past the index, mode 1 leaves the cursor where it was, mode 2 compiles an index
// expression into W. TokenBuffer is kept.
std::string ParseArrayIndex(Compiler& c, int mode);
std::string PeekArrayIndex(Compiler& c);


// An array named where a value is read or stored needs the index of one element: "'BUF' is an
// array: an index names the element, BUF[0] to BUF[3]". `array` is the name as the line wrote it.
void RefuseArrayWithoutIndex(Compiler& c, const std::string& array);
// A second "[" after an element (BUF[1][2]): an array has one index.
void RefuseSecondIndex(Compiler& c, const std::string& array);
