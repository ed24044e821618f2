/*
 * Builds test cases as assembler through the emitters and runs them in gpsim in programs that
 * judge themselves. Each case is written between Begin and End, with its checks before End, and
 * Run follows the last case. DIFF is not cleared between cases, so after the first mismatch the
 * last-pass number stops moving, and Run works out the failing case from it.
 */
#include "CheckedSimProgram.h"

#include <algorithm>

#include "LineFixture.h"
#include "SimHarness.h"
#include "emit/Code_pages.h"
#include "emit/Instructions.h"
#include "emit/Ram_banks.h"
#include "emit/Stores.h"
#include "frontend/Scanner.h"
#include "symbols/Operands.h"
#include "symbols/Regs.h"

namespace kxtest {

std::string BytePart(const std::string& var, int k) {
    static const char* const kSuffixes[] = {"", "H", "HH", "HHH"};
    return var + kSuffixes[k];
}

CheckedSimProgram::CheckedSimProgram(const SimDevice& d) : d_(d) {
    ok_ = PrepareDevice(c_, d.device);
    if (!ok_) return;
    if (d.codePages != 0) c_.device.CodePageCount = static_cast<uint32_t>(d.codePages);
    c_.set.WatchdogEnabled = false;
    // The shared RAM of the 14-bit parts needs no bank selection.
    c_.set.BankSelectSwitch = c_.device.core == Core::Bits14 ? 1 : 0;
    Place("DIFF", d.work, 3);
    Place("LASTPASS", d.work + 1, 3);
    Place("LASTPASSH", d.work + 2, 3);
}

void CheckedSimProgram::Place(const std::string& name, uint32_t address, uint8_t kind) { AddRow(c_, name, 0, address, kind); }

uint32_t CheckedSimProgram::Bank(const std::string& name) {
    const int core = c_.device.CoreBits();
    // A bank holds 32, 128 or 256 bytes, depending on the core; on the 14-bit core address 0x1A5
    // gives 0x180.
    const uint32_t mask = core == 12 ? 0xFFE0 : core == 14 ? 0xFF80 : 0xF00;
    return GetVariableAddress(c_, name) & mask;
}

void CheckedSimProgram::Disturb(const std::vector<std::string>& candidates, const std::string& a, const std::string& b) {
    for (const std::string& name : candidates) {
        // Selecting an unbanked name would not move the bank, so such names are passed over; if no
        // name qualifies, nothing is emitted.
        if (IsUnbankedRegister(c_, RegForSelection(c_, name)) || Bank(name) == Bank(a) || Bank(name) == Bank(b)) continue;
        return SelectRamBank(c_, RegForSelection(c_, name));
    }
}

void CheckedSimProgram::Begin(const std::string& what) {
    // The mark comes before the bank reset, so whatever the reset emits belongs to this case.
    cases_.push_back({c_.out.asmlist.size(), c_.out.InstructionsWritten, what});
    ResetRamBank(c_);
}

void CheckedSimProgram::Check(const std::string& var, int bytes, uint32_t expected) {
    for (int k = 0; k < bytes; ++k) {
        EmitMovlw(c_, std::to_string((expected >> (8 * k)) & 0xFF));
        // W becomes 0 only if the byte matches. For 0x1234 over two bytes, var is held against
        // 0x34 and varH against 0x12.
        EmitXorwfW(c_, BytePart(var, k));
        EmitIorwfF(c_, "DIFF");
    }
}

void CheckedSimProgram::End() {
    const uint32_t number = static_cast<uint32_t>(cases_.size());
    EmitMovfTest(c_, "DIFF");
    // Loading and storing W leave the Z flag alone, so one test of DIFF governs both stores. Case
    // 300 stores 44 in LASTPASS and 1 in LASTPASSH.
    EmitMovlw(c_, std::to_string(number & 0xFF));
    EmitSkpnz(c_);
    EmitMovwf(c_, "LASTPASS");
    EmitMovlw(c_, std::to_string(number >> 8));
    EmitSkpnz(c_);
    EmitMovwf(c_, "LASTPASSH");
    ResetRamBank(c_);
}

std::vector<std::string> CheckedSimProgram::Run() {
    std::vector<std::string> failures;
    const size_t endOfCases = c_.out.asmlist.size();
    const uint64_t instructionsAtEnd = c_.out.InstructionsWritten;
    // The canary: DIFF := 5 XOR 6 cannot be 0.
    ResetRamBank(c_);
    EmitMovlw(c_, "5");
    EmitXorlw(c_, "6");
    EmitIorwfF(c_, "DIFF");
    ResetRamBank(c_);
    PostLabel(c_, "FINISH");
    EmitJump(c_, "FINISH");
    const std::vector<std::string> tail(c_.out.asmlist.begin() + static_cast<std::ptrdiff_t>(endOfCases), c_.out.asmlist.end());
    auto instructionsAt = [&](size_t k) { return k < cases_.size() ? cases_[k].instructions : instructionsAtEnd; };
    // For the index past the last case this gives the end of the cases, so the canary is added
    // only through tail.
    auto lineAt = [&](size_t k) { return k < cases_.size() ? cases_[k].line : endOfCases; };
    size_t first = 0;
    while (first < cases_.size()) {
        // A program takes at least one case, even one over the budget, so the outer loop always
        // advances.
        size_t next = first + 1;
        while (next < cases_.size() && instructionsAt(next + 1) - instructionsAt(first) <= d_.budget) ++next;
        std::string text = StandaloneProgramHead(c_, d_.config);
        if (c_.device.core == Core::Bits12) text += "\tClrf FSR\n"; // the bank bits are not cleared at reset
        text += "\tClrf DIFF\n\tClrf LASTPASS\n\tClrf LASTPASSH\n";
        for (size_t k = lineAt(first); k < lineAt(next); ++k) text += c_.out.asmlist[k] + "\n";
        for (const auto& line : tail) text += line + "\n";
        text += tail_ + "\tEND\n";
        kxsim::SimOptions options;
        options.device = d_.device;
        options.end = "FINISH";
        options.cycleLimit = 2000000;
        options.reads = {{"LASTPASS", 2}, {"DIFF", 1}};
        const std::string name = d_.device + "_" + std::to_string(first + 1) + ".asm";
        const kxsim::SimOutcome outcome = kxsim::RunSimAssembler(text, options, name);
        if (!outcome.Passed() || !outcome.reachedEnd) {
            failures.push_back(name + ": " + outcome.Diagnosis());
        } else if (const uint64_t lastPass = outcome.Value("LASTPASS:2").value_or(0); lastPass != next) {
            // Case numbers start at 1 and indexes at 0, so the last number passed is the failing
            // case's index. In a program of cases 41 to 60, a last pass of 45 names case 46; 0
            // means the first case failed, and max turns it into index 40, case 41.
            const size_t failed = std::max<uint64_t>(lastPass, first);
            failures.push_back(d_.device + ": case " + std::to_string(failed + 1) + " failed: " + cases_[failed].what);
        } else if (outcome.Value("DIFF:1").value_or(0) == 0) {
            failures.push_back(d_.device + ": the canary check saw no difference");
        }
        first = next;
    }
    return failures;
}

} // namespace kxtest
