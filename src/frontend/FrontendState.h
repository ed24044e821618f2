// State of the source front end: the line store after INCLUDE expansion, and the current line
// with the scanner's cursor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file the program is read from, and the INCLUDE line that named it (none for the main file).
struct ProgramFile {
    std::string path;    // as found
    std::string name;    // as the INCLUDE line gave it
    std::string namedIn; // the file holding that INCLUDE line, as messages name it
    uint32_t line = 0;   // its line, counted from 1
};

// Where a statement stands, its line counted from 1 and its file's name. A block takes the place of
// its opening statement by value: when it is reported left open, the cursor is on a later line,
// often of another file.
struct SourcePlace {
    uint32_t line = 0;
    std::string file;
};

// A block whose body is being compiled: its opening word (IF, WHILE, REPEAT, FOR, SELECT, MACRO)
// and the place of its opening statement.
struct OpenBlock {
    std::string opener;
    SourcePlace opened;
};

// The program after INCLUDE expansion, one WorkfileLine per entry.
struct Source {
    std::vector<std::string> workfile;
    // Slot k holds the full path of include k; slot 0 is unused. Its size is the next include number.
    std::vector<std::string> IncludeTable;
    // Every file the program names that was found, the main file first, also those past a failed
    // INCLUDE: the run must never remove or overwrite one of them.
    std::vector<ProgramFile> ProgramFiles;
};

// The current line and the scanner's cursor. Reading at or past LineLength gives '\0'.
struct Cursor {
    std::string LineText;        // upper case, at most 250 characters
    std::string LineTextAsTyped; // same characters as typed
    std::string RawLineText;     // the whole line after its prefix, leading blanks removed, not cut
    uint32_t LinePos = 0;
    uint32_t LineLength = 0;
    uint32_t CurrentFileIndex = 0;
    std::string CurrentFileName;
    uint32_t CurrentSourceLine = 0; // 0-based; messages print it + 1
    std::string StatementWord;
    std::string TokenBuffer;
    uint32_t ItemCount = 0; // items of the current command's list, counted by the item-end checks
    bool LineMarkerPending = false;
    bool LabelOnlyStatement = false;
    bool StatementHasLabel = false;
    bool LineLosesCode = false; // the line was cut at 250 characters in its code, and refused

    uint32_t CurrentLineIndex = 0;
    uint32_t LastLineIndex = 0;
    uint32_t LineLimit = 100000;
    bool MisplacedBlockFlag = false;
    uint32_t StatementLoopDepth = 0;  // statement loops running: 1 at the outermost level, +1 per enclosing block
    uint32_t DispatchedLineIndex = 0; // the line of the statement last handed to its handler
    // Where the first refusal since the last statement was handed to its handler stood, when one was
    // made: the line's reading goes on after that statement.
    bool RefusalPending = false;
    uint32_t RefusedAt = 0;
    std::vector<OpenBlock> OpenBlocks; // the blocks being compiled, the innermost last
    // Blocks ended by the closing word of a block around them (FOR / IF / NEXT: the IF), already
    // reported: their own closing word, met later, ends them without a second message.
    std::vector<OpenBlock> CrossedBlocks;
    // The line whose "_" ending it was refused (no list comma before it): the lines it was written to
    // join are passed over when the line after it is due. UINT32_MAX for none.
    uint32_t RefusedContinuationLine = UINT32_MAX;

    char At(uint32_t pos) const { return pos < LineLength && pos < LineText.size() ? LineText[pos] : '\0'; }
    char TypedAt(uint32_t pos) const { return pos < LineLength && pos < LineTextAsTyped.size() ? LineTextAsTyped[pos] : '\0'; }
    char Here() const { return At(LinePos); }
};
