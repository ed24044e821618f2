// State of the message reporters and the assembler line emitter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Messages {
    std::vector<std::string> ErrorMemo; // the message list, saved as the result file
    uint32_t ErrorCount = 0;
    bool ErrorOnLine = false;
    bool WarningIssued = false;
    // Every ReportError call, in every pass (only pass 3 records them): a trial read that must leave
    // no trace tells by it, alike in each pass, whether it met a fault.
    uint32_t ReportsMade = 0;
};

// CurrentRamBank when the code cannot know the selected bank (a label reached from code in
// different banks): the next access writes every bank bit.
constexpr int kUnknownRamBank = -1;

// The last skip instruction an emitter wrote. The instruction after a skip is the one it guards,
// so nothing may be placed between them; lines that must come first go ahead of the skip.
struct SkipRecord {
    uint64_t lineAfter = std::numeric_limits<uint64_t>::max(); // LinesWritten just after the skip
    size_t chainStart = 0; // asmlist index of the first skip of a run of skips (pass 4)
    bool bankFree = true;  // every skip of the run reads a register reachable from any bank
};

// A 12-bit TRIS or OPTION shadow that a step writes, maybe several times: its copy to the register
// waits for the step's end. `inWAt` is InstructionsWritten just after the last store left the new
// value in W, when one did.
struct HeldShadowCopy {
    std::string name; // empty when no copy is held
    std::optional<uint64_t> inWAt;
};

// A 16-bit core jump or call whose form follows its distance (CodeMeasure::reach): the asmlist index
// of the line its short form takes the place of (the .ASM line once the text is placed), and its target.
struct JumpSite {
    size_t asmLine = 0;
    std::string target;
};

// The operands of the last division a routine made, whose quotient and remainder both stay in the
// routine's work bytes until other code runs: `lines` is LinesWritten less the markers just after its
// result was stored (every instruction, label and assembler line counts). Empty when nothing is held.
struct HeldDivision {
    std::string routine;
    std::string left;
    std::string right;
    char leftLetter = 0;
    char rightLetter = 0;
    uint64_t lines = 0;
};

struct Compiler;

// What an instruction changes besides the registers its operands name: the product of a multiply,
// or the FSR pair that Lfsr loads (its number the operands' first character).
enum class ImplicitWrite : uint8_t { None, Product, Fsr };

// What the code above emit follows in the code as it is written, installed by it
// (symbols/Emit_listeners.h): emit tells of each instruction and library call and asks whether the
// RAM layout is still provisional, and looks nothing up itself. An empty one is not told or asked.
struct EmitListeners {
    // An instruction just written, with its operand text: the interrupt-handler recording notes the
    // registers a handler's code changes.
    void (*instructionWritten)(Compiler&, ImplicitWrite, std::string_view) = nullptr;
    // A call of a library routine (or of the compiler's own DATA reader): a handler's code that makes
    // one may change the registers the library uses.
    void (*libraryCalled)(Compiler&) = nullptr;
    // True while the addresses the bank choices read are provisional: the pass runs again on the
    // settled layout.
    bool (*layoutProvisional)(const Compiler&) = nullptr;
};

struct AsmOutput {
    EmitListeners listeners;
    std::vector<std::string> asmlist; // assembler text, kept in pass 4 only
    // The entries of asmlist the program wrote itself (ASM blocks, @ lines, # directives): their
    // names are in the program's letters, which the driver writes as the names are defined.
    std::vector<size_t> ProgramAssemblerLines;
    // Those lines' text as written, kept in pass 4 after asmlist is handed on: the library reads the
    // fuses a PIC18 program sets in them.
    std::vector<std::string> ProgramAssemblerText;
    // Every line of assembler text the program wrote for the assembler alone to read (the lines
    // above, and mnemonics with their operands as typed), with the program line that wrote it: the
    // assembler's errors on them are the program's, told at its lines. `asmLine` is the index in
    // asmlist, then (once the text is placed) the line in the .ASM file from 1.
    struct ProgramTextSite {
        size_t asmLine;
        uint32_t line;
        std::string file;
    };
    std::vector<ProgramTextSite> ProgramTextSites;
    // The #WHILE loops of the assembler text open at the line: their lines are assembled once a round.
    uint32_t AssemblerLoopDepth = 0;
    int CurrentRamBank = 0;           // the bank the generated code is known to have selected, or kUnknownRamBank
    // Counted in every pass, kept or not, so the skip rule acts alike in passes 2, 3 and 4.
    uint64_t LinesWritten = 0;
    uint64_t InstructionsWritten = 0;
    // The source-line markers among LinesWritten: they are no instruction and no way in.
    uint64_t MarkerLinesWritten = 0;
    // The RAM bank selections among them, and the label line written last with the count of the
    // other instructions at it: a jump to that label while the count stands jumps to itself,
    // whatever bank selections lie between them.
    uint64_t BankSelectionsWritten = 0;
    std::string LastLabel;
    uint64_t WorkAtLastLabel = 0;
    SkipRecord LastSkip;
    HeldShadowCopy HeldShadow;
    // The 16-bit core's jumps and calls written this pass, numbered alike in every pass; pass 4 notes
    // where each stands, for the assembly to measure.
    uint32_t JumpSitesWritten = 0;
    std::vector<JumpSite> JumpSites;
    HeldDivision LastDivision;
};

// Label families: each numbers one kind of generated label and restarts at 1 each pass, so the
// labels of passes 2, 3 and 4 match.
struct LabelCounters {
    uint32_t LabelCounter = 1;
    uint32_t CompareLabelCounter = 1;
    uint32_t ExprLabelCounter = 1;
    uint32_t NextLabelCounter = 1;
    uint32_t TableLabelCounter = 1;
    uint32_t DataTableCounter = 1;
};
