// A timer interrupt handler that does the same kind of work as the main program it interrupts, run
// in gpsim on a 14-bit part of several pages (16F877A), a 14-bit part of one page (16F628A) and a
// 16-bit core (18F452) at high priority and at low priority (with a high-priority handler doing the
// same work on another timer, so that it interrupts the low one too). Each kind of work goes through
// the compiler's work bytes or registers that compiled code holds values in: the library multiply and
// divide, a number printed in decimal, a LOOKUP (PCLATH, the table pointer and latch), READ from a
// DATA table, element stores into arrays the compiler placed across a RAM bank boundary (the element
// routines' bytes, FSR) and a FLOAT operation. An interrupt may arrive anywhere in the main program's
// work, so the main program checks every result, the handlers check theirs, and the run must end.
// Each handler counts its entries, which must be many: work that is safe only because its handler
// never ran proves nothing. The handler's work is reached as its own lines, by GOTO or IF ... THEN
// to a second part after its first CONTEXT RESTORE, through BRANCH or BRANCHL to pieces after it,
// and as the body of a macro (or of a macro that a macro calls), on a 16-bit core also from a
// low-priority handler without a high-priority one.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"

namespace interrupt_work_bytes_sim_test {

enum class Target { Pages877A, OnePage628A, High452, Low452, LowOnly452 };

// Where the handler's work stands: its own lines after its label, a second part after its first
// CONTEXT RESTORE reached by GOTO or by IF ... THEN label, two pieces after it reached by BRANCH or
// BRANCHL (each handler entry takes the other), a macro's body, a macro's body called by another.
enum class Reach { OwnLines, GotoSecondPart, ThenSecondPart, BranchPieces, BranchlPieces, MacroBody, NestedMacroBody };

struct Work {
    const char* name;
    // The handler's lines, with P standing for the handler's prefix (H or L) in its variables.
    const char* handler;
    const char* mainLoop;
    const char* dims; // the main program's variables
    const char* handlerDims;
    int prescale;     // Timer0 prescaler bits: an interrupt every 2^(bits+1) * 256 cycles
    int rounds;
    bool ownBlock;    // the main program placed in another 256-word block than the handler (ORG)
    // The work's hardware: the data EEPROM (all three parts), the program memory read and written
    // from the program (not the 16F628A), the converter (not the 16F628A).
    enum Hardware { Any, Eeprom, ProgramMemory, Converter } hardware = Any;
    const char* mainLoop18 = nullptr; // the 16-bit core's main loop, where its addresses differ
};

constexpr Work kWorks[] = {
    {"multiply", "INC PTICK : PSUM = PSUM + 7 : PRES = PTICK * PMUL\n    IF PRES <> PSUM THEN INC PBADS",
     "A = N * M13 : S = S + 13\n        IF A <> S THEN INC BADS", "DIM A AS WORD, S AS WORD", "DIM PSUM AS WORD, PRES AS WORD", 1, 2000, false},
    {"divide", "INC PTICK : PSUM = PTICK & 4095 : PRES = PSUM * PMUL : PRES = PRES / PMUL\n    IF PRES <> PSUM THEN INC PBADS",
     "A = N * M13 : R = A / M13\n        IF R <> N THEN INC BADS", "DIM A AS WORD, R AS WORD", "DIM PSUM AS WORD, PRES AS WORD", 3, 2000, false},
    {"DEC output", "INC PTICK : STRN PSTR = STR$(DEC PTICK) : PRES = VAL(PSTR, DEC)\n    IF PRES <> PTICK THEN INC PBADS",
     "STRN SB = STR$(DEC N) : R = VAL(SB, DEC)\n        IF R <> N THEN INC BADS", "DIM SB[8] AS BYTE, R AS WORD", "DIM PSTR[8] AS BYTE, PRES AS WORD", 5, 600,
     false},
    {"LOOKUP", "INC PTICK : PIDX = PTICK & 7 : PVAL = LOOKUP PIDX, [20, 21, 22, 23, 24, 25, 26, 27]\n    IF PVAL <> PIDX + 20 THEN INC PBADS",
     "K = N & 7 : V = LOOKUP K, [1, 2, 3, 4, 5, 6, 7, 8]\n        IF V <> K + 1 THEN INC BADS", "DIM K AS BYTE, V AS BYTE", "DIM PIDX AS BYTE, PVAL AS BYTE", 0,
     2000, true},
    {"READ", "INC PTICK : RESTORE : READ PVAL\n    IF PVAL <> 5 THEN INC PBADS",
     "RESTORE\n        FOR K = 0 TO 3\n            READ V\n            IF V <> K + 5 THEN INC BADS\n        NEXT", "DIM K AS BYTE, V AS BYTE", "DIM PVAL AS BYTE", 0,
     600, true},
    {"element stores across banks", "INC PTICK : PRING[PHEAD] = 90 : PHEAD = PHEAD + 1 : PHEAD = PHEAD & 15",
     "FOR K = 0 TO 39 : BIGB[K] = K : NEXT\n        FOR K = 0 TO 39\n            IF BIGB[K] <> K THEN INC BADS\n        NEXT", "DIM K AS BYTE", "DIM PHEAD AS BYTE", 0,
     40, false},
    {"FLOAT", "INC PTICK : PFA = PTICK : PFA = PFA * 1.5 : PFB = PFB + 1.5\n    IF PFA <> PFB THEN INC PBADS",
     "FA = N : FA = FA * 2.5 : FS = FS + 2.5\n        IF FA <> FS THEN INC BADS", "DIM FA AS FLOAT, FS AS FLOAT", "DIM PFA AS FLOAT, PFB AS FLOAT", 4, 1000, false},
    // EWRITE goes on from the address the byte before left in EEADR, and EREAD loads EEADR, reads and
    // takes EEDATA: the handler's own EEPROM work between any two of those steps moves them. The delay
    // moves the main program's steps against the timer from round to round.
    {"EEPROM", "INC PTICK : PADR = PTICK & 7 : PADR = PADR + PBASE : PVAL = PTICK & 255 : EWRITE PADR, [PVAL, PTICK] : PRES = EREAD PADR\n    IF PRES <> PVAL THEN INC PBADS",
     "K = N & 15 : K = K * 4 : DELAYUS N & 63 : EWRITE K, [N, M13] : V = EREAD K : R = EREAD K + 1 : R = R * 256 : R = R + V\n        IF R <> N THEN INC BADS\n"
     "        V = EREAD K + 2 : IF V <> 13 THEN INC BADS",
     "DIM K AS BYTE, V AS BYTE, R AS WORD", "DIM PADR AS BYTE, PVAL AS BYTE, PRES AS BYTE", 0, 600, false, Work::Eeprom},
    // CREAD loads the address, sets EEPGD (the 14-bit core) and reads; CWRITE rewrites the block word
    // by word through the same registers, and the 16-bit core's through EECON1 and the table pointer.
    {"program memory", "INC PTICK : PIDX = PTICK & 3 : PADR = PTAB + PIDX : PVAL = CREAD PADR : PIDX = PIDX + 20\n    IF PVAL <> PIDX THEN INC PBADS",
     "K = N & 3 : DELAYUS N & 63 : AD = MTAB + K : V = CREAD AD\n        IF V <> K + 1 THEN INC BADS\n"
     "        CWRITE $1802, [N, M13] : R = CREAD $1802 : IF R <> N THEN INC BADS\n        R = CREAD $1803 : IF R <> 13 THEN INC BADS",
     "DIM K AS BYTE, V AS BYTE, R AS WORD, AD AS WORD", "DIM PIDX AS BYTE, PVAL AS BYTE, PADR AS WORD", 0, 64, false, Work::ProgramMemory,
     // The 16-bit core's erase and write each stall the processor for about 10000 cycles: the delay
     // moves the write's start against the timer.
     "K = N & 3 : AD = MTAB + K : V = CREAD AD\n        IF V <> K + 1 THEN INC BADS\n"
     "        CERASE $2000 : DELAYUS N & 63 : CWRITE $2000, [K, 13] : V = CREAD $2000 : IF V <> K THEN INC BADS\n        V = CREAD $2001 : IF V <> 13 THEN INC BADS"},
    // ADIN selects the channel, waits for the acquisition, converts and reads ADRESH:ADRESL.
    {"ADIN", "INC PTICK : PRES = ADIN 1\n    IF PRES <> 160 THEN INC PBADS", "R = ADIN 0\n        IF R <> 100 THEN INC BADS", "DIM R AS WORD",
     "DIM PRES AS WORD", 0, 400, false, Work::Converter},
};

bool HasHardware(const Work& w, const char* device) {
    return w.hardware == Work::Any || w.hardware == Work::Eeprom || std::string_view(device) != "16F628A";
}

bool IsCore16(Target t) { return t == Target::High452 || t == Target::Low452 || t == Target::LowOnly452; }
bool HasHigh(Target t) { return t != Target::LowOnly452; }
bool HasLow(Target t) { return t == Target::Low452 || t == Target::LowOnly452; }

const char* DeviceOf(Target t) {
    switch (t) {
    case Target::Pages877A: return "16F877A";
    case Target::OnePage628A: return "16F628A";
    default: return "18F452";
    }
}

std::string WithPrefix(std::string text, char prefix) {
    for (size_t at = 0; at < text.size(); ++at)
        if (text[at] == 'P' && (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]))) && at + 1 < text.size() &&
            std::isupper(static_cast<unsigned char>(text[at + 1])))
            text[at] = prefix;
    return text;
}

