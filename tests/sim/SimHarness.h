// The simulator harness: builds a BASIC program (with kambrix) or an assembler fixture (with gpasm), runs it
// headless in gpsim and compares what it left behind (RAM, pins, bytes sent on a serial line) with what its
// comments, or the caller, expect. The directives a program file may carry are described in SimHarness.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"

namespace kxsim {

enum class SourceKind { Basic, Assembler };

// A variable to read after the run. With bytes == 0 the width follows the multi-byte naming rule: NAME is the
// lowest byte, NAMEH, NAMEHH and NAMEHHH the higher ones, as far as those symbols exist in the listing.
struct VariableRead {
    std::string name;
    int bytes = 0; // 1 to 4, or 0 for the naming rule
};

// Built by its constructor, never member by member: GCC 12 at -O2 takes the std::string members of
// a braced list of aggregates for possibly uninitialised where the list's array is destroyed.
struct ValueExpectation {
    ValueExpectation() = default;
    ValueExpectation(VariableRead variable, int64_t value, bool hex, std::string written)
        : variable(std::move(variable)), value(value), hex(hex), written(std::move(written)) {}

    VariableRead variable;
    int64_t value = 0;    // negative values are compared in two's complement of the variable's width
    bool hex = false;     // written in hex: report the value seen in hex as well
    std::string written;  // the value as written, for the report
};

// NAME (bytes wide, 0 for the naming rule) must hold value; the report writes the value in decimal.
inline ValueExpectation Expect(const std::string& name, int bytes, int64_t value) {
    ValueExpectation e;
    e.variable = {name, bytes};
    e.value = value;
    e.written = std::to_string(value);
    return e;
}

// A FLOAT variable: four bytes, the exponent (biased by 127, 0 for zero) at NAME, the sign and fraction bits
// 22 to 16 at NAMEH, bits 15 to 8 at NAMEHH, bits 7 to 0 at NAMEHHH.
struct FloatExpectation {
    std::string name;
    double value = 0;
    double tolerance = 0; // 0: the stored value must be the float nearest to value
    std::string written;
};

struct PinExpectation {
    std::string pin;     // gpsim's pin name, e.g. "portb3", "gpio0"
    std::string written; // as written, e.g. "PORTB.3"
    int level = 0;       // 0 or 1
};

// A pulse a pin must have made: the k-th expectation for a pin and level is the k-th complete pulse at
// that level in the pin's write log.
struct PulseExpectation {
    std::string pin;     // gpsim's pin name
    std::string written; // as written
    int level = 1;
    double cycles = 0;
    double tolerance = 0;
};

// The share of cycles a pin was high between its first and last change of level.
struct HighShareExpectation {
    std::string pin;
    std::string written;
    double share = 0;
    double tolerance = 0;
};

// The receiving end of a serial line: gpsim's usart module listening on one pin.
struct SerialReceiver {
    std::string pin;    // gpsim's pin name
    int baud = 0;
    bool inverted = false; // idle low: the line passes through a NOT gate before the receiver
};

// The lines of a character LCD (an HD44780 module) the program drives: gpsim's pin names of E, RS and the
// lowest data line (D4 on a 4-bit bus, D0 on an 8-bit one).
struct LcdPins {
    std::string en = "portb2";
    std::string rs = "portb3";
    std::string data = "portb4";
    bool eightBit = false;
};

// A line of the LCD's display (1 to 4, the lines of a module of 20 columns) must read the text, up to
// its trailing blanks.
struct LcdLineExpectation {
    int line = 1;
    std::string text;
};

// One write the program made to a logged register: when, the value written and the value before.
struct RegisterWrite {
    uint64_t cycle = 0;
    std::string reg; // gpsim's lower-case name, e.g. "portb"
    uint32_t value = 0;
    uint32_t was = 0;
};

// The sending end of a serial line: a bit stream driven onto one pin from a given cycle, each byte framed
// as 1 start bit, 8 data bits from the lowest and 1 stop bit, with idle bits between the bytes.
struct SerialSender {
    std::string pin;    // gpsim's pin name
    int baud = 0;
    bool inverted = false; // idle low
    uint64_t startCycle = 2000;
    int gapBits = 4;       // idle bit times after each stop bit
    std::string bytes;
};

// The stimulus lines ("cycle volts") of the sender's bit stream at the clock's instruction rate.
std::vector<std::string> SerialSenderStimulus(const SerialSender& sender, double xtalMHz);

struct SimOptions {
    std::string device;          // e.g. "16F628A": the part the program must be built for; empty: what it was built for
    // Every part a program file names ("device: 16F877A 18F452"); the first is `device`. A BASIC file that
    // names several is built and run once for each, its DEVICE line set to the part.
    std::vector<std::string> devices;
    double xtalMHz = 4;          // sets gpsim's clock; serial bit times depend on it
    uint64_t cycleLimit = 1'000'000;
    // Where the run ends: a label, "sleep" (the first Sleep executed, which is how END compiles) or "none"
    // (the cycle limit). Empty: "sleep" for BASIC, "none" for assembler.
    std::string end;
    std::vector<VariableRead> reads; // read without an expectation (the values land in SimOutcome::values)
    std::vector<ValueExpectation> expect;
    std::vector<FloatExpectation> expectFloats;
    std::vector<PinExpectation> expectPins;
    std::optional<std::string> expectSerial;
    std::optional<SerialReceiver> serial;
    std::optional<std::pair<uint64_t, uint64_t>> expectCycles; // the end reached within these cycles
    std::vector<PulseExpectation> expectPulses;
    std::vector<HighShareExpectation> expectHighShares;
    LcdPins lcd;                                 // where the LCD of expect-lcd is wired
    std::vector<LcdLineExpectation> expectLcd;
    std::vector<std::string> gpsimLines;    // run before the program starts (modules, nodes, stimuli)
    // A reset (the watchdog's time-out) starts the program again, as it does a chip, instead of ending
    // the run there as gpsim does by default.
    bool continueAfterReset = false;
    std::vector<std::string> gpsimAfterRun; // run after it stopped; what they print lands in simulatorOutput
    // Registers whose every write is logged (gpsim names, e.g. "portb"), for devices gpsim cannot run
    // headless: the test decodes what the writes said (SimOutcome::writes).
    std::vector<std::string> logWrites;
    std::optional<SerialSender> serialIn;
    std::vector<std::string> expectFail; // texts that reported problems must contain (see SimOutcome::failures)
    std::vector<std::string> withFiles;  // files of the programs folder copied beside the program (its INCLUDE files)
    // Run in the 12-bit core model (Baseline_model.h) instead of gpsim; parts gpsim lacks always are.
    bool coreModel = false;
};

struct SimOutcome {
    std::string name;             // the program's name, which starts every problem
    bool built = false;           // the HEX file and the listing were made
    bool ran = false;             // gpsim ran the script to its end without complaint
    bool reachedEnd = false;      // the run stopped at its end point (not at the cycle limit)
    uint64_t cycles = 0;          // the cycle counter where the run stopped
    std::string device;           // the device the run simulated
    std::map<std::string, uint64_t> values; // every variable read, by upper-case NAME or NAME:N as asked
                                            // (a FLOAT's four bytes as NAME:4; DecodeFloat reads them)
    std::map<std::string, int> pins;        // every pin checked, by gpsim name
    std::string serial;                     // bytes received by the serial receiver
    std::vector<RegisterWrite> writes;      // the writes to the logged registers, in order
    std::vector<std::string> problems;      // "NAME: ..." for every mismatch or harness failure
    std::vector<std::string> failures;      // problems not excused by expectFail, and expectFail texts unseen
    std::string buildOutput;                // the compiler's result file or gpasm's messages
    std::string simulatorOutput;            // what gpsim printed

