#include "Baseline_model.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace kxsim {

namespace {

constexpr uint8_t kIndf = 0, kPcl = 2, kStatus = 3, kFsr = 4;
constexpr uint8_t kCarry = 0x01, kDigitCarry = 0x02, kZero = 0x04, kTimeOutPowerDown = 0x18;

class Core {
public:
    Core(const BaselinePart& part, const std::vector<uint16_t>& program)
        : program_(program), mask_(part.programWords - 1), bankBits_(static_cast<uint8_t>(((part.bankCount - 1) << 5) & 0xE0)) {
        ram_.fill(0);
        ram_[kStatus] = kTimeOutPowerDown;
        // FSR's bank bits are unknown after power-on: all set, so that a program which relies on
        // them being clear reads and writes the wrong bank.
        ram_[kFsr] = 0xFF;
        pc_ = mask_; // the reset vector is the top word; the core wraps from it to address 0
    }

    // One instruction; false when the core cannot go on (stopReason says why).
    bool Step(std::string& stopReason) {
        const uint16_t op = pc_ < program_.size() ? program_[pc_] : 0xFFF;
        pc_ = (pc_ + 1) & mask_;
        cycles_ += 1;
        return Execute(op, stopReason);
    }

    uint32_t pc() const { return pc_; }
    uint64_t cycles() const { return cycles_; }

    // RAM by the address a listing gives it: bank k's bytes from k * 32; the bytes below 16 of a
    // bank above 0 are bank 0's.
    std::map<uint64_t, uint64_t> Ram() const {
        std::map<uint64_t, uint64_t> ram;
        for (uint32_t a = 0; a <= static_cast<uint32_t>(bankBits_ | 0x1F); ++a)
            if ((a & 0x1F) >= 0x10 || a < 0x10) ram[a] = ram_[a];
        return ram;
    }

private:
    uint8_t PageBits() const { return static_cast<uint8_t>((ram_[kStatus] >> 5) & 3); }

    // A register number of an instruction, in the bank FSR selects; 0 to 15 are common to all banks.
    uint32_t Direct(uint32_t f) const { return f < 0x10 ? f : ((ram_[kFsr] & bankBits_) | f); }
    uint32_t Indirect() const {
        const uint32_t a = ram_[kFsr] & (bankBits_ | 0x1F);
        return (a & 0x1F) < 0x10 ? (a & 0x0F) : a;
    }

    uint8_t Read(uint32_t f) const {
        const uint32_t a = f == kIndf ? Indirect() : Direct(f);
        if (a == kIndf) return 0;
        if (a == kPcl) return static_cast<uint8_t>(pc_ & 0xFF);
        // FSR bits above the bank bits are not built and read as 1.
        if (a == kFsr) return static_cast<uint8_t>(ram_[kFsr] | (~(bankBits_ | 0x1F) & 0xFF));
        return ram_[a];
    }

    void Write(uint32_t f, uint8_t value) {
        const uint32_t a = f == kIndf ? Indirect() : Direct(f);
        if (a == kIndf) return;
        if (a == kPcl) {
            // A computed jump: bit 8 of the counter is cleared, bits 9 and 10 come from STATUS.
            pc_ = ((static_cast<uint32_t>(PageBits()) << 9) | value) & mask_;
            cycles_ += 1;
            return;
        }
        if (a == kStatus) value = static_cast<uint8_t>((value & ~kTimeOutPowerDown) | (ram_[kStatus] & kTimeOutPowerDown));
        ram_[a] = value;
    }

    void SetFlag(uint8_t flag, bool on) { ram_[kStatus] = static_cast<uint8_t>(on ? (ram_[kStatus] | flag) : (ram_[kStatus] & ~flag)); }
    bool Flag(uint8_t flag) const { return (ram_[kStatus] & flag) != 0; }

    // The result of a file operation goes to W (d = 0) or back into the register (d = 1).
    void Store(uint16_t op, uint8_t value) {
        if (op & 0x20) Write(op & 0x1F, value);
        else w_ = value;
    }

    void Skip() {
        pc_ = (pc_ + 1) & mask_;
        cycles_ += 1;
    }

    void Jump(uint32_t target) {
        pc_ = target & mask_;
        cycles_ += 1;
    }