// The arrays of the element-store work, sized so that the handler's ring and the main program's
// array each run across a bank boundary on the part.
std::string ArrayDims(Target t) {
    std::string rings = std::string(HasHigh(t) ? "DIM HRING[16] AS BYTE\n" : "") + (HasLow(t) ? "DIM LRING[16] AS BYTE\n" : "");
    switch (t) {
    case Target::Pages877A: return "DIM PAD[70] AS BYTE\n" + rings + "DIM FILL2[60] AS BYTE\nDIM BIGB[40] AS BYTE\n";
    case Target::OnePage628A: return "DIM PAD[77] AS BYTE\n" + rings + "DIM FILL2[52] AS BYTE\nDIM BIGB[40] AS BYTE\n";
    default: return "DIM PAD[150] AS BYTE\n" + rings + "DIM FILL2[220] AS BYTE\nDIM BIGB[40] AS BYTE\n";
    }
}

// The macros a handler's work is the body of, defined ahead of the code.
std::string HandlerMacros(const Work& w, char prefix, Reach reach) {
    if (reach != Reach::MacroBody && reach != Reach::NestedMacroBody) return "";
    std::string text = WithPrefix("PWORKM MACRO\n    " + std::string(w.handler) + "\nENDM\n", prefix);
    if (reach == Reach::NestedMacroBody) text += WithPrefix("POUTERM MACRO\n    PWORKM\nENDM\n", prefix);
    return text;
}

