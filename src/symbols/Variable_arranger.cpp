#include "symbols/Variable_arranger.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Compiler.h"
#include "frontend/Messages.h"
#include "symbols/Operands.h"
#include "symbols/Symbol_tables.h"

namespace {

constexpr size_t kEquatesPerVariableLine = 6;
constexpr uint32_t kSixteenBitOneBankLimit = 255;

bool IsProgramVariableKind(uint8_t kind) {
    switch (kind) {
    case KindUserVariable:
    case KindByteArrayHead:
    case KindWordArrayHead:
    case KindWordArrayHeadHigh:
    case KindByteArrayElement:
    case KindWordArrayElement:
    case KindUnlistedVariable: return true;
    default: return false;
    }
}

bool IsFixedAddressKind(uint8_t kind) {
    switch (kind) {
    case KindFixedAddress:
    case KindFixedByteArrayHead:
    case KindFixedWordArrayHead:
    case KindFixedWordArrayHeadHigh:
    case KindFixedByteArrayElement:
    case KindFixedWordArrayElement: return true;
    default: return false;
    }
}

// Array heads name the address of their first element and hold no byte of their own.
bool IsFixedArrayHeadKind(uint8_t kind) {
    return kind == KindFixedByteArrayHead || kind == KindFixedWordArrayHead || kind == KindFixedWordArrayHeadHigh;
}

bool IsConstantOrAliasKind(uint8_t kind) { return kind == KindConstant || kind == KindUnlistedConstant || kind == KindAlias; }

// Rows whose address the arrangement decides or follows: every RAM row and the aliases of RAM.
bool HasPlannedPlace(uint8_t kind) { return kind != KindRegister && kind != KindConstant && kind != KindUnlistedConstant; }

bool NameLess(const SymbolRow& a, const SymbolRow& b) {
    return std::lexicographical_compare(a.Name.begin(), a.Name.end(), b.Name.begin(), b.Name.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::string CrossingSubject(uint8_t type) {
    if (type == TypeWord) return "WORD Variable '";
    if (type == TypeDword) return "DWORD Variable '";
    return "FLOAT Variable '";
}

// A multi-byte variable whose low byte lies this close below a bank's end runs into the next bank.
bool RunsOverEnd(uint8_t type, uint32_t address, uint32_t end) {
    if (type == TypeWord) return address == end;
    return address <= end && end - address <= 2;
}

class Arranger {
public:
    Arranger(Compiler& c, bool quiet) : c_(c), d_(c.device), t_(c.symbols), next_(c.symbols.NextRamAddress), quiet_(quiet) {}

    // Places every row: placed_ then holds the rows in their new order, at their new addresses, and
    // the table's counts are those of the new arrangement. The table's rows are left as they are.
    bool Arrange() {
        const bool core16 = d_.core == Core::Bits18;
        const uint32_t start = core16 ? d_.AccessBankStart : d_.BankRamRanges[0].start;
        t_.OneBankFlag = t_.Plan.oneBank;
        next_ = start;
        CollectFixedBytes();
        t_.SystemVariableBytes = 0;
        t_.SystemVariableCount = 0;
        t_.SystemVariableOverflow = 0;
        placed_.reserve(t_.rows.size());

        CopyKind([](uint8_t k) { return k == KindRegister; }, false);
        PlaceWorkRegisters();
        for (const SymbolRow& row : t_.rows)
            if (row.Kind == KindSystemVariable) Place(row);
        const bool fits = SystemBytesFit();
        for (const SymbolRow& row : t_.rows)
            if (IsProgramVariableKind(row.Kind)) PlaceProgramVariable(row);
        for (const SymbolRow& row : t_.rows)
            if (IsFixedAddressKind(row.Kind)) CopyFixed(row);
        CopyKind([](uint8_t k) { return k == KindContextSave; }, true);
        CopyKind([](uint8_t k) { return k == KindUsbBuffer; }, true);
        CopyAliasesAndConstants();

        next_ = start;
        if (t_.OneBankFlag) {
            const uint32_t used = t_.VariableBytesUsed + t_.SystemVariableBytes;
            t_.OneBankFlag = FitsOneBank(d_, used);
        }
        return fits;
    }

    std::vector<SymbolRow>& Placed() { return placed_; }

    static bool FitsOneBank(const Device& d, uint32_t used) {
        const auto& bank0 = d.BankRamRanges[0];
        return d.core == Core::Bits18 ? used <= kSixteenBitOneBankLimit : used <= bank0.end - bank0.start + 1;
    }

private:
    template <typename KindTest>
    void CopyKind(KindTest test, bool counted) {
        for (const SymbolRow& row : t_.rows) {
            if (!test(row.Kind)) continue;
            placed_.push_back(row);
            if (counted) ++t_.SystemVariableBytes;
        }
    }

    SymbolRow& Place(SymbolRow row) {
        for (uint32_t before = ~0u; before != next_;) {
            before = next_;
            SkipFixedBytes(1);
            if (next_ != before) SkipBankGap(c_);
        }
        row.Value = next_++;
        ++t_.SystemVariableBytes;
        placed_.push_back(std::move(row));
        return placed_.back();
    }

    void PlaceWorkRegisters() {
        std::vector<SymbolRow> work;
        for (const SymbolRow& row : t_.rows)
            if (row.Kind == KindWorkRegister) work.push_back(row);
        // The library finds its work bytes by name; on the 12-bit core the first ones are the port
        // shadows that stand at fixed places.
        if (d_.core != Core::Bits12) std::stable_sort(work.begin(), work.end(), NameLess);
        for (SymbolRow& row : work) {
            SkipBankGap(c_);
            Place(std::move(row));
            ++t_.SystemVariableCount;
        }
    }

    bool SystemBytesFit() {
        const auto& bank0 = d_.BankRamRanges[0];
        const uint32_t capacity = d_.core == Core::Bits18 ? d_.AccessBankEnd - d_.AccessBankStart + 1 : bank0.end - bank0.start + 1;
        if (t_.SystemVariableBytes <= capacity) return true;
        t_.SystemVariableOverflow = t_.SystemVariableBytes;
        return false;
    }

    void PlaceProgramVariable(SymbolRow row) {
        for (uint32_t before = ~0u; before != next_ && next_ <= kAddressLimit;) {
            before = next_;
            SkipBankGap(c_);
            KeepBytesInOneBank(row);
            KeepBytesContiguous(row);
            SkipFixedBytes(BytesFromHead(row));
        }
        const uint32_t address = next_;
        row.Value = address;
        WarnOfBankCrossing(row);
        if (!InDeviceRam(address)) t_.TooManyVariables = true;
        switch (row.Kind) {
        case KindByteArrayHead: break;
        case KindWordArrayHead: ++next_; break;
        case KindWordArrayHeadHigh: next_ = FirstWordElementAddress(address); break;
        default:
            ++next_;
            ++t_.SystemVariableBytes;
            break;
        }
        placed_.push_back(std::move(row));
    }

    // The bytes that AT gave a variable or an array are theirs: no other variable is placed there.
    void CollectFixedBytes() {
        fixed_.clear();
        for (const SymbolRow& row : t_.rows)
            if (IsFixedAddressKind(row.Kind) && !IsFixedArrayHeadKind(row.Kind)) fixed_.push_back(row.Value);
        std::sort(fixed_.begin(), fixed_.end());
    }

    bool IsFixedByte(uint32_t address) const { return std::binary_search(fixed_.begin(), fixed_.end(), address); }

    // Moves the place past every AT byte that the next bytes of a variable (an array's whole run,
    // across the bank gaps its elements step over) would land on.
    void SkipFixedBytes(uint32_t bytes) {
        if (fixed_.empty()) return;
        for (bool moved = true; moved;) {
            moved = false;
            const uint32_t first = next_;
            for (uint32_t k = 0; k < bytes && !moved; ++k) {
                SkipBankGap(c_);
                if (IsFixedByte(next_)) {
                    ++next_;
                    moved = true;
                    break;
                }
                ++next_;
            }
            if (!moved) next_ = first;
            else if (next_ > kAddressLimit) return;
        }
    }

    // The 12-bit core's banks are not contiguous RAM: a WORD, DWORD or FLOAT whose bytes ran past a
    // bank's end would have its high bytes in the next bank, where the library routines that step
    // to the next address (FSR + 1) do not find them. Such a variable starts the next bank instead.
    void KeepBytesInOneBank(const SymbolRow& row) {
        if (d_.core != Core::Bits12 || (row.Kind != KindUserVariable && row.Kind != KindUnlistedVariable)) return;
        const uint32_t bytes = row.Type == TypeWord ? 2 : row.Type == TypeDword || row.Type == TypeFloat ? 4 : 1;
        for (uint32_t n = 0; n + 1 < d_.RamBankCount && n < 3; ++n) {
            const auto& bank = d_.BankRamRanges[n];
            const auto& following = d_.BankRamRanges[n + 1];
            if (next_ >= bank.start && next_ <= bank.end && next_ + bytes - 1 > bank.end) next_ = following.start;
        }
    }

    // The bytes of a variable on the 16-bit core, from its first row: an array's whole run of
    // elements, counted at its head.
    static uint32_t BytesFromHead(const SymbolRow& row) {
        switch (row.Kind) {
        case KindByteArrayHead: return row.Bit;
        case KindWordArrayHead: return 2u * row.Bit;
        case KindUserVariable:
        case KindUnlistedVariable: return row.Type == TypeWord ? 2 : row.Type == TypeDword || row.Type == TypeFloat ? 4 : 1;
        default: return 1;
        }
    }

    // The 16-bit core reaches RAM linearly: an element is FSR0 = the array's address + its offset,
    // and a multi-byte variable's bytes follow each other. Where a stretch of RAM stops short of the
    // next bank (the context-save bytes at the top of bank 0 on the parts with USB), a variable
    // that would run into the hole starts after it, so no element lands on a reserved byte. With
    // no RAM after the hole the variable does not fit.
    void KeepBytesContiguous(const SymbolRow& row) {
        if (d_.core != Core::Bits18) return;
        const uint32_t bytes = BytesFromHead(row);
        if (bytes <= 1) return;
        for (uint32_t n = 0; n < d_.RamBankCount && n < d_.BankRamRanges.size(); ++n) {
            const auto& bank = d_.BankRamRanges[n];
            if (next_ < bank.start || next_ > bank.end || next_ + bytes - 1 <= bank.end) continue;
            const bool last = n + 1 >= d_.RamBankCount || n + 1 >= d_.BankRamRanges.size();
            if (last) {
                t_.TooManyVariables = true;
                return;
            }
            const auto& following = d_.BankRamRanges[n + 1];
            if (following.start != bank.end + 1) next_ = following.start;
        }
    }

    // Element 0 of a WORD array shares the head's two bytes. When the head's high byte was pushed
    // across a bank gap, element 0 goes back to the end of the bank the head stands in.
    uint32_t FirstWordElementAddress(uint32_t highRowAddress) const {
        if (d_.core != Core::Bits18 && highRowAddress >= 2) {
            const uint32_t probe = highRowAddress - 2;
            for (uint32_t n = 0; n < 3 && d_.RamBankCount >= n + 1; ++n) {
                const auto& bank = d_.BankRamRanges[n];
                const auto& following = d_.BankRamRanges[n + 1];
                if (bank.end + 1 <= probe && following.start >= 2 && probe <= following.start - 2) return bank.end;
            }
        }
        return highRowAddress - 1;
    }

    // A program byte beyond every RAM range would silently share memory with nothing; the counts
    // that guard the RAM should prevent it, and this catches any that they miss.
    bool InDeviceRam(uint32_t address) const { return RamBankOfAddress(c_, address) != kNoRamBank; }

    void Warn(const SymbolRow& row, const std::string& boundary) {
        if (quiet_) return;
        ReportWarning(c_, 0, CrossingSubject(row.Type) + ShownName(row.Name) + "' Crossing " + boundary);
    }

    static std::string BankPair(uint32_t n) { return "Bank boundary " + std::to_string(n) + "-" + std::to_string(n + 1); }

    void WarnOfBankCrossing(const SymbolRow& row) {
        const bool word = row.Type == TypeWord && row.Kind != KindWordArrayElement;
        const bool wide = row.Type == TypeDword || row.Type == TypeFloat;
        if (!word && !wide) return;
        const uint32_t a = row.Value;
        if (d_.core != Core::Bits18) {
            for (uint32_t n = 0; n < 3; ++n)
                if (RunsOverEnd(row.Type, a, d_.BankRamRanges[n].end)) Warn(row, BankPair(n));
            return;
        }
        if (a == 0) return;
        if (RunsOverEnd(row.Type, a, d_.AccessBankEnd)) Warn(row, "ACCESS Bank boundary");
        for (uint32_t n = 0; n < 15; ++n)
            if (RunsOverEnd(row.Type, a, d_.BankRamRanges[n].end)) Warn(row, BankPair(n));
    }

    void CopyFixed(SymbolRow row) {
        if (!IsFixedArrayHeadKind(row.Kind)) ++t_.SystemVariableBytes;
        const uint32_t firstBankEnd = d_.core == Core::Bits18 ? kSixteenBitOneBankLimit : d_.BankRamRanges[0].end;
        if (row.Value > firstBankEnd) t_.OneBankFlag = false;
        placed_.push_back(std::move(row));
    }

    // Aliases keep the target's name for the code; their value follows the target to its final
    // address, so bank decisions made on an alias agree with the target's.
    void CopyAliasesAndConstants() {
        std::unordered_map<std::string, uint32_t> addresses;
        for (const SymbolRow& row : placed_) addresses.emplace(row.Name, row.Value);
        for (const SymbolRow& row : t_.rows) {
            if (!IsConstantOrAliasKind(row.Kind)) continue;
            placed_.push_back(row);
            if (row.Kind != KindAlias || row.Type == TypeLabel || row.Type == TypeConstant || row.Type == TypeFloatConstant)
                continue;
            if (const auto target = addresses.find(row.AsmName); target != addresses.end()) placed_.back().Value = target->second;
        }
    }

    Compiler& c_;
    const Device& d_;
    SymbolTable& t_;
    uint32_t& next_;
    const bool quiet_; // a trial arrangement: the real one warns
    std::vector<SymbolRow> placed_;
    std::vector<uint32_t> fixed_; // the AT bytes, sorted
    static constexpr uint32_t kAddressLimit = 0x10000;
};

} // namespace

uint32_t LowestProgramVariableAddress(const Compiler& c) {
    uint32_t lowest = 0;
    for (const SymbolRow& row : c.symbols.rows)
        if (IsProgramVariableKind(row.Kind) && row.Value != 0 && (lowest == 0 || row.Value < lowest)) lowest = row.Value;
    return lowest;
}

namespace {

void EmitEquate(Compiler& c, const SymbolRow& row) { EmitAsmLine(c, row.Name + " Equ " + std::to_string(row.Value)); }

bool IsElementKind(uint8_t kind) {
    return kind == KindByteArrayElement || kind == KindWordArrayElement || kind == KindFixedByteArrayElement ||
           kind == KindFixedWordArrayElement;
}

// An array above address 255 in bank 2 or 3 that runs past the bank's end.
void WarnOfArrayOverBankEnd(Compiler& c, const SymbolRow& head) {
    const auto& d = c.device;
    if (d.core == Core::Bits18 || head.Value <= 255) return;
    const bool wordArray = head.Kind == KindWordArrayHead || head.Kind == KindFixedWordArrayHead;
    const uint64_t bytes = wordArray ? 2ull * head.Bit : head.Bit;
    const uint64_t last = head.Value + bytes - 1;
    bool crosses = false;
    for (const size_t n : {2u, 3u}) {
        const auto& bank = d.BankRamRanges[n];
        if (head.Value >= bank.start && head.Value <= bank.end && last > bank.end) crosses = true;
    }
    if (!crosses) return;
    ReportWarning(c, 0, std::string(wordArray ? "WORD" : "BYTE") + " array ' " + ShownName(head.Name) + " ' is declared at address " +
                            std::to_string(head.Value) + ". Which is over the 255 RAM address boundary and crosses BANK3 boundary");
}

// Writes the run of element rows of one kind that starts at index i; returns the index after it.
size_t EmitElementRun(Compiler& c, const SymbolRows& rows, size_t i) {
    const uint8_t kind = rows[i].Kind;
    std::string line;
    size_t items = 0;
    for (; i < rows.size() && rows[i].Kind == kind && !rows[i].Name.empty(); ++i) {
        line += (items == 0 ? " Variable " : ",") + rows[i].Name + "=" + std::to_string(rows[i].Value);
        if (++items == kEquatesPerVariableLine) {
            EmitAsmLine(c, line);
            line.clear();
            items = 0;
        }
    }
    if (items > 0) EmitAsmLine(c, line);
    return i;
}

} // namespace

bool ArrangeVariables(Compiler& c) {
    Arranger arranger(c, false);
    const bool fits = arranger.Arrange();
    c.symbols.rows = std::move(arranger.Placed());
    return fits;
}

LayoutPlan PlanOfTable(Compiler& c) {
    // A trial arrangement, made three times a compilation: its rows are read for the plan and
    // dropped, and the counts it changed are put back, so that the table stands as it stood without
    // a copy of its thousands of rows.
    const RamCounts kept = c.symbols;
    Arranger trial(c, true);
    trial.Arrange();
    LayoutPlan plan;
    plan.oneBank = c.symbols.OneBankFlag;
    plan.addresses.reserve(trial.Placed().size());
    for (SymbolRow& row : trial.Placed())
        if (HasPlannedPlace(row.Kind)) plan.addresses.try_emplace(std::move(row.Name), row.Value);
    static_cast<RamCounts&>(c.symbols) = kept;
    return plan;
}

std::optional<std::string> FirstMovedRow(const Compiler& c, const LayoutPlan& plan) {
    const SymbolRows& rows = c.symbols.rows;
    for (const SymbolRow& row : rows) {
        if (!HasPlannedPlace(row.Kind) || rows.Find(row.Name) != &row) continue;
        const auto planned = plan.addresses.find(row.Name);
        if (planned == plan.addresses.end()) return row.Name + " has no place";
        if (planned->second != row.Value)
            return row.Name + " moves from address " + std::to_string(row.Value) + " to " + std::to_string(planned->second);
    }
    if (c.symbols.OneBankFlag != plan.oneBank) return std::string(plan.oneBank ? "the variables come to fit" : "the variables no longer fit") + " the first RAM bank";
    return std::nullopt;
}

bool LayoutIsProvisional(const Compiler& c) {
    const auto& planned = c.symbols.Plan.addresses;
    return std::any_of(c.symbols.rows.begin(), c.symbols.rows.end(), [&](const SymbolRow& row) {
        return HasPlannedPlace(row.Kind) && row.Kind != KindAlias && !planned.contains(row.Name);
    });
}

// Two variables declared AT over one byte: one memory under two names may be meant (a WORD and
// its low byte, a header over a buffer), so it compiles, with a warning that names both.
// The byte as the program names it: a variable or an element ('WV', 'AR[3]'), and for an upper byte
// its number ("byte 1 of 'WV'"), rather than the assembler's name of the byte (WVH, AR#3H).
std::string SharedAtByteName(const std::string& variable, size_t byte) {
    const std::string named = "'" + variable + "'";
    return byte == 0 ? named : "byte " + std::to_string(byte) + " of " + named;
}

void WarnOfSharedAtBytes(Compiler& c) {
    std::unordered_map<uint32_t, std::string> owner;
    std::string variable;
    size_t byte = 0;
    for (const SymbolRow& row : c.symbols.rows) {
        if (row.Kind != KindFixedAddress && row.Kind != KindFixedByteArrayElement && row.Kind != KindFixedWordArrayElement) continue;
        if (const size_t hash = row.Name.find('#'); hash != std::string::npos) {
            // An element: ARRAY#n, and ARRAY#nH for the high byte of a WORD element.
            const bool high = row.Name.back() == 'H';
            variable = ShownName(row.Name.substr(0, hash)) + "[" + row.Name.substr(hash + 1, row.Name.size() - hash - 1 - (high ? 1 : 0)) + "]";
            byte = high ? 1 : 0;
        } else if (row.Listed) {
            variable = ShownName(row.Name);
            byte = 0;
        } else {
            ++byte;
        }
        const std::string name = SharedAtByteName(variable, byte);
        const auto [it, first] = owner.emplace(row.Value, name);
        if (first) continue;
        std::string shown = name;
        shown.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(shown.front())));
        ReportWarning(c, 0, shown + " AT address " + std::to_string(row.Value) + " shares its byte with " + it->second + ": both name the same memory");
    }
}

void WriteVariableEquates(Compiler& c) {
    WarnOfSharedAtBytes(c);
    const auto& rows = c.symbols.rows;
    size_t i = 0;
    while (i < rows.size() && !rows[i].Name.empty()) {
        const SymbolRow& row = rows[i];
        if (IsElementKind(row.Kind)) {
            i = EmitElementRun(c, rows, i);
            continue;
        }
        switch (row.Kind) {
        case KindUserVariable:
        case KindWordArrayHeadHigh:
        case KindFixedAddress: EmitEquate(c, row); break;
        case KindByteArrayHead:
        case KindWordArrayHead:
        case KindFixedByteArrayHead:
        case KindFixedWordArrayHead:
            EmitEquate(c, row);
            WarnOfArrayOverBankEnd(c, row);
            break;
        case KindAlias:
            EmitAsmLine(c, "\t#Define " + row.Name + " " + row.AsmName + (row.Type == TypeBit ? "," + std::to_string(row.Bit) : ""));
            break;
        case KindConstant: EmitAsmLine(c, "\t#Define " + row.Name + " " + std::to_string(row.Value)); break;
        default: break;
        }
        ++i;
    }
}
