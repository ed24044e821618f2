// Loading the program and its INCLUDE files into the line store, and the FILE_REF statement.
#pragma once

#include <cstdint>
#include <string_view>

struct Compiler;

// The passes read the line store up to this many lines (the Cancel button jumps to it).
constexpr uint32_t kLineStoreLimit = 100000;

// Fills c.source.workfile, the include table and the list of the program's files; on a failure
// leaves the message in c.drv.LoadErrorText and returns false. A failed INCLUDE line is named as an
// error line is (the main file's end marker is still appended), and the files named after it are
// still listed; when the main file itself could not be read the store stays empty. Reads files
// only: nothing is written or removed.
bool LoadSource(Compiler& c);
// True when the line is one whose file the loader reads in: INCLUDE is its first word, or the
// first word after the label that begins it.
bool IsIncludeLine(std::string_view line);
// FILE_REF S|E n,NAME: the start and end equates of a source file's code.
void CompileFileRef(Compiler& c);

// Lets the terminal do what the window did between lines: redraw progress, notice Ctrl-C.
void ProcessPendingMessages(Compiler& c);

// Lines longer than this are cut, with a warning.
constexpr uint32_t kMaxLineLength = 250;

// Makes stored line CurrentLineIndex the current line; false for an empty line or one at or past
// the end of the store or LineLimit.
bool ReadSourceLine(Compiler& c);