    bool Execute(uint16_t op, std::string& stopReason) {
        const uint8_t k = static_cast<uint8_t>(op & 0xFF);
        switch (op >> 8) {
        case 0x8: return Return(k, stopReason);
        case 0x9:
            stack_[1] = stack_[0];
            stack_[0] = pc_;
            ++depth_;
            Jump((static_cast<uint32_t>(PageBits()) << 9) | k);
            return true;
        case 0xA:
        case 0xB: Jump((static_cast<uint32_t>(PageBits()) << 9) | (op & 0x1FF)); return true;
        case 0xC: w_ = k; return true;
        case 0xD: w_ |= k; SetFlag(kZero, w_ == 0); return true;
        case 0xE: w_ &= k; SetFlag(kZero, w_ == 0); return true;
        case 0xF: w_ ^= k; SetFlag(kZero, w_ == 0); return true;
        default: break;
        }
        if (op >= 0x400) return BitOperation(op);
        if (op >= 0x040) return FileOperation(op);
        if (op >= 0x020) {
            Write(op & 0x1F, w_); // movwf
            return true;
        }
        // nop, option, sleep, clrwdt and tris: nothing the model keeps
        if (op == 0 || op == 2 || op == 3 || op == 4 || (op >= 5 && op <= 9)) return true;
        stopReason = "an instruction the 12-bit core does not have: " + std::to_string(op);
        return false;
    }

    bool Return(uint8_t k, std::string& stopReason) {
        if (depth_ == 0) {
            stopReason = "a return with no call to return to";
            return false;
        }
        --depth_;
        w_ = k;
        const uint32_t target = stack_[0];
        stack_[0] = stack_[1];
        Jump(target);
        return true;
    }

    bool BitOperation(uint16_t op) {
        const uint32_t f = op & 0x1F;
        const uint8_t bit = static_cast<uint8_t>(1u << ((op >> 5) & 7));
        const uint8_t value = Read(f);
        switch (op >> 8) {
        case 0x4: Write(f, static_cast<uint8_t>(value & ~bit)); break;
        case 0x5: Write(f, static_cast<uint8_t>(value | bit)); break;
        case 0x6: if ((value & bit) == 0) Skip(); break;
        default: if ((value & bit) != 0) Skip(); break;
        }
        return true;
    }

    bool FileOperation(uint16_t op) {
        const uint32_t f = op & 0x1F;
        const uint8_t x = Read(f);
        switch ((op >> 6) & 0x0F) {
        case 0x1: // clrw (d = 0) and clrf (d = 1)
            Store(op, 0);
            SetFlag(kZero, true);
            break;
        case 0x2: { // subwf: f - W, the carry clear on a borrow
            const uint8_t r = static_cast<uint8_t>(x - w_);
            SetFlag(kCarry, x >= w_);
            SetFlag(kDigitCarry, (x & 0x0F) >= (w_ & 0x0F));
            SetFlag(kZero, r == 0);
            Store(op, r);
            break;
        }
        case 0x3: Logic(op, static_cast<uint8_t>(x - 1)); break;  // decf
        case 0x4: Logic(op, static_cast<uint8_t>(x | w_)); break; // iorwf
        case 0x5: Logic(op, static_cast<uint8_t>(x & w_)); break; // andwf
        case 0x6: Logic(op, static_cast<uint8_t>(x ^ w_)); break; // xorwf
        case 0x7: { // addwf
            const uint32_t sum = static_cast<uint32_t>(x) + w_;
            SetFlag(kCarry, sum > 0xFF);
            SetFlag(kDigitCarry, ((x & 0x0F) + (w_ & 0x0F)) > 0x0F);
            SetFlag(kZero, (sum & 0xFF) == 0);
            Store(op, static_cast<uint8_t>(sum));
            break;
        }
        case 0x8: Logic(op, x); break;                              // movf
        case 0x9: Logic(op, static_cast<uint8_t>(~x)); break;       // comf
        case 0xA: Logic(op, static_cast<uint8_t>(x + 1)); break;    // incf
        case 0xB: // decfsz
            Store(op, static_cast<uint8_t>(x - 1));
            if (static_cast<uint8_t>(x - 1) == 0) Skip();
            break;
        case 0xC: { // rrf through the carry
            const bool out = x & 1;
            Store(op, static_cast<uint8_t>((x >> 1) | (Flag(kCarry) ? 0x80 : 0)));
            SetFlag(kCarry, out);
            break;
        }
        case 0xD: { // rlf through the carry
            const bool out = x & 0x80;
            Store(op, static_cast<uint8_t>((x << 1) | (Flag(kCarry) ? 1 : 0)));
            SetFlag(kCarry, out);
            break;
        }
        case 0xE: Store(op, static_cast<uint8_t>((x << 4) | (x >> 4))); break; // swapf
        default: // incfsz
            Store(op, static_cast<uint8_t>(x + 1));
            if (static_cast<uint8_t>(x + 1) == 0) Skip();
            break;
        }
        return true;
    }

