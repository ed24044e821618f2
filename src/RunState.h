// What the whole run carries: the pass being compiled, the file paths, the command-line options,
// the terminal hooks and the outcome flags. The driver writes them; every room may read them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The four passes over the program, in order: a later pass compares greater.
enum class PassKind : uint32_t {
    NotStarted = 0,
    Collect = 1,       // labels, macros, DEVICE and interrupt declarations only
    CompileSilent = 2, // everything, output discarded
    ReportErrors = 3,  // everything again, errors reported
    WriteOutput = 4,   // assembler text, warnings and reminders kept
};

struct Paths {
    std::string SourceFilePath;   // as given on the command line
    std::string CompilerFolder;   // folder of the executable, ending in '/'
    std::string IncFolder;        // CompilerFolder + "INC/"
    std::string DefaultsFolder;   // IncFolder + "DEFAULTS/"
    std::string AsmFilePath;      // source with ".ASM"
    std::string HexFilePath;      // source with ".HEX"
    std::string LibraryFilePath;  // source with ".TVQ"
    std::string ResultFilePath;   // source with ".TVR"
    std::string ListingFilePath;  // what the assembler writes: base + ".lst"
    std::string ErrorFilePath;    // base + ".err"
    std::string AssemblerHexPath; // base + ".hex", renamed to HexFilePath after a clean run
    std::string CodFilePath;      // base + ".cod", the symbol file a simulator loads the program from
    std::string AssemblerProgram = "gpasm"; // a path, or a name looked up on PATH
    // Set only by tests that read nothing but the assembler text and the symbol table: the .ASM and
    // .TVQ are written and the assembler is never started, so no HEX is made and no short forms measured.
    bool StopBeforeAssembler = false;
};

struct Options {
    bool QuietOption = false;    // -q
    bool NoReportOption = false; // -m
};

// The terminal in place of the progress window. Every hook may be empty.
struct UiHooks {
    std::function<bool()> CancelRequested;                // polled where the window let messages run
    std::function<void(const struct Compiler&)> Progress; // redraw the progress line
    std::function<void(const std::string&)> MessageBox;   // a message the window showed in a box
};

// How far a 16-bit core jump or call reaches from where it stands, as the first assembly measured it.
enum class JumpReach : uint8_t {
    Far,    // only Goto and Call
    Short,  // Bra and Rcall too: within 1024 words
    Branch, // the conditional branches too (Bz, Bnc ...): within 128 words
};

// What an assembly of the program showed about its code, for compiling it once more in fewer words:
// every later change only takes words away, so an address that held then holds again, and a
// distance measured then is the most it can be now. Empty on the first compilation.
struct CodeMeasure {
    // 12- and 14-bit cores: all the code lies in code page 0 (on the 12-bit core, apart from the top
    // words, which select their own pages), so the page bits every jump and call would set are 0.
    bool inPageZero = false;
    // The watchdog was on: a jump to itself then clears it, which the paging macros do, so their
    // lines stay (without page bits) where a one-page device would write plain jumps.
    bool watchdog = false;
    // 16-bit core: for each jump and call the code wrote, in order (JumpSiteCounter), its reach.
    std::vector<JumpReach> reach;
};

struct DriverState {
    CodeMeasure measure;
    bool CompileFailed = false;
    bool AssemblerErrorsFound = false;
    bool AssemblerRan = false;
    bool CancelFlag = false;
    bool CompileDone = false;
    bool AssemblerTimedOut = false;
    bool AssemblerNotStarted = false;  // missing, not executable, or its start failed: exit status 3
    std::string AssemblerFailure;      // why the assembler gave no result, for the result file
    uint32_t CodeUsed = 0;
    // Code past the end of program memory because a jump table was moved up to where a computed
    // jump reaches it whole: the message for each such table's line, told in place of the plain
    // code-fit message.
    std::vector<std::string> TablesPastEnd;
    std::string LoadErrorText;
    std::string MessageLabel = "LOADING PROGRAM FILES"; // status caption of the progress line
    uint32_t GaugeMax = 0;
    uint32_t GaugePos = 0;
    // The assembler's time for a short program; a longer one gets more (AssemblerTimeLimit).
    int AssemblerTimeLimitSeconds = 120;
    int AssemblerExitStatus = -1;
    // The program includes assembler files of its own, whose names may differ in case from their
    // definitions: the assembler runs with -i, which ignores case (and is slower).
    bool AssemblerIgnoresCase = false;
    bool FloatPackageHigh = false;     // the 14-bit writer placed the float package above page 0
    bool HardwareInterruptUsed = false;
    // The program names DIV32 somewhere (a DIV32 value or #ENABLE DIV32), seen in pass 1. DIV32
    // divides the product that the library multiply leaves in its work bytes, so no
    // multiplication of such a program may take the 16-bit core's multiplier; the request flags
    // of DIV32 are set only when it is compiled, after the multiplications before it in pass 2.
    bool Div32Named = false;
    // The program names a hardware USART output statement somewhere, seen in pass 1: END and SLEEP
    // then wait for its last byte to leave before the Sleep stops the oscillator, wherever the
    // statement stands.
    bool UsartSendNamed = false;
    // A pin command of the 14-bit core names a pin whose register lies above address 255, seen in
    // an earlier pass (or earlier in this one): every pin the program hands to the library then
    // carries its address's ninth bit, which the library's pin routines put into IRP.
    bool PinAboveByteAddress = false;
    std::string DeviceLabel;           // device shown on the progress line
    // Exit status 3: the source, a support file or the assembler was missing or unreadable, an
    // output file could not be written or an earlier run's removed, or a name cannot be assembled.
    bool CouldNotRun = false;
    std::vector<std::string> AssemblerErrorLines; // the assembler's error file, for the report
    // The result file could not be written: what it would have held after its first line, for
    // the report, which must not read the earlier run's file in its place.
    bool ResultUnsaved = false;
    std::vector<std::string> UnsavedReport;
};