std::string HandlerBody(const Work& w, char prefix, std::string_view clearFlag, bool core16, Reach reach) {
    std::string head = prefix == 'H' ? "HISR:\n" : "LISR:\n";
    if (core16) head += "    CONTEXT SAVE\n";
    head += "    " + std::string(clearFlag) + "\n";
    std::string text;
    const std::string work = "    " + std::string(w.handler) + "\n    CONTEXT RESTORE\n";
    switch (reach) {
    case Reach::OwnLines: text += work; break;
    case Reach::GotoSecondPart: text += "    GOTO PWORK\n    CONTEXT RESTORE\nPWORK:\n" + work; break;
    case Reach::ThenSecondPart: text += "    IF PMUL = 7 THEN PWORK\n    CONTEXT RESTORE\nPWORK:\n" + work; break;
    case Reach::BranchPieces:
    case Reach::BranchlPieces:
        text += std::string("    PSEL = PSEL ^ 1\n    ") + (reach == Reach::BranchPieces ? "BRANCH" : "BRANCHL") +
                " PSEL, [PWORKA, PWORKB]\n    CONTEXT RESTORE\nPWORKA:\n" + work + "PWORKB:\n" + work;
        break;
    case Reach::MacroBody: text += "    PWORKM\n    CONTEXT RESTORE\n"; break;
    case Reach::NestedMacroBody: text += "    POUTERM\n    CONTEXT RESTORE\n"; break;
    }
    return head + WithPrefix(text, prefix);
}