    // The operations that set only the zero flag.
    void Logic(uint16_t op, uint8_t value) {
        SetFlag(kZero, value == 0);
        Store(op, value);
    }

    const std::vector<uint16_t>& program_;
    uint32_t mask_;
    uint8_t bankBits_;
    std::array<uint8_t, 256> ram_{};
    uint8_t w_ = 0;
    uint32_t pc_ = 0;
    std::array<uint32_t, 2> stack_{};
    int depth_ = 0; // calls not yet returned from (the hardware keeps only two of them)
    uint64_t cycles_ = 0;
};

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

std::optional<uint32_t> HexByte(const std::string& line, size_t at) {
    if (at + 2 > line.size()) return std::nullopt;
    const int high = HexDigit(line[at]), low = HexDigit(line[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<uint32_t>(high * 16 + low);
}

} // namespace

std::optional<std::vector<uint16_t>> ReadHexWords(const std::string& path, uint32_t words) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    // Unwritten words read as the all-ones of an erased part, which no program jumps into on purpose.
    std::vector<uint16_t> program(words, 0xFFF);
    uint32_t upper = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != ':') continue;
        const auto count = HexByte(line, 1), high = HexByte(line, 3), low = HexByte(line, 5), type = HexByte(line, 7);
        if (!count || !high || !low || !type) return std::nullopt;
        if (*type == 1) break;
        if (*type == 4) {
            const auto a = HexByte(line, 9), b = HexByte(line, 11);
            if (!a || !b) return std::nullopt;
            upper = (*a << 8 | *b) << 16;
            continue;
        }
        if (*type != 0) continue;
        const uint32_t base = upper | (*high << 8) | *low;
        for (uint32_t i = 0; i < *count; ++i) {
            const auto byte = HexByte(line, 9 + 2 * i);
            if (!byte) return std::nullopt;
            const uint32_t address = base + i;
            if (address / 2 >= words) continue;
            uint16_t& word = program[address / 2];
            word = address % 2 == 0 ? static_cast<uint16_t>((word & 0xF00) | *byte) : static_cast<uint16_t>((word & 0x0FF) | ((*byte & 0x0F) << 8));
        }
    }
    return program;
}

BaselineRun RunBaselineModel(const BaselinePart& part, const std::vector<uint16_t>& program, const std::vector<uint64_t>& endAddresses,
                             uint64_t cycleLimit) {
    Core core(part, program);
    BaselineRun run;
    for (;;) {
        if (std::find(endAddresses.begin(), endAddresses.end(), core.pc()) != endAddresses.end()) {
            run.hitEnd = true;
            break;
        }
        if (core.cycles() >= cycleLimit) {
            run.hitCycleLimit = true;
            break;
        }
        if (!core.Step(run.stopReason)) break;
    }
    run.cycles = core.cycles();
    run.ram = core.Ram();
    return run;
}

std::optional<BaselinePart> BaselinePartOf(const std::string& device) {
    struct Row {
        const char* device;
        BaselinePart part;
    };
    static const Row kParts[] = {{"16F57", {2048, 4, false}}, {"16F59", {2048, 8, false}}, {"12F508", {512, 1, true}},
                                 {"12F509", {1024, 2, true}}, {"16F505", {1024, 4, true}}};
    for (const Row& row : kParts)
        if (device == row.device) return row.part;
    return std::nullopt;
}

} // namespace kxsim
