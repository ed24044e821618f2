// The constant loaders, the stores of W and the typed moves, run in gpsim on one part of each core
// family. Each case loads a boundary value into a source, moves it into a destination in another
// RAM bank (or in the same bank, or in RAM that every bank reaches) and checks, in the simulated
// program itself, every byte of source and destination against the value C++ computes from the
// documented semantics: integers are unsigned, cut to the destination's width; a BIT source gives
// 0 or 1; a BIT destination takes bit 0; the bytes next to the destination stay as they were.
//
// Every check XORs a byte with its expected value and ORs the difference into DIFF; after each case
// the case number is written to LASTPASS while DIFF is still 0. The last case of every program is a
// canary that must fail, which proves the checks can see a difference; so a good run ends with
// LASTPASS at the last real case and DIFF not 0, and a bad one names the first failing case.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LineFixture.h"
#include "SimHarness.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Moves.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "expr/Float_registers.h"
#include "frontend/Literals.h"
#include "frontend/Messages.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"

using namespace kxtest;

namespace {

enum class Kind { W, Bit, Byte, Word, Dword };

const char* KindName(Kind k) {
    switch (k) {
    case Kind::W: return "W";
    case Kind::Bit: return "BIT";
    case Kind::Byte: return "BYTE";
    case Kind::Word: return "WORD";
    case Kind::Dword: return "DWORD";
    }
    return "?";
}

// ---- the semantics ----------------------------------------------------------------------------------

uint32_t WidthMask(Kind k) {
    switch (k) {
    case Kind::W:
    case Kind::Byte: return 0xFF;
    case Kind::Word: return 0xFFFF;
    case Kind::Dword: return 0xFFFFFFFF;
    case Kind::Bit: return 1;
    }
    return 0;
}

// A constant loaded into a variable of the kind: cut to its width; into a BIT the low byte, any
// value above 1 counting as 1.
uint32_t Loaded(Kind k, uint32_t value) {
    if (k != Kind::Bit) return value & WidthMask(k);
    const uint32_t low = value & 0xFF;
    return low > 1 ? 1 : low;
}

// A value moved into a destination of the kind (a BIT takes bit 0).
uint32_t Moved(Kind k, uint32_t value) { return value & WidthMask(k); }

// The destination's four bytes after storing value over pattern.
uint32_t StoredOver(Kind k, uint32_t pattern, uint32_t value, uint8_t bit) {
    if (k == Kind::Bit) return (pattern & ~(1u << bit)) | ((value & 1u) << bit);
    const uint32_t mask = WidthMask(k);
    return (pattern & ~mask) | (value & mask);
}

// A pattern for the four bytes around a destination in which every byte (or the bit) that the store
// must write differs from what it must write, so a store that writes nothing is seen.
uint32_t DiscriminatingPattern(Kind k, uint32_t seed, uint32_t value, uint8_t bit) {
    if (k == Kind::Bit) return (seed & ~(1u << bit)) | ((~value & 1u) << bit);
    const uint32_t mask = WidthMask(k);
    return (seed & ~mask) | (~value & mask);
}

uint32_t Seed(uint32_t n) { return 0x5AC39669u ^ (n * 0x9E3779B1u); }

// ---- the families -------------------------------------------------------------------------------------

struct Var {
    const char* name;
    uint32_t address;
};

struct Family {
    const char* device;
    const char* config;
    int varBytes;           // 2 on the 12-bit core, which has no DWORD; else 4
    uint32_t work;          // DIFF, LASTPASS, LASTPASSH from here, in RAM that needs bank 0 or none
    std::vector<Var> vars;  // four (or two) bytes each
    std::vector<std::pair<int, int>> pairs; // (source, destination) placements, taken in turn
    bool bankSelectSwitch;  // 14-bit: the shared RAM at 0x70 needs no bank
    uint64_t budget;        // instructions per program
    uint32_t accumulator;   // TVQ_AARG to TVQ_AARGHHH from here; 0 where the core has no FLOAT
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.device; }

const Family k12F509{"12F509", "_IntRC_OSC & _WDT_OFF & _MCLRE_ON", 2, 0x07,
                     // common RAM (no bank), bank 0, bank 0, bank 1
                     {{"VU", 0x0A}, {"V0", 0x10}, {"VC", 0x14}, {"VB", 0x30}},
                     {{1, 3}, {3, 1}, {1, 2}, {0, 3}, {3, 0}, {2, 0}},
                     false, 880, 0};
const Family k16F877A{"16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", 4, 0x20,
                      // shared RAM, bank 0, bank 1, bank 1, bank 3
                      {{"VU", 0x70}, {"V0", 0x24}, {"VA", 0xA0}, {"VC", 0xA8}, {"VB", 0x190}},
                      {{2, 4}, {4, 2}, {2, 3}, {0, 4}, {4, 0}, {1, 4}, {1, 0}, {4, 1}},
                      true, 7600, 0x28};
const Family k18F452{"18F452", "OSC=HS, WDT=OFF, LVP=OFF", 4, 0x01,
                     // access RAM, bank 0 above the access RAM, bank 1, bank 1, bank 5
                     {{"VU", 0x10}, {"V0", 0x90}, {"VA", 0x100}, {"VC", 0x108}, {"VB", 0x5A0}},
                     {{2, 4}, {4, 2}, {2, 3}, {0, 4}, {4, 0}, {1, 0}, {0, 1}, {1, 4}},
                     false, 7000, 0x20};

const char* const kSuffixes[] = {"", "H", "HH", "HHH"};

// ---- the program builder ------------------------------------------------------------------------------

struct CaseMark {
    size_t line;          // first assembler line of the case
    uint64_t instructions; // instructions written before it
    std::string what;
};

class CheckedRun {
public:
    explicit CheckedRun(const Family& f) : f_(f) {
        ok_ = PrepareDevice(c_, f.device);
        if (!ok_) return;
        c_.set.WatchdogEnabled = false;
        c_.set.BankSelectSwitch = f.bankSelectSwitch ? 1 : 0;
        AddRow(c_, "DIFF", 0, f.work);
        AddRow(c_, "LASTPASS", 0, f.work + 1);
        AddRow(c_, "LASTPASSH", 0, f.work + 2);
        if (f.accumulator != 0)
            for (int k = 0; k < 4; ++k) AddRow(c_, std::string("TVQ_AARG") + kSuffixes[k], 0, f.accumulator + static_cast<uint32_t>(k));
        for (const Var& v : f.vars)
            for (int k = 0; k < f.varBytes; ++k) AddRow(c_, std::string(v.name) + kSuffixes[k], 0, v.address + static_cast<uint32_t>(k));
    }