std::string HandlerDims(const Work& w, char prefix) {
    return WithPrefix(std::string("DIM PTICK AS WORD, PBADS AS WORD, PMUL AS WORD, PSEL AS WORD\n") + w.handlerDims, prefix) + "\n";
}

std::string Program(const Work& w, Target t, Reach reach) {
    const bool core16 = IsCore16(t);
    const bool high = HasHigh(t);
    const bool low = HasLow(t);
    std::string p = std::string("DEVICE ") + DeviceOf(t) + "\n";
    if (core16) p += "XTAL 20\n@ CONFIG OSC = HS, WDT = OFF, LVP = OFF\n";
    else if (t == Target::Pages877A) p += "XTAL 20\nCONFIG HS_OSC, WDT_OFF, LVP_OFF\n";
    else p += "XTAL 4\nCONFIG XT_OSC, WDT_OFF, PWRTE_ON, LVP_OFF, MCLRE_ON, BOREN_OFF, CP_OFF\n";
    if (high) p += "ON_INTERRUPT GOTO HISR\n";
    if (low) p += "ON_LOW_INTERRUPT GOTO LISR\n";
    if (std::string_view(w.name).starts_with("element")) p += ArrayDims(t);
    p += "DIM N AS WORD, M13 AS WORD, BADS AS WORD, FIN AS BYTE\n" + std::string(w.dims) + "\n";
    if (high) p += HandlerDims(w, 'H');
    if (low) p += HandlerDims(w, 'L');
    if (std::string_view(w.name) == "READ") p += "    DATA 5, 6, 7, 8\n";
    // Each handler's EEPROM bytes lie apart from the main program's (0 to 63) and from the other's.
    p += "SYMBOL HBASE = 64\nSYMBOL LBASE = 128\n";
    if (w.hardware == Work::Converter) p += "DECLARE ADIN_RES 10\nDECLARE ADIN_TAD 32_FOSC\nDECLARE ADIN_STIME 20\n";
    if (high) p += HandlerMacros(w, 'H', reach);
    if (low) p += HandlerMacros(w, 'L', reach);
    p += "    GOTO MAIN\n";
    // At low priority Timer0 runs the low handler and Timer1 the high one, which moves Timer1 on so
    // that it overflows as often as Timer0 does where the work is quick, and every 4096 cycles where
    // the hardware's work (an EEPROM write, a conversion) takes longer than Timer0's period. Both
    // handlers run many times in the main program's work, the high one inside the low one too.
    // Timer1 starts where the high handler leaves it, not at 0, whose first overflow 65536 cycles on
    // would come after all the work of a quick main program.
    const int timer1Steps = w.hardware == Work::Any ? 2 << w.prescale : 16;
    const std::string timer1Start = "TMR1H = " + std::to_string(256 - timer1Steps);
    const std::string timer1Ahead = "PIR1.0 = 0 : " + timer1Start;
    if (high) p += HandlerBody(w, 'H', low ? timer1Ahead : "INTCON.2 = 0", core16, reach);
    if (low) p += HandlerBody(w, 'L', "INTCON.2 = 0", core16, reach);
    if (w.hardware == Work::ProgramMemory) {
        p += "MTAB: CDATA 1, 2, 3, 4\n";
        if (high) p += "HTAB: CDATA 20, 21, 22, 23\n";
        if (low) p += "LTAB: CDATA 20, 21, 22, 23\n";
    }
    if (w.ownBlock) p += core16 ? "    ORG $0600\n" : "    ORG $0300\n";
    p += "MAIN:\n";
    if (w.hardware == Work::Converter) p += "    ADCON1 = %10000000\n";
    p += "    M13 = 13 : BADS = 0 : FIN = 0\n";
    if (high) p += "    HMUL = 7 : HTICK = 0 : HBADS = 0 : HSEL = 0\n";
    if (low) p += "    LMUL = 7 : LTICK = 0 : LBADS = 0 : LSEL = 0\n";
    if (!core16) {
        p += "    OPTION_REG = %10000" + std::string(w.prescale & 4 ? "1" : "0") + (w.prescale & 2 ? "1" : "0") + (w.prescale & 1 ? "1" : "0") + "\n";
        p += "    INTCON = %10100000\n";
    } else {
        p += "    T0CON = %11000" + std::string(w.prescale & 4 ? "1" : "0") + (w.prescale & 2 ? "1" : "0") + (w.prescale & 1 ? "1" : "0") + "\n";
        if (low && high) p += "    RCON.7 = 1 : INTCON2.2 = 0 : IPR1.0 = 1 : " + timer1Start + " : T1CON = %00000001 : PIE1.0 = 1\n    INTCON = %11100000\n";
        else if (low) p += "    RCON.7 = 1 : INTCON2.2 = 0\n    INTCON = %11100000\n";
        else p += "    INTCON = %10100000\n";
    }
    p += "    FOR N = 1 TO " + std::to_string(w.rounds) + "\n        " + (core16 && w.mainLoop18 ? w.mainLoop18 : w.mainLoop) + "\n    NEXT\n";
    p += "    INTCON = 0\n    FIN = 1\n    END\n";
    return p;
}

