// RAM placement does not depend on the order of the declarations: on parts of every core, sets of
// variables made to fill the stretches of free RAM that the compiler's bytes, the reserved bytes,
// AT variables and bank ends leave are declared in many orders. Every order of a set that fits
// must fit (and every order of a set one byte too large must be refused), and each layout is read
// back: no two variables, no AT variable, no compiler byte, no reserved byte and no register share
// a byte, the 16-bit core's variables and the 12-bit core's WORDs and DWORDs keep their bytes
// together, and the arrays run over nothing but the gaps between banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "DeclarationRun.h"
#include "LineFixture.h"
#include "Parallel.h"
#include "symbols/Operands.h"

using namespace kxtest;

namespace placement_orders_test {

// The RAM a program of declarations leaves free, as the compiler's own rows show it: every address
// of the part's banks that no compiler byte, reserved byte or AT byte takes.
std::vector<uint32_t> FreeAddresses(const Compiler& c) { return FreeRamAddresses(c); }

// One part with the lines every program of it starts with (the interrupt that reserves bytes, the
// AT variables) and the sets of variables made from its free RAM.
struct PartCase {
    std::string device;
    std::vector<std::string> fixed;
    std::vector<std::string> labels;
    // The sets, from the free addresses; each with whether it must fit.
    std::function<std::vector<std::pair<std::vector<DeclaredVar>, bool>>(const Compiler&, const std::vector<uint32_t>&)> sets;
};

void PrintTo(const PartCase& p, std::ostream* os) { *os << p.device; }

std::vector<std::string> Lines(const PartCase& p, const std::vector<DeclaredVar>& vars) {
    std::vector<std::string> lines = {"DEVICE " + p.device};
    lines.insert(lines.end(), p.fixed.begin(), p.fixed.end());
    for (const DeclaredVar& v : vars) lines.push_back(v.Declaration());
    return lines;
}

// Several orders of n declarations: every order of a few, else the order given, reversed, each
// rotation, and shuffles.
std::vector<std::vector<size_t>> Orders(size_t n) {
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::vector<size_t>> orders;
    if (n <= 4) {
        do orders.push_back(order);
        while (std::next_permutation(order.begin(), order.end()));
        return orders;
    }
    for (size_t r = 0; r < n; ++r) {
        std::vector<size_t> rotated(n);
        for (size_t k = 0; k < n; ++k) rotated[k] = order[(k + r) % n];
        orders.push_back(rotated);
        std::reverse(rotated.begin(), rotated.end());
        orders.push_back(rotated);
    }
    std::mt19937 random(20261216);
    for (int k = 0; k < 8; ++k) {
        std::vector<size_t> shuffled = order;
        for (size_t i = n - 1; i > 0; --i) std::swap(shuffled[i], shuffled[random() % (i + 1)]);
        orders.push_back(shuffled);
    }
    return orders;
}

// What is wrong with the layout of a compiled program, or nothing.
std::string LayoutFaults(const Compiler& c, const std::vector<DeclaredVar>& vars) {
    std::string faults;
    std::map<uint32_t, std::string> owner;
    // The reserved bytes are out of the banks' RAM ranges, so that nothing else is placed there.
    const auto take = [&](uint32_t address, const std::string& name, bool reserved = false) {
        if (!reserved && RamBankOfAddress(c, address) == kNoRamBank) faults += name + " at " + std::to_string(address) + ", which is no RAM\n";
        const auto [it, first] = owner.emplace(address, name);
        if (!first) faults += name + " shares address " + std::to_string(address) + " with " + it->second + "\n";
    };
    const bool core16 = c.device.core == Core::Bits18;
    for (const SymbolRow& row : c.symbols.rows) {
        switch (row.Kind) {
        case KindWorkRegister:
        case KindSystemVariable: {
            const int bank = RamBankOfAddress(c, row.Value);
            if (bank != (core16 ? kAccessBank : 0)) faults += row.Name + ", a compiler byte, outside the first bank\n";
            take(row.Value, row.Name);
            break;
        }
        case KindContextSave:
        case KindUsbBuffer: take(row.Value, row.Name, true); break;
        case KindFixedAddress:
        case KindFixedByteArrayElement:
        case KindFixedWordArrayElement: take(row.Value, row.Name); break;
        default: break;
        }
    }
    for (const DeclaredVar& v : vars) {
        const std::vector<std::string> names = v.ByteNames();
        std::vector<uint32_t> at;
        for (const std::string& name : names) {
            const SymbolRow* row = FindRow(c, name.size() == 1 ? "_" + name : name);
            if (!row) return faults + name + " has no row\n";
            at.push_back(row->Value);
            take(row->Value, name);
        }
        for (size_t k = 1; k < at.size(); ++k) {
            const bool together = core16 || (c.device.core == Core::Bits12 && v.MultiByteScalar());
            if (together && at[k] != at[k - 1] + 1) faults += names[k] + " does not follow " + names[k - 1] + "\n";
            if (at[k] <= at[k - 1]) {
                faults += names[k] + " stands below " + names[k - 1] + "\n";
                continue;
            }
            for (uint32_t a = at[k - 1] + 1; a < at[k]; ++a)
                if (RamBankOfAddress(c, a) != kNoRamBank) faults += names[k - 1] + " and " + names[k] + " run over RAM " + std::to_string(a) + "\n";
        }
    }
    return faults;
}

class PlacementOrders : public ::testing::TestWithParam<PartCase> {};

TEST_P(PlacementOrders, EveryOrderOfASetFitsOrNoneDoes) {
    const PartCase& p = GetParam();
    Compiler probe;
    RunDeclarations(probe, {Lines(p, {{"PROBE", VarShape::Byte, 0}}), p.labels});
    ASSERT_EQ(ErrorTexts(probe), std::vector<std::string>{});
    const std::vector<uint32_t> free = FreeAddresses(probe);
    const auto sets = p.sets(probe, free);
    ASSERT_FALSE(sets.empty());
    for (size_t s = 0; s < sets.size(); ++s) {
        const auto& [vars, fits] = sets[s];
        const std::vector<std::vector<size_t>> orders = Orders(vars.size());
        std::mutex lock;
        std::string faults;
        RunInParallel(orders.size(), [&](size_t k) {
            std::vector<DeclaredVar> ordered;
            std::string written;
            for (const size_t i : orders[k]) {
                ordered.push_back(vars[i]);
                written += " " + vars[i].name;
            }
            Compiler c;
            RunDeclarations(c, {Lines(p, ordered), p.labels});
            std::string errors;
            for (const std::string& line : c.msg.ErrorMemo)
                if (line.rfind("Error", 0) == 0) errors += " (" + line + ")";
            const bool fitted = errors.empty() && !c.symbols.TooManyVariables;
            std::string found;
            if (fitted != fits) found = (fits ? "refused" : "compiled") + errors + "\n";
            if (fitted) found += LayoutFaults(c, ordered);
            if (found.empty()) return;
            std::lock_guard<std::mutex> guard(lock);
            if (std::count(faults.begin(), faults.end(), '\n') < 12) faults += "set " + std::to_string(s) + " order" + written + ": " + found;
        });
        EXPECT_EQ(faults, "") << p.device;
    }
}

// ---- The sets ----

// The free addresses below and above an address: the stretches an AT byte there leaves.
std::pair<int, int> AroundAt(const std::vector<uint32_t>& free, uint32_t at) {
    const auto below = std::count_if(free.begin(), free.end(), [&](uint32_t a) { return a < at; });
    return {static_cast<int>(below), static_cast<int>(free.size()) - static_cast<int>(below)};
}

// Two stretches of `first` and `second` free bytes filled exactly: an array and three scalars in
// the first, arrays and scalars in the second; and the same with one byte more, which cannot fit.
std::vector<std::pair<std::vector<DeclaredVar>, bool>> TwoStretches(int first, int second) {
    std::vector<DeclaredVar> exact = {
        {"ONEA", VarShape::ByteArray, first - 7}, {"ONED", VarShape::Dword, 0},               {"ONEW", VarShape::Word, 0},
        {"ONEB", VarShape::Byte, 0},              {"TWOA", VarShape::ByteArray, second - 32}, {"TWOB", VarShape::ByteArray, 18},
        {"TWOW", VarShape::WordArray, 4},         {"TWOD", VarShape::Dword, 0},               {"TWOV", VarShape::Word, 0},
    };
    std::vector<DeclaredVar> over = exact;
    over.push_back({"XTRA", VarShape::Byte, 0});
    return {{exact, true}, {over, false}};
}

// The banks of a 12-bit part filled exactly: an array that runs from bank 0 into bank 1, then
// WORDs (which may not cross a bank end) and a BYTE where a bank's count is odd.
std::vector<std::pair<std::vector<DeclaredVar>, bool>> TwelveBitBanks(const Compiler& c, const std::vector<uint32_t>& free) {
    std::vector<int> perBank(c.device.RamBankCount, 0);
    for (const uint32_t a : free) ++perBank[static_cast<size_t>(RamBankOfAddress(c, a))];
    std::vector<DeclaredVar> exact = {{"LONGRUN", VarShape::ByteArray, perBank[0] + 3}};
    int n = 0;
    const auto fill = [&](int bytes) {
        for (; bytes >= 2; bytes -= 2) exact.push_back({"VW" + std::to_string(++n), VarShape::Word, 0});
        if (bytes == 1) exact.push_back({"VB" + std::to_string(++n), VarShape::Byte, 0});
    };
    fill(perBank[1] - 3);
    for (size_t bank = 2; bank < perBank.size(); ++bank) fill(perBank[bank]);
    std::vector<DeclaredVar> over = exact;
    over.push_back({"XTRA", VarShape::Byte, 0});
    return {{exact, true}, {over, false}};
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PlacementOrders,
    ::testing::Values(
        // The 16-bit core with USB: the context-save bytes at the top of bank 0 cut the RAM in two.
        PartCase{"18F2450",
                 {},
                 {},
                 [](const Compiler&, const std::vector<uint32_t>& free) {
                     auto sets = TwoStretches(AroundAt(free, 0xFA).first, AroundAt(free, 0xFA).second);
                     sets.push_back({{{"PAD", VarShape::ByteArray, 241}, {"ARR", VarShape::WordArray, 8}, {"K", VarShape::Byte, 0}, {"SUMW", VarShape::Word, 0}},
                                     true});
                     return sets;
                 }},
        // The 16-bit core with an AT byte in the middle of its RAM.
        PartCase{"18F1220",
                 {"DIM ATB AS BYTE AT $80"},
                 {},
                 [](const Compiler&, const std::vector<uint32_t>& free) { return TwoStretches(AroundAt(free, 0x80).first, AroundAt(free, 0x80).second); }},
        // The 14-bit core: an interrupt's reserved bytes at the top of bank 0 and at WSAVE's offset in
        // the other banks, and an AT byte in bank 1; four banks with an AT WORD in bank 2.
        PartCase{"16F628A",
                 {"ON_INTERRUPT GOTO ISR", "DIM ATB AS BYTE AT $C0"},
                 {"ISR"},
                 [](const Compiler&, const std::vector<uint32_t>& free) { return TwoStretches(AroundAt(free, 0xC0).first, AroundAt(free, 0xC0).second); }},
        PartCase{"16F877A",
                 {"DIM ATW AS WORD AT $140"},
                 {},
                 [](const Compiler&, const std::vector<uint32_t>& free) { return TwoStretches(AroundAt(free, 0x140).first, AroundAt(free, 0x141).second); }},
        // The 12-bit core: banks that are not contiguous RAM.
        PartCase{"16F505", {}, {}, TwelveBitBanks},
        PartCase{"12F509", {}, {}, TwelveBitBanks}));

} // namespace placement_orders_test