    bool ok() const { return ok_; }
    Compiler& c() { return c_; }
    const Family& family() const { return f_; }

    // Source and destination of the n-th case that takes a placement.
    std::pair<std::string, std::string> Placement() {
        const auto& p = f_.pairs[placement_++ % f_.pairs.size()];
        return {f_.vars[static_cast<size_t>(p.first)].name, f_.vars[static_cast<size_t>(p.second)].name};
    }

    void Begin(const std::string& what) {
        cases_.push_back({c_.out.asmlist.size(), c_.out.InstructionsWritten, what});
        ResetRamBank(c_);
    }

    // Selects a bank that the next access does not need, so that a move which leaves out a bank
    // selection it needs reads or writes the wrong byte.
    void Disturb(const std::string& src, const std::string& dst) {
        const Var* chosen = nullptr;
        for (const Var& v : f_.vars) {
            if (IsUnbankedRegister(c_, RegForSelection(c_, v.name)) || Bank(v.name) == Bank(src)) continue;
            if (!chosen || Bank(v.name) != Bank(dst)) chosen = &v;
        }
        if (chosen) SelectRamBank(c_, RegForSelection(c_, chosen->name));
    }

    void Fill(const std::string& var, uint32_t value) {
        if (f_.varBytes == 4) return LoadDwordConstant(c_, SignedDecimalText(value), var);
        LoadWordConstant(c_, SignedDecimalText(value & 0xFFFF), var);
    }