std::string TargetName(Target t) {
    switch (t) {
    case Target::Pages877A: return "16F877A";
    case Target::OnePage628A: return "16F628A";
    case Target::High452: return "18F452 high priority";
    case Target::Low452: return "18F452 low priority";
    default: return "18F452 low priority alone";
    }
}

const char* ReachName(Reach r) {
    switch (r) {
    case Reach::OwnLines: return "its own lines";
    case Reach::GotoSecondPart: return "GOTO to a second part";
    case Reach::ThenSecondPart: return "IF ... THEN to a second part";
    case Reach::BranchPieces: return "BRANCH to pieces";
    case Reach::BranchlPieces: return "BRANCHL to pieces";
    case Reach::MacroBody: return "a macro body";
    default: return "a macro called by a macro";
    }
}

constexpr Reach kReaches[] = {Reach::GotoSecondPart, Reach::ThenSecondPart, Reach::BranchPieces, Reach::BranchlPieces, Reach::MacroBody,
                              Reach::NestedMacroBody};

// Runs every work of the list on the target, its handlers' work reached as each of reaches says.
void RunTarget(Target t, const std::vector<const Work*>& works, const std::vector<Reach>& reaches) {
    const size_t count = works.size() * reaches.size();
    std::mutex lock;
    std::string failures;
    kxtest::RunInParallel(count, [&](size_t k) {
        const Work& w = *works[k / reaches.size()];
        const Reach reach = reaches[k % reaches.size()];
        if (!HasHardware(w, DeviceOf(t))) return;
        const std::string text = Program(w, t, reach);
        kxsim::SimOptions options;
        options.device = DeviceOf(t);
        options.xtalMHz = t == Target::OnePage628A ? 4 : 20;
        options.cycleLimit = 30'000'000;
        // The converter's two channels read 100 and 160 (V = N x 5 / 1023, clear of the half steps).
        if (w.hardware == Work::Converter) {
            options.gpsimLines = {"module library libgpsim_modules"};
            for (const auto& [channel, pin, reading] : {std::tuple{0, "porta0", 100}, std::tuple{1, "porta1", 160}}) {
                const std::string n = std::to_string(channel);
                options.gpsimLines.push_back("module load pullup S" + n);
                options.gpsimLines.push_back("S" + n + ".resistance = 100");
                options.gpsimLines.push_back("S" + n + ".voltage = " + std::to_string(reading * 5.0 / 1023.0));
                options.gpsimLines.push_back("node nA" + n);
                options.gpsimLines.push_back(std::string("attach nA") + n + " " + pin + " S" + n + ".pin");
            }
        }
        options.expect = {kxsim::Expect("FIN", 1, 1), kxsim::Expect("BADS", 2, 0)};
        std::vector<std::string> ticks;
        for (const char prefix : {'H', 'L'}) {
            if (prefix == 'H' ? !HasHigh(t) : !HasLow(t)) continue;
            options.expect.push_back(kxsim::Expect(std::string(1, prefix) + "BADS", 2, 0));
            options.reads.push_back({std::string(1, prefix) + "TICK", 2});
            ticks.push_back(std::string(1, prefix) + "TICK:2");
        }
        const auto outcome = kxsim::RunSimProgram(text, options, "ISRWORK" + std::to_string(k) + ".BAS");
        std::string problem;
        if (!outcome.Passed()) problem = outcome.Diagnosis();
        // Every handler must have run often enough to meet the main program's work.
        for (const std::string& tick : ticks)
            if (outcome.Passed() && outcome.Value(tick).value_or(0) < 20)
                problem = tick + ": the handler ran only " + std::to_string(outcome.Value(tick).value_or(0)) + " times";
        if (outcome.Passed() && outcome.buildOutput.find("WARNING") != std::string::npos) problem = "warned:\n" + outcome.buildOutput;
        if (problem.empty()) return;
        std::lock_guard<std::mutex> guard(lock);
        failures += TargetName(t) + ", " + w.name + ", reached as " + ReachName(reach) + ":\n" + problem + "\n" + text + "\n";
    });
    EXPECT_EQ(failures, "");
}