    std::optional<uint64_t> Value(std::string_view name) const; // name as asked: "TOTAL" or "TOTAL:2"
    bool Passed() const { return failures.empty(); }
    std::string Diagnosis() const; // failures plus the tools' output, for a test's failure message
};

// Runs BASIC source text; options say everything (directive comments in the text are not read).
SimOutcome RunSimProgram(const std::string& basicText, const SimOptions& options, const std::string& name = "PROG.BAS");
// Compiles BASIC text as kxtest::CompileText does, and keeps the build as a run keeps its own: a test that
// reads the compiler's symbols and then runs the same text (RunSimProgram, without `with` files) builds it once.
kxtest::CompileOutcome CompileForSim(const kxtest::TempDir& dir, const std::string& basicText);
// Runs assembler source text, which names its processor (LIST p= or PROCESSOR) as gpasm needs.
SimOutcome RunSimAssembler(const std::string& asmText, const SimOptions& options, const std::string& name = "PROG.asm");
// Runs source text with the directives of its own comments, as a program file; it must expect something.
SimOutcome RunSimSource(const std::string& text, SourceKind kind, const std::string& name);
// The BASIC text with its one DEVICE line set to the part; nothing when the text has no DEVICE line or more
// than one.
std::optional<std::string> ProgramForDevice(const std::string& basicText, const std::string& device);
// Runs a program file (.bas or .asm, by extension) through RunSimSource.
SimOutcome RunSimFile(const std::string& path);

struct ParsedDirectives {
    SimOptions options;
    std::vector<std::string> errors; // "line N: ...", one per directive that could not be read
};
ParsedDirectives ParseDirectives(const std::string& text, SourceKind kind);
// One line's directive, applied to options. Returns the error text, or the empty text when the line was a
// valid directive or no directive at all.
std::string ApplyDirectiveLine(std::string_view line, SourceKind kind, SimOptions& options);

// Parsers shared with the directives, exposed for tests that build options in C++.
std::optional<int64_t> ParseSimNumber(std::string_view text);      // 123, -5, $7F, 0x7F, %1010
std::optional<std::string> ParseQuotedBytes(std::string_view text); // "HI\r\n" with C escapes, \xHH, \0
std::string QuoteBytes(std::string_view bytes);                     // the inverse, for reports
std::optional<std::string> GpsimPinName(std::string_view text);     // PORTB.3, portb3 -> "portb3"
double DecodeFloat(uint32_t bytes); // a FLOAT's four bytes read lowest first (exponent in bits 0 to 7)

// What the harness takes from gpasm's listing: the symbol table (its names upper-cased, so that a name is found in any case),
// the part assembled for, and the addresses of the Sleep instructions in the listed code.
struct Listing {
    std::map<std::string, uint64_t> symbols;
    std::string device; // e.g. "16F628A", from gpasm's own __16F628A symbol
    std::vector<uint64_t> sleepAddresses;
};
Listing ReadListing(const std::vector<std::string>& lines);

// The folder of the program files (tests/sim/programs/, with its slash) and their names, sorted.
std::string SimProgramsDir();
std::vector<std::string> FindSimPrograms();

} // namespace kxsim