    void Check(const std::string& var, uint32_t expected) {
        for (int k = 0; k < f_.varBytes; ++k) {
            EmitMovlw(c_, std::to_string((expected >> (8 * k)) & 0xFF));
            EmitXorwfW(c_, var + kSuffixes[k]);
            EmitIorwfF(c_, "DIFF");
        }
    }

    // Records the case number while no check has failed; leaves the code in bank 0.
    void End() {
        const uint32_t number = static_cast<uint32_t>(cases_.size());
        EmitMovfTest(c_, "DIFF");
        EmitMovlw(c_, std::to_string(number & 0xFF));
        EmitSkpnz(c_);
        EmitMovwf(c_, "LASTPASS");
        EmitMovlw(c_, std::to_string(number >> 8));
        EmitSkpnz(c_);
        EmitMovwf(c_, "LASTPASSH");
        ResetRamBank(c_);
    }

    // The programs, each holding as many whole cases as the device takes, with the canary and the
    // end loop; and the number of the last case of each.
    struct Program {
        std::string text;
        uint32_t lastCase;
        uint32_t firstCase;
    };
    std::vector<Program> Programs() {
        const size_t endOfCases = c_.out.asmlist.size();
        WriteCanaryAndEnd();
        const std::vector<std::string> tail(c_.out.asmlist.begin() + static_cast<std::ptrdiff_t>(endOfCases), c_.out.asmlist.end());
        std::vector<Program> programs;
        size_t first = 0;
        while (first < cases_.size()) {
            size_t last = first;
            while (last + 1 < cases_.size() && InstructionsOf(first, last + 1) <= f_.budget) ++last;
            const size_t from = cases_[first].line;
            const size_t to = last + 1 < cases_.size() ? cases_[last + 1].line : endOfCases;
            std::string text = StandaloneProgramHead(c_, f_.config);
            if (c_.device.core == Core::Bits12) text += "\tClrf FSR\n"; // the bank bits are not cleared at reset
            text += "\tClrf DIFF\n\tClrf LASTPASS\n\tClrf LASTPASSH\n";
            for (size_t k = from; k < to; ++k) text += c_.out.asmlist[k] + "\n";
            for (const auto& line : tail) text += line + "\n";
            programs.push_back({text + "\tEND\n", static_cast<uint32_t>(last + 1), static_cast<uint32_t>(first + 1)});
            first = last + 1;
        }
        return programs;
    }

    const std::string& What(uint32_t number) const { return cases_[number - 1].what; }

private:
    uint32_t Bank(const std::string& var) {
        const uint32_t mask = c_.device.core == Core::Bits12 ? 0xFFE0 : c_.device.core == Core::Bits14 ? 0xFF80 : 0xF00;
        return GetVariableAddress(c_, var) & mask;
    }

    uint64_t InstructionsOf(size_t first, size_t last) const {
        const uint64_t end = last + 1 < cases_.size() ? cases_[last + 1].instructions : c_.out.InstructionsWritten;
        return end - cases_[first].instructions;
    }

    void WriteCanaryAndEnd() {
        ResetRamBank(c_);
        const std::string first = f_.vars[0].name;
        LoadByteConstant(c_, "5", first);
        EmitMovlw(c_, "6");
        EmitXorwfW(c_, first);
        EmitIorwfF(c_, "DIFF");
        ResetRamBank(c_);
        PostLabel(c_, "FINISH");
        EmitJump(c_, "FINISH");
    }

