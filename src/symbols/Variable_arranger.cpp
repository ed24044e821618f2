#include "symbols/Variable_arranger.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

// The addresses of one variable's bytes. Nearly every variable takes four bytes or fewer, and every
// arrangement places each of the program's thousands of variables: those few are kept in place,
// without a list of their own.
class AddressRun {
public:
    void clear() {
        size_ = 0;
        more_.clear();
    }
    void push_back(uint32_t address) {
        if (size_ < kInPlace) {
            inPlace_[size_++] = address;
            return;
        }
        if (size_ == kInPlace) more_.assign(inPlace_.begin(), inPlace_.end());
        more_.push_back(address);
        ++size_;
    }
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    const uint32_t* begin() const { return size_ <= kInPlace ? inPlace_.data() : more_.data(); }
    const uint32_t* end() const { return begin() + size_; }
    uint32_t front() const { return *begin(); }
    uint32_t operator[](size_t k) const { return begin()[k]; }

private:
    static constexpr size_t kInPlace = 4;
    std::array<uint32_t, kInPlace> inPlace_{};
    std::vector<uint32_t> more_; // all the addresses, once there are more than kInPlace
    size_t size_ = 0;
};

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
        PlaceProgramVariables();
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

    // One variable's rows: an array's head with its elements, a WORD, DWORD or FLOAT with its upper
    // bytes, or one byte; and the run of RAM bytes it takes.
    struct RamGroup {
        // Its rows: groupRows_[first] to groupRows_[first + count - 1], indexes into the table's rows
        // in their order. The groups are made in the table's order and a row joins the last one, so
        // the rows of all groups stand one after the other in a single list rather than in a list of
        // their own each (thousands of them, on every trial arrangement).
        size_t first = 0;
        size_t count = 0;
        uint32_t bytes = 0;
        bool unbroken = false;    // its bytes must stand at consecutive addresses
        bool oneBank = false;     // its bytes must stand in one RAM bank
        size_t order = 0;         // its place among the program's variables, as declared
        AddressRun run;           // the addresses of its bytes, once placed
    };

    // Whether the row is the next part of the variable the group holds.
    bool Continues(const RamGroup& g, const SymbolRow& row) const {
        const SymbolRow& base = t_.rows[groupRows_[g.first]];
        switch (base.Kind) {
        case KindByteArrayHead: return row.Kind == KindByteArrayElement;
        case KindWordArrayHead:
            return (row.Kind == KindWordArrayHeadHigh && g.count == 1) || row.Kind == KindWordArrayElement;
        case KindUserVariable:
        case KindUnlistedVariable:
            return (row.Kind == KindUserVariable || row.Kind == KindUnlistedVariable) && g.count < BytesFromHead(base) &&
                   NamesUpperByte(row.Name, base.Name, g.count);
        default: return false;
        }
    }

    static bool TakesAByte(uint8_t kind) { return kind != KindByteArrayHead && kind != KindWordArrayHead && kind != KindWordArrayHeadHigh; }

    // The name of upper byte n of a variable: its name with n "H" after it.
    static bool NamesUpperByte(std::string_view name, std::string_view base, size_t n) {
        return name.size() == base.size() + n && name.starts_with(base) &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(base.size()), name.end(), [](char ch) { return ch == 'H'; });
    }

    std::span<const size_t> GroupRows(const RamGroup& g) const { return std::span<const size_t>(groupRows_).subspan(g.first, g.count); }

    std::vector<RamGroup> ProgramVariableGroups() {
        std::vector<RamGroup> groups;
        groupRows_.clear();
        for (size_t k = 0; k < t_.rows.size(); ++k) {
            const SymbolRow& row = t_.rows[k];
            if (!IsProgramVariableKind(row.Kind)) continue;
            if (!groups.empty() && Continues(groups.back(), row)) ++groups.back().count;
            else groups.push_back(RamGroup{groupRows_.size(), 1, 0, false, false, groups.size(), {}});
            groupRows_.push_back(k);
        }
        for (RamGroup& g : groups) {
            const SymbolRow& base = t_.rows[groupRows_[g.first]];
            const auto rows = GroupRows(g);
            const auto taking = static_cast<uint32_t>(std::count_if(rows.begin(), rows.end(), [&](size_t k) { return TakesAByte(t_.rows[k].Kind); }));
            g.bytes = std::max(BytesFromHead(base), taking);
            // The 12-bit core's banks are not contiguous RAM: a WORD, DWORD or FLOAT whose bytes ran
            // past a bank's end would have its high bytes in the next bank, where the library routines
            // that step to the next address (FSR + 1) do not find them; its arrays are reached through
            // an address that skips the gaps. The 16-bit core reaches RAM linearly (an element is FSR0
            // = the array's address + its offset, a variable's bytes follow each other), so none of its
            // variables runs over a hole such as the context-save bytes at the top of bank 0 on the
            // parts with USB. The 14-bit core's arrays skip the gaps as the 12-bit core's do, and
            // its WORDs name each byte.
            const bool scalar = base.Kind == KindUserVariable || base.Kind == KindUnlistedVariable;
            g.unbroken = g.bytes > 1 && (d_.core == Core::Bits18 || (d_.core == Core::Bits12 && scalar));
            // An array too long for any bank is left to cross: its statement refuses it.
            g.oneBank = d_.core == Core::Bits14 && base.Kind == KindByteArrayHead && t_.OneBankArrays.contains(base.Name) &&
                        g.bytes <= LargestBank();
        }
        return groups;
    }

    // The program's variables fill the RAM the compiler's bytes, the AT variables and the reserved
    // bytes leave, each at the lowest address where all its bytes are free, in the order they are
    // declared: a program keeps its variables in that order wherever it can. Where that order leaves
    // a variable without room (a long array that did not fit below the reserved bytes went above
    // them, and what follows finds no room there), a search tries the other ways of sharing the
    // stretches of free RAM among the variables, so that whether the variables fit does not depend
    // on the order they are declared in. Only when no way fits is the RAM too small.
    void PlaceProgramVariables() {
        std::vector<RamGroup> groups = ProgramVariableGroups();
        MarkTakenBytes();
        const std::vector<bool> taken = taken_;
        if (PlaceGroups(groups, false)) return PlaceRows(groups);
        std::vector<RamGroup> largestFirst = groups;
        std::stable_sort(largestFirst.begin(), largestFirst.end(), [](const RamGroup& a, const RamGroup& b) {
            if (a.bytes != b.bytes) return a.bytes > b.bytes;
            return a.unbroken && !b.unbroken;
        });
        taken_ = taken;
        failed_.clear();
        uint32_t budget = kSearchSteps;
        if (SearchPlaces(largestFirst, 0, budget)) {
            for (RamGroup& g : largestFirst) groups[g.order].run = std::move(g.run);
        } else {
            taken_ = taken;
            PlaceGroups(groups, true);
        }
        PlaceRows(groups);
    }

    void PlaceRows(const std::vector<RamGroup>& groups) {
        for (const RamGroup& g : groups) PlaceGroupRows(g);
    }

    uint32_t LargestBank() const {
        uint32_t largest = 0;
        for (size_t n = 0; n < 4; ++n) {
            const auto& range = d_.BankRamRanges[n];
            if (range.end >= range.start && (range.start != 0 || range.end != 0)) largest = std::max(largest, range.end - range.start + 1);
        }
        return largest;
    }

    static bool SameShape(const RamGroup& a, const RamGroup& b) {
        return a.bytes == b.bytes && a.unbroken == b.unbroken && a.oneBank == b.oneBank;
    }

    // Places the groups from `level` on, largest first, each at the start of one of the stretches of
    // free RAM (or of a bank) where it fits, trying the next stretch when the groups after it find no
    // room. A stretch that a group left fills from its start, so the places tried are the few
    // stretches, not every address; groups of one shape take their places in address order, and a
    // state of the RAM that failed once is not tried again. True when every group has a place.
    bool SearchPlaces(std::vector<RamGroup>& groups, size_t level, uint32_t& budget) {
        if (level == groups.size()) return true;
        RamGroup& g = groups[level];
        if (g.bytes == 0) return SearchPlaces(groups, level + 1, budget);
        if (budget == 0) return false;
        --budget;
        uint32_t from = 0;
        if (level > 0 && SameShape(groups[level - 1], g) && !groups[level - 1].run.empty()) from = groups[level - 1].run.front() + 1;
        const size_t state = std::hash<std::vector<bool>>{}(taken_) ^ (level * 0x9E3779B97F4A7C15ull) ^ (size_t{from} << 40);
        if (failed_.contains(state)) return false;
        for (uint32_t start = from, retry = 0; start <= top_ && budget > 0; ++start) {
            if (taken_[start] || (start > 0 && !taken_[start - 1])) continue;
            if (!RunFrom(g, start, retry)) continue;
            for (const uint32_t a : g.run) taken_[a] = true;
            if (SearchPlaces(groups, level + 1, budget)) return true;
            for (const uint32_t a : g.run) taken_[a] = false;
        }
        g.run.clear();
        if (budget > 0) failed_.insert(state);
        return false;
    }

    // The bytes no program variable may take: the compiler's bytes placed before them and the AT
    // bytes; and which addresses are RAM at all.
    void MarkTakenBytes() {
        uint32_t top = d_.core == Core::Bits18 ? d_.AccessBankEnd : 0;
        const size_t banks = d_.core == Core::Bits18 ? d_.BankRamRanges.size() : 4;
        for (size_t n = 0; n < banks; ++n) top = std::max(top, d_.BankRamRanges[n].end);
        top_ = top;
        // Every address is taken but the device's RAM: the access bank and each bank's range, as
        // InDeviceRam reads them, cleared range by range rather than address by address.
        taken_.assign(top + 1, true);
        const auto freeRange = [&](uint32_t from, uint32_t to) {
            for (uint32_t a = from; a <= to && a <= top; ++a) taken_[a] = false;
        };
        if (d_.core == Core::Bits18) freeRange(d_.AccessBankStart, d_.AccessBankEnd);
        for (size_t n = 0; n < (d_.core == Core::Bits18 ? 16u : 4u); ++n) {
            const auto& range = d_.BankRamRanges[n];
            if (range.start != 0 || range.end != 0) freeRange(range.start, range.end);
        }
        for (const SymbolRow& row : placed_)
            if (row.Kind != KindRegister && row.Value <= top) taken_[row.Value] = true;
        for (const uint32_t a : fixed_)
            if (a <= top) taken_[a] = true;
    }

    bool Free(uint32_t address) const { return address <= top_ && !taken_[address]; }

    // The run of the group's bytes from the first RAM byte at or after `from`: true when every byte
    // is free (and, for an unbroken group, each follows the one before). Otherwise `retry` is the
    // first address worth trying next: any start up to the byte that was missing would need it too.
    bool RunFrom(RamGroup& g, uint32_t from, uint32_t& retry) const {
        g.run.clear();
        uint32_t next = from;
        for (uint32_t k = 0; k < g.bytes; ++k) {
            uint32_t a = next;
            SkipGapOf(d_, a);
            if (k > 0 && g.unbroken && a != next) a = next;
            // A group kept in one bank that reaches the next bank starts there at the earliest.
            if (k > 0 && g.oneBank && a != next) {
                retry = a;
                return false;
            }
            if (!Free(a)) {
                retry = a + 1;
                return false;
            }
            g.run.push_back(a);
            next = a + 1;
        }
        return true;
    }

    // Places the groups in the order given; false when one finds no room. With `overflow` such a
    // group is put past the RAM, where the placement reports it.
    bool PlaceGroups(std::vector<RamGroup>& groups, bool overflow) {
        uint32_t lowest = 0;
        uint32_t beyond = top_ + 1;
        bool all = true;
        for (RamGroup& g : groups) {
            while (lowest <= top_ && taken_[lowest]) ++lowest;
            bool found = false;
            for (uint32_t from = lowest, retry = 0; from <= top_; from = std::max(retry, from + 1)) {
                if ((found = RunFrom(g, from, retry))) break;
            }
            if (!found) {
                all = false;
                if (!overflow) return false;
                g.run.clear();
                for (uint32_t k = 0; k < g.bytes; ++k) g.run.push_back(beyond++);
                continue;
            }
            for (const uint32_t a : g.run) taken_[a] = true;
        }
        return all;
    }

    // The group's rows at the addresses of its run: an array's head names its first element (a WORD
    // array's second head row the first element's high byte), the other rows take its bytes in turn.
    void PlaceGroupRows(const RamGroup& g) {
        uint32_t first = g.run.empty() ? next_ : g.run.front();
        if (g.run.empty()) SkipGapOf(d_, first);
        size_t taken = 0;
        for (const size_t k : GroupRows(g)) {
            SymbolRow row = t_.rows[k];
            if (row.Kind == KindByteArrayHead || row.Kind == KindWordArrayHead) row.Value = first;
            else if (row.Kind == KindWordArrayHeadHigh) row.Value = g.run.size() > 1 ? g.run[1] : first + 1;
            else {
                row.Value = taken < g.run.size() ? g.run[taken] : first + static_cast<uint32_t>(taken);
                ++taken;
                ++t_.SystemVariableBytes;
            }
            WarnOfBankCrossing(row);
            if (!InDeviceRam(row.Value)) t_.TooManyVariables = true;
            placed_.push_back(std::move(row));
        }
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

    // The bytes of a variable, from its first row: an array's whole run of elements, counted at its
    // head.
    static uint32_t BytesFromHead(const SymbolRow& row) {
        switch (row.Kind) {
        case KindByteArrayHead: return row.Bit;
        case KindWordArrayHead: return 2u * row.Bit;
        case KindUserVariable:
        case KindUnlistedVariable: return row.Type == TypeWord ? 2 : row.Type == TypeDword || row.Type == TypeFloat ? 4 : 1;
        default: return 1;
        }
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
    // The addresses are those of the rows placed before the constants and aliases, the first row of
    // a name counting; they are gathered only for a program that has an alias of RAM.
    void CopyAliasesAndConstants() {
        const size_t ramRows = placed_.size();
        std::unordered_map<std::string, uint32_t> addresses;
        bool gathered = false;
        for (const SymbolRow& row : t_.rows) {
            if (!IsConstantOrAliasKind(row.Kind)) continue;
            placed_.push_back(row);
            if (row.Kind != KindAlias || row.Type == TypeLabel || row.Type == TypeConstant || row.Type == TypeFloatConstant)
                continue;
            if (!gathered) {
                for (size_t k = 0; k < ramRows; ++k) addresses.emplace(placed_[k].Name, placed_[k].Value);
                gathered = true;
            }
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
    std::vector<bool> taken_;     // by address: no RAM, or a byte already placed
    std::vector<size_t> groupRows_; // the rows of the program's variable groups, group after group
    uint32_t top_ = 0;            // the highest RAM address
    std::unordered_set<size_t> failed_; // states of the RAM from which the search found no way
    // The search gives up after this many places tried: its states are few on any real part, and a
    // program it gives up on is refused as one that does not fit.
    static constexpr uint32_t kSearchSteps = 20000;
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

// An array AT an address above 255, in bank 2 or 3, that runs past the bank's end. The 14-bit
// core reaches RAM above 255 indirectly only with IRP set, and the bank's next address is no RAM of
// it: the program chose that address and can move the array. An array the compiler places is not
// named: its elements skip the gap to the next bank, and every access sets IRP from the element's
// own address.
void WarnOfArrayOverBankEnd(Compiler& c, const SymbolRow& head) {
    const auto& d = c.device;
    if (d.core == Core::Bits18 || head.Value <= 255) return;
    const bool wordArray = head.Kind == KindFixedWordArrayHead;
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
    plan.bytes = c.symbols.SystemVariableBytes;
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
        case KindWordArrayHead: EmitEquate(c, row); break;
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