std::vector<const Work*> AllWorks() {
    std::vector<const Work*> works;
    for (const Work& w : kWorks) works.push_back(&w);
    return works;
}

// The work whose bytes only a library routine touches (multiply, divide, DEC, FLOAT), a LOOKUP
// (PCLATH, the table pointer) and a peripheral's registers (EEPROM), reached every other way.
std::vector<const Work*> ReachedWorks() {
    std::vector<const Work*> works;
    for (const Work& w : kWorks)
        for (const std::string_view name : {"divide", "DEC output", "LOOKUP", "FLOAT", "EEPROM"})
            if (name == w.name) works.push_back(&w);
    return works;
}

TEST(InterruptWorkBytes, Pages16F877A) { RunTarget(Target::Pages877A, AllWorks(), {Reach::OwnLines}); }
TEST(InterruptWorkBytes, OnePage16F628A) { RunTarget(Target::OnePage628A, AllWorks(), {Reach::OwnLines}); }
TEST(InterruptWorkBytes, HighPriority18F452) { RunTarget(Target::High452, AllWorks(), {Reach::OwnLines}); }
TEST(InterruptWorkBytes, LowPriority18F452) { RunTarget(Target::Low452, AllWorks(), {Reach::OwnLines}); }
TEST(InterruptWorkBytes, LowPriorityAlone18F452) { RunTarget(Target::LowOnly452, AllWorks(), {Reach::OwnLines}); }

// The handler's work reached through its control flow rather than standing in its own lines.
TEST(InterruptWorkReach, Pages16F877A) { RunTarget(Target::Pages877A, ReachedWorks(), {std::begin(kReaches), std::end(kReaches)}); }
TEST(InterruptWorkReach, OnePage16F628A) { RunTarget(Target::OnePage628A, ReachedWorks(), {std::begin(kReaches), std::end(kReaches)}); }
TEST(InterruptWorkReach, HighPriority18F452) { RunTarget(Target::High452, ReachedWorks(), {std::begin(kReaches), std::end(kReaches)}); }
TEST(InterruptWorkReach, LowPriority18F452) { RunTarget(Target::Low452, ReachedWorks(), {std::begin(kReaches), std::end(kReaches)}); }
TEST(InterruptWorkReach, LowPriorityAlone18F452) { RunTarget(Target::LowOnly452, ReachedWorks(), {std::begin(kReaches), std::end(kReaches)}); }

} // namespace interrupt_work_bytes_sim_test