    const Family& f_;
    Compiler c_;
    bool ok_ = false;
    size_t placement_ = 0;
    std::vector<CaseMark> cases_;
};

// ---- the cases ----------------------------------------------------------------------------------------

const uint32_t kBoundaryValues[] = {0,          1,          127,        128,        255,        256,
                                    65535,      65536,      0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

using MoveFn = std::function<void(Compiler&, const std::string&, uint8_t, const std::string&, uint8_t)>;

// The move under test for a pair of kinds; a move into W is followed by Movwf into the destination.
MoveFn MoveFor(Kind from, Kind to) {
    auto intoW = [](void (*move)(Compiler&, std::string_view)) {
        return MoveFn([move](Compiler& c, const std::string& s, uint8_t, const std::string& d, uint8_t) {
            move(c, s);
            EmitMovwf(c, d);
        });
    };
    auto plain = [](void (*move)(Compiler&, std::string_view, std::string_view)) {
        return MoveFn([move](Compiler& c, const std::string& s, uint8_t, const std::string& d, uint8_t) { move(c, s, d); });
    };
    auto fromBit = [](void (*move)(Compiler&, std::string_view, uint8_t, std::string_view)) {
        return MoveFn([move](Compiler& c, const std::string& s, uint8_t n, const std::string& d, uint8_t) { move(c, s, n, d); });
    };
    auto toBit = [](void (*move)(Compiler&, std::string_view, std::string_view, uint8_t)) {
        return MoveFn([move](Compiler& c, const std::string& s, uint8_t, const std::string& d, uint8_t m) { move(c, s, d, m); });
    };
    switch (from) {
    case Kind::Bit:
        switch (to) {
        case Kind::W:
            return [](Compiler& c, const std::string& s, uint8_t n, const std::string& d, uint8_t) {
                MoveBitToW(c, s, n);
                EmitMovwf(c, d);
            };
        case Kind::Bit: return [](Compiler& c, const std::string& s, uint8_t n, const std::string& d, uint8_t m) { MoveBitToBit(c, s, n, d, m); };
        case Kind::Byte: return fromBit(MoveBitToByte);
        case Kind::Word: return fromBit(MoveBitToWord);
        case Kind::Dword: return fromBit(MoveBitToDword);
        }
        break;
    case Kind::Byte:
        switch (to) {
        case Kind::W: return intoW(MoveByteToW);
        case Kind::Bit: return toBit(MoveByteToBit);
        case Kind::Byte: return plain(MoveByte);
        case Kind::Word: return plain(MoveByteToWord);
        case Kind::Dword: return plain(MoveByteToDword);
        }
        break;
    case Kind::Word:
        switch (to) {
        case Kind::W: return intoW(MoveWordToW);
        case Kind::Bit: return toBit(MoveWordToBit);
        case Kind::Byte: return plain(MoveWordToByte);
        case Kind::Word: return plain(MoveWord);
        case Kind::Dword: return plain(MoveWordToDword);
        }
        break;
    case Kind::Dword:
        switch (to) {
        case Kind::W: return intoW(MoveDwordToW);
        case Kind::Bit: return toBit(MoveDwordToBit);
        case Kind::Byte: return plain(MoveDwordToByte);
        case Kind::Word: return plain(MoveDwordToWord);
        case Kind::Dword: return plain(MoveDword);
        }
        break;
    case Kind::W: break;
    }
    return {};
}

void LoadConstant(Compiler& c, Kind k, const std::string& text, const std::string& var, uint8_t bit) {
    switch (k) {
    case Kind::W: break; // no variable: AddStoreWCase loads W
    case Kind::Bit: return LoadBitConstant(c, text, var, bit);
    case Kind::Byte: return LoadByteConstant(c, text, var);
    case Kind::Word: return LoadWordConstant(c, text, var);
    case Kind::Dword: return LoadDwordConstant(c, text, var);
    }
}

std::vector<Kind> VariableKinds(const Family& f) {
    if (f.varBytes == 2) return {Kind::Bit, Kind::Byte, Kind::Word};
    return {Kind::Bit, Kind::Byte, Kind::Word, Kind::Dword};
}

uint8_t SourceBit(uint32_t n) { return static_cast<uint8_t>((n * 3 + 5) % 8); }
uint8_t DestinationBit(uint32_t n) { return static_cast<uint8_t>((n * 5 + 2) % 8); }

// A constant into a variable, checked; then the variable moved into another, both checked.
void AddMoveCase(CheckedRun& run, Kind from, Kind to, uint32_t value, uint32_t n) {
    auto [src, dst] = run.Placement();
    const uint8_t srcBit = SourceBit(n), dstBit = DestinationBit(n);
    const uint32_t loaded = Loaded(from, value);
    const uint32_t moved = Moved(to, loaded);
    const uint32_t srcPattern = DiscriminatingPattern(from, Seed(n), loaded, srcBit);
    const uint32_t dstPattern = DiscriminatingPattern(to, Seed(n + 1000), moved, dstBit);
    run.Begin(std::string(KindName(from)) + " " + src + " := " + SignedDecimalText(value) + ", then moved into " + KindName(to) + " " + dst);
    Compiler& c = run.c();
    run.Fill(src, srcPattern);
    run.Fill(dst, dstPattern);
    LoadConstant(c, from, SignedDecimalText(value), src, srcBit);
    run.Check(src, StoredOver(from, srcPattern, loaded, srcBit));
    run.Disturb(src, dst);
    MoveFor(from, to)(c, src, srcBit, dst, dstBit);
    run.Check(src, StoredOver(from, srcPattern, loaded, srcBit));
    run.Check(dst, StoredOver(to, dstPattern, moved, dstBit));
    run.End();
}

// W := constant, then W stored into a variable of each kind.
void AddStoreWCase(CheckedRun& run, Kind to, uint32_t value, uint32_t n) {
    const std::string dst = run.Placement().second;
    const uint8_t dstBit = DestinationBit(n);
    const uint32_t moved = Moved(to, value & 0xFF);
    const uint32_t pattern = DiscriminatingPattern(to, Seed(n), moved, dstBit);
    run.Begin("W := " + SignedDecimalText(value) + ", stored into " + KindName(to) + " " + dst);
    Compiler& c = run.c();
    run.Fill(dst, pattern);
    LoadWConstant(c, SignedDecimalText(value));
    run.Disturb(dst, dst);
    switch (to) {
    case Kind::W:
    case Kind::Byte: StoreWToByte(c, dst); break;
    case Kind::Bit: StoreWToBit(c, dst, dstBit); break;
    case Kind::Word: StoreWToWord(c, dst); break;
    case Kind::Dword: StoreWToDword(c, dst); break;
    }
    run.Check(dst, StoredOver(to == Kind::W ? Kind::Byte : to, pattern, moved, dstBit));
    run.End();
}

struct SplitMove {
    const char* name;
    void (*move)(Compiler&, std::string_view, std::string_view);
    bool fromW;           // the low byte comes from W (a store) rather than going into it (a load)
    Kind result;          // the destination's width after the move
    uint32_t upperMask;   // the source bytes that reach the destination
};

const SplitMove kSplitMoves[] = {
    {"StoreWordFromWAndHigh", StoreWordFromWAndHigh, true, Kind::Word, 0xFF00},
    {"StoreWordFromWAndHighToDword", StoreWordFromWAndHighToDword, true, Kind::Dword, 0xFF00},
    {"StoreDwordFromWAndHigh", StoreDwordFromWAndHigh, true, Kind::Dword, 0xFFFFFF00},
    {"LoadWordToWAndHigh", LoadWordToWAndHigh, false, Kind::Word, 0xFF00},
    {"LoadDwordToWAndHigh", LoadDwordToWAndHigh, false, Kind::Dword, 0xFFFFFF00},
};

// The split forms: a store takes its low byte from W, a load leaves it in W (stored here by Movwf).
void AddSplitCase(CheckedRun& run, const SplitMove& s, uint32_t value, uint32_t n) {
    auto [src, dst] = run.Placement();
    const uint32_t srcValue = Loaded(s.result, value);
    const uint32_t low = s.fromW ? (value * 7 + 3) & 0xFF : srcValue & 0xFF;
    const uint32_t result = (srcValue & s.upperMask) | low;
    const uint32_t dstPattern = DiscriminatingPattern(s.result, Seed(n), result, 0);
    run.Begin(std::string(s.name) + " of " + src + " := " + SignedDecimalText(value) + " into " + dst);
    Compiler& c = run.c();
    run.Fill(dst, dstPattern);
    if (s.result == Kind::Word)
        LoadWordConstant(c, SignedDecimalText(srcValue), src);
    else
        LoadDwordConstant(c, SignedDecimalText(srcValue), src);
    if (s.fromW) LoadWConstant(c, std::to_string(low));
    run.Disturb(src, dst);
    s.move(c, src, dst);
    if (!s.fromW) EmitMovwf(c, dst);
    run.Check(dst, StoredOver(s.result, dstPattern, result, 0));
    run.End();
}

struct FloatLiteralCase {
    const char* text;
    int64_t truncated; // toward zero, saturated to 32 signed bits
};

const FloatLiteralCase kFloatLiterals[] = {{"3.7", 3},       {"-1.5", -1},          {"70000.0", 70000},       {"255.9", 255},
                                           {"2.5", 2},       {"-2.0", -2},          {"0.4", 0},               {"1E12", 2147483647},
                                           {"-1E12", -2147483647 - 1}, {"4294967296.5", 2147483647}};

// A floating-point literal into an integer destination: truncated toward zero, then cut.
void AddFloatLiteralCase(CheckedRun& run, Kind to, const FloatLiteralCase& f, uint32_t n) {
    const std::string dst = run.Placement().second;
    const uint8_t dstBit = DestinationBit(n);
    const uint32_t v = static_cast<uint32_t>(f.truncated);
    const uint32_t stored = to == Kind::Bit ? (f.truncated > 1 ? 1 : v & 1) : v & WidthMask(to);
    const uint32_t pattern = DiscriminatingPattern(to == Kind::W ? Kind::Byte : to, Seed(n), stored, dstBit);
    run.Begin(std::string("float literal ") + f.text + " into " + KindName(to) + " " + dst);
    Compiler& c = run.c();
    run.Fill(dst, pattern);
    run.Disturb(dst, dst);
    switch (to) {
    case Kind::W:
        LoadFloatLiteralToW(c, f.text);
        EmitMovwf(c, dst);
        break;
    case Kind::Bit: LoadFloatLiteralToBit(c, f.text, dst, dstBit); break;
    case Kind::Byte: LoadFloatLiteralToByte(c, f.text, dst); break;
    case Kind::Word: LoadFloatLiteralToWord(c, f.text, dst); break;
    case Kind::Dword: LoadFloatLiteralToDword(c, f.text, dst); break;
    }
    run.Check(dst, StoredOver(to == Kind::W ? Kind::Byte : to, pattern, stored, dstBit));
    run.End();
}

// Bit copies between two bits of one byte, and of a bit onto itself, which must keep its value.
void AddSameByteBitCases(CheckedRun& run, uint32_t n) {
    const std::string var = run.family().vars[1].name;
    for (const uint32_t value : {0u, 1u}) {
        for (const auto& [from, to] : {std::pair<uint8_t, uint8_t>{2, 6}, {6, 6}}) {
            const uint32_t pattern = (Seed(n++) & ~(1u << from)) | (value << from);
            const uint32_t expected = (pattern & ~(1u << to)) | (value << to);
            run.Begin("BIT " + var + "." + std::to_string(from) + " := " + std::to_string(value) + ", copied to bit " + std::to_string(to));
            run.Fill(var, pattern);
            run.Disturb(var, var);
            MoveBitToBit(run.c(), var, from, var, to);
            run.Check(var, expected);
            run.End();
            run.Begin("BYTE " + var + " bit 0 := " + std::to_string(value) + ", copied to bit " + std::to_string(to));
            const uint32_t bytePattern = (pattern & ~1u) | value;
            run.Fill(var, bytePattern);
            run.Disturb(var, var);
            MoveByteToBit(run.c(), var, var, to);
            run.Check(var, (bytePattern & ~(1u << to)) | (value << to));
            run.End();
        }
    }
}

// STATUS flags as sources: Z into W (Clrw would change it first), DC into a bit of another bank
// (the carried copy would use DC itself).
void AddFlagCases(CheckedRun& run, uint32_t n) {
    constexpr uint8_t kDigitCarry = 1, kZero = 2;
    for (const uint32_t value : {0u, 1u}) {
        const std::string dst = run.Placement().second;
        const uint32_t pattern = DiscriminatingPattern(Kind::Byte, Seed(n++), value, 0);
        run.Begin("Z flag " + std::to_string(value) + " into W, stored into " + dst);
        run.Fill(dst, pattern);
        run.Disturb(dst, dst);
        if (value) EmitSetz(run.c()); else EmitClrz(run.c());
        MoveBitToW(run.c(), "STATUS", kZero);
        EmitMovwf(run.c(), dst);
        run.Check(dst, StoredOver(Kind::Byte, pattern, value, 0));
        run.End();

        const uint8_t m = DestinationBit(n);
        const uint32_t bitPattern = DiscriminatingPattern(Kind::Bit, Seed(n++), value, m);
        run.Begin("DC flag " + std::to_string(value) + " copied to " + dst + "." + std::to_string(m));
        run.Fill(dst, bitPattern);
        run.Disturb(dst, dst);
        if (value) EmitSetdc(run.c()); else EmitClrdc(run.c());
        MoveBitToBit(run.c(), "STATUS", kDigitCarry, dst, m);
        run.Check(dst, StoredOver(Kind::Bit, bitPattern, value, m));
        run.End();
    }
    if (run.c().device.core != Core::Bits18) return;
    for (uint8_t bit = 0; bit < 8; ++bit) {
        const std::string dst = run.Placement().second;
        const uint32_t value = (0xA5u >> bit) & 1;
        const uint32_t pattern = DiscriminatingPattern(Kind::Byte, Seed(n++), value, 0);
        run.Begin("bit " + std::to_string(bit) + " of WREG = 165 into W, stored into " + dst);
        run.Fill(dst, pattern);
        LoadWConstant(run.c(), "165");
        MoveBitToW(run.c(), "WREG", bit);
        EmitMovwf(run.c(), dst);
        run.Check(dst, StoredOver(Kind::Byte, pattern, value, 0));
        run.End();
    }
}

// The integer that INT@3232 leaves, placed by hand where the float package leaves it (the layout
// Float_registers.h documents), stored into a destination of each kind.
void SetIntResult(Compiler& c, uint32_t value) {
    if (c.device.core == Core::Bits14) return LoadDwordConstant(c, SignedDecimalText(value), "TVQ_AARG");
    LoadByteConstant(c, std::to_string(value >> 24), "TVQ_AARG");
    LoadByteConstant(c, std::to_string((value >> 16) & 0xFF), "TVQ_AARGH");
    LoadByteConstant(c, std::to_string((value >> 8) & 0xFF), "TVQ_AARGHH");
    LoadByteConstant(c, "90", "TVQ_AARGHHH");
    LoadWConstant(c, std::to_string(value & 0xFF));
}

void AddIntResultCases(CheckedRun& run, uint32_t n) {
    if (run.family().accumulator == 0) return;
    std::vector<Kind> destinations = VariableKinds(run.family());
    destinations.insert(destinations.begin(), Kind::W);
    for (const uint32_t value : {0u, 1u, 255u, 256u, 65535u, 0x12345678u, 0x80000000u, 0xFFFFFFFFu}) {
        for (const Kind to : destinations) {
            const std::string dst = run.Placement().second;
            const uint8_t bit = DestinationBit(n);
            const Kind stored = to == Kind::W ? Kind::Byte : to;
            const uint32_t pattern = DiscriminatingPattern(stored, Seed(n++), Moved(to, value), bit);
            run.Begin("INT@3232 result " + SignedDecimalText(value) + " into " + KindName(to) + " " + dst);
            Compiler& c = run.c();
            run.Fill(dst, pattern);
            SetIntResult(c, value);
            run.Disturb(dst, dst);
            switch (to) {
            case Kind::W:
                StoreIntResultToW(c);
                EmitMovwf(c, dst);
                break;
            case Kind::Bit: StoreIntResultToBit(c, dst, bit); break;
            case Kind::Byte: StoreIntResultToByte(c, dst); break;
            case Kind::Word: StoreIntResultToWord(c, dst); break;
            case Kind::Dword: StoreIntResultToDword(c, dst); break;
            }
            run.Check(dst, StoredOver(stored, pattern, Moved(to, value), bit));
            run.End();
        }
        run.Begin("INT@3232 result " + SignedDecimalText(value) + " into the accumulator as a DWORD");
        SetIntResult(run.c(), value);
        StoreIntResultToDword(run.c(), "TVQ_AARG");
        run.Check("TVQ_AARG", value);
        run.End();
    }
}

void BuildCases(CheckedRun& run) {
    const Family& f = run.family();
    uint32_t n = 0;
    const std::vector<Kind> kinds = VariableKinds(f);
    std::vector<Kind> destinations = kinds;
    destinations.insert(destinations.begin(), Kind::W);
    for (const Kind from : kinds)
        for (const Kind to : destinations)
            for (const uint32_t value : kBoundaryValues) AddMoveCase(run, from, to, value, n++);
    for (const Kind to : destinations)
        for (const uint32_t value : kBoundaryValues) AddStoreWCase(run, to, value, n++);
    for (const uint32_t value : kBoundaryValues) {
        for (const SplitMove& s : kSplitMoves)
            if (f.varBytes == 4 || s.result == Kind::Word) AddSplitCase(run, s, value, n++);
    }
    for (const Kind to : destinations)
        for (const FloatLiteralCase& literal : kFloatLiterals) AddFloatLiteralCase(run, to, literal, n++);
    AddSameByteBitCases(run, n);
    AddFlagCases(run, n + 8);
    AddIntResultCases(run, n + 40);
}

class MovesRun : public ::testing::TestWithParam<Family> {};

TEST_P(MovesRun, EveryCaseHoldsItsValue) {
    const Family& f = GetParam();
    CheckedRun run(f);
    ASSERT_TRUE(run.ok()) << "no device file for " << f.device;
    BuildCases(run);
    for (const auto& program : run.Programs()) {
        kxsim::SimOptions options;
        options.device = f.device;
        options.end = "FINISH";
        options.cycleLimit = 200000;
        options.reads = {{"LASTPASS", 2}, {"DIFF", 1}};
        const auto outcome = kxsim::RunSimAssembler(program.text, options, std::string(f.device) + "_" + std::to_string(program.firstCase) + ".asm");
        ASSERT_TRUE(outcome.Passed() && outcome.reachedEnd) << outcome.Diagnosis();
        const uint64_t lastPass = outcome.Value("LASTPASS:2").value_or(0);
        if (lastPass != program.lastCase) {
            const uint32_t failed = static_cast<uint32_t>(std::max<uint64_t>(lastPass + 1, program.firstCase));
            ADD_FAILURE() << f.device << ": case " << failed << " failed: " << run.What(failed);
            continue;
        }
        EXPECT_NE(outcome.Value("DIFF:1").value_or(0), 0u) << f.device << ": the canary check saw no difference";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, MovesRun, ::testing::Values(k12F509, k16F877A, k18F452));

} // namespace
