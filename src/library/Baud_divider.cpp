#include "library/Baud_divider.h"

#include <cstdint>

#include "symbols/Settings.h"

namespace {

constexpr uint32_t kBrgh = 4; // TXSTA bit 2: the baud rate generator divides by 16 instead of 64

// A UART samples each bit in its middle, so over the ten bits of a frame the two ends' rates may
// differ by about 4 %; a transmitter should keep well inside that, to leave the receiver its share.
constexpr uint64_t kTolerablePerMille = 20;
// Beyond this the rate is refused: the far end's clock has its own error to add.
constexpr uint64_t kRefusedPerMille = 30;

struct Divider {
    bool brgh;
    int64_t spbrg; // may lie outside 0 to 255
    uint64_t errorPerMille;
    bool Fits() const { return spbrg >= 0 && spbrg <= 255; }
};

Divider DividerFor(uint64_t clockHz, uint32_t baud, bool brgh) {
    const uint64_t ratio = clockHz / baud;
    const int64_t spbrg = brgh ? static_cast<int64_t>((ratio + 8) >> 4) - 1 : static_cast<int64_t>((ratio + 32) >> 6) - 1;
    uint64_t errorPerMille = UINT64_MAX;
    if (spbrg >= 0) {
        const uint64_t actual = clockHz / ((brgh ? 16 : 64) * static_cast<uint64_t>(spbrg + 1));
        const uint64_t difference = actual > baud ? actual - baud : baud - actual;
        errorPerMille = difference * 1000 / baud;
    }
    return {brgh, spbrg, errorPerMille};
}

} // namespace

uint64_t CrystalHz(uint32_t xtalMHz) { return xtalMHz == 3 ? 3579545 : uint64_t{xtalMHz} * 1000000; }

bool ComputeSpbrg(uint64_t clockHz, HserialValues& h) {
    if (clockHz == 0 || h.Baud == 0) return false;
    const bool brgh = (h.Txsta & kBrgh) != 0;
    const Divider selected = DividerFor(clockHz, h.Baud, brgh);
    const Divider other = DividerFor(clockHz, h.Baud, !brgh);
    const bool selectedWellEnough = selected.Fits() && (selected.errorPerMille <= kTolerablePerMille || !other.Fits() ||
                                                        other.errorPerMille >= selected.errorPerMille);
    const Divider* chosen = selectedWellEnough ? &selected : other.Fits() ? &other : nullptr;
    // The nearest divider may still miss the rate by more than a partner's receiver tolerates
    // (38400 baud at 4 MHz comes out 7% slow): such a rate is out of reach, not a slower link.
    if (chosen == nullptr || chosen->errorPerMille > kRefusedPerMille) return false;
    h.Spbrg = static_cast<uint32_t>(chosen->spbrg);
    h.Txsta = chosen->brgh ? (h.Txsta | kBrgh) : (h.Txsta & ~kBrgh);
    return true;
}

std::string BaudOutOfReachText(std::string_view port, uint32_t baud, bool declared, int xtalMHz) {
    const std::string rate = std::to_string(baud);
    const std::string name = std::string(port) + "_BAUD";
    const std::string what = declared ? name + " " + rate : "The default baud rate of " + rate + " (no " + name + " declared)";
    return what + " is out of reach of the hardware serial port with a " + std::to_string(xtalMHz) + "MHz crystal";
}

uint32_t DelayEntryAllowance(std::string_view delayTemplate) {
    const size_t entry = delayTemplate.find("dlus@w");
    if (entry == std::string_view::npos) return 0;
    // The first literal the entry loads or adds, whichever instruction comes first.
    const size_t add = delayTemplate.find("addlw ", entry);
    const size_t load = delayTemplate.find("movlw ", entry);
    const size_t at = add < load ? add : load;
    if (at == std::string_view::npos) return 0;
    uint32_t n = 0;
    size_t i = at + 6;
    for (; i < delayTemplate.size() && delayTemplate[i] >= '0' && delayTemplate[i] <= '9'; ++i) n = n * 10 + static_cast<uint32_t>(delayTemplate[i] - '0');
    return i > at + 6 && n > 0 && n < 256 ? 256 - n : 0;
}

MillisecondLoop MillisecondLoopFor(uint32_t xtalMHz, bool watchdog, std::string_view twoCycleJump) {
    constexpr uint32_t kFixed = 13, kPass = 3, kRun = 770;
    const uint32_t clear = watchdog ? 1 : 0;
    const auto perMillisecond = static_cast<uint32_t>((CrystalHz(xtalMHz) + 2000) / 4000);
    // The first run takes what the whole runs leave, 3 to 772 cycles: at most 256 passes, and up to
    // 4 cycles of pad where the last run would need 257.
    const uint32_t rest = perMillisecond - kFixed - clear;
    const uint32_t runs = (rest - kPass) / kRun;
    const uint32_t first = rest - kRun * runs;
    const uint32_t inner = first / kPass < 256 ? first / kPass : 256;
    std::string pad = watchdog ? "\tclrwdt\n" : "";
    uint32_t left = first - kPass * inner;
    for (; left >= 2; left -= 2) pad += "\t" + std::string(twoCycleJump) + "\n";
    if (left == 1) pad += "\tnop\n";
    return {runs + 1, inner, pad};
}

std::optional<std::string> SoftwareBaudRefusal(uint32_t baud, int xtalMHz, int32_t bitDelay, uint32_t allowance) {
    if (baud == 0 || xtalMHz <= 0) return std::nullopt; // reported as rates of 0 and crystals the routines lack
    const std::string head = "SERIAL_BAUD " + std::to_string(baud) + " is too fast for RSOUT and RSIN with a " + std::to_string(xtalMHz) + "MHz crystal";
    const auto least = static_cast<int32_t>(allowance > 0 ? allowance : 1);
    if (bitDelay < least) {
        const auto overhead = static_cast<int32_t>(1000000 / baud) - bitDelay;
        return head + ": at most " + std::to_string(1000000 / static_cast<uint32_t>(least + overhead)) + " baud";
    }
    const double loopMicroseconds = 52e6 / static_cast<double>(CrystalHz(static_cast<uint32_t>(xtalMHz)));
    const double off = (bitDelay + loopMicroseconds) * baud / 1e6 - 1;
    if (off > 0.03 || off < -0.03) {
        const auto percent = static_cast<int>(off * 100 + (off > 0 ? 0.5 : -0.5));
        return head + ": its bits would be " + std::to_string(percent < 0 ? -percent : percent) + "% too " + (off > 0 ? "long" : "short");
    }
    return std::nullopt;
}
