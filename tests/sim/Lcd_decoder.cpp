/*
 * Replays a recorded list of register writes and rebuilds what a character LCD or a graphic LCD
 * was sent. Both decoders keep the latest value of each register and act on a write that takes the
 * enable bit from 1 to 0. The character decoder turns these strobes into bytes, which go to
 * display memory or to RunInstruction; the graphic one keeps a page and a column for each half of
 * the screen. The writes must come in the order they happened, since an edge is found by comparing
 * neighbouring values.
 */
#include "Lcd_decoder.h"

namespace kxsim {

namespace {

// The module's address counter after an instruction.
void RunInstruction(Hd44780Screen& screen, int& address, uint8_t byte) {
    if (byte == 1) {
        screen.ddram.clear();
        address = 0;
    } else if (byte == 2 || byte == 3) {
        address = 0;
    } else if (byte & 0x80) {
        address = byte & 0x7F;
    }
}

bool Bit(uint32_t value, int bit) { return (value >> bit & 1) != 0; }

} // namespace

std::string Hd44780Screen::Line(int line, int columns) const {
    static constexpr int kBases[] = {0x00, 0x40, 0x14, 0x54};
    std::string text;
    for (int k = 0; k < columns; ++k) {
        const auto it = ddram.find(kBases[line] + k);
        text += it == ddram.end() ? ' ' : static_cast<char>(it->second);
    }
    return text;
}

Hd44780Screen DecodeHd44780(const std::vector<RegisterWrite>& writes, const Hd44780Wiring& wiring) {
    Hd44780Screen screen;
    std::map<std::string, uint32_t> state; // each register's value before the current write
    bool highPending = false;
    uint8_t high = 0;
    int address = 0;
    for (const RegisterWrite& w : writes) {
        // Seeding with the value before the first write lets that write itself count as a falling
        // edge.
        if (!state.contains(w.reg)) state[w.reg] = w.was;
        const uint32_t before = state[w.reg];
        state[w.reg] = w.value;
        if (w.reg != wiring.enReg || !Bit(before, wiring.enBit) || Bit(w.value, wiring.enBit)) continue;
        // A falling edge of E: the module latches RS and the data lines as they were before it.
        const uint32_t dt = w.reg == wiring.dtReg ? before : state[wiring.dtReg];
        const uint32_t rs = w.reg == wiring.rsReg ? before : state[wiring.rsReg];
        const bool data = Bit(rs, wiring.rsBit);
        if (screen.firstStrobe == 0) screen.firstStrobe = w.cycle;
        const uint8_t nibble = static_cast<uint8_t>(dt >> wiring.dtLow & 15);
        // With four data lines a lone nibble is the upper half of the byte: 2 becomes 0x20, the
        // function set tested below.
        uint8_t byte = wiring.fourBitWiring ? static_cast<uint8_t>(nibble << 4) : static_cast<uint8_t>(dt >> wiring.dtLow & 255);
        if (screen.fourBit) {
            // The high nibble comes first: 4 then 1 gives 0x41.
            if (!highPending) {
                high = nibble;
                highPending = true;
                continue;
            }
            highPending = false;
            byte = static_cast<uint8_t>(high << 4 | nibble);
        } else if (!data && (byte & 0xE0) == 0x20 && (byte & 0x10) == 0) {
            // A function set without the 8-bit flag: from now on each byte comes as two nibbles.
            screen.fourBit = true;
        }
        screen.transfers.push_back({w.cycle, data, byte});
        if (data) {
            screen.ddram[address] = byte;
            address = (address + 1) & 0x7F;
        } else {
            RunInstruction(screen, address, byte);
        }
    }
    return screen;
}

} // namespace kxsim

namespace kxsim {

std::set<std::pair<int, int>> GlcdScreen::Dots() const {
    std::set<std::pair<int, int>> set;
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 64; ++y)
            if (dots[x][y]) set.insert({x, y});
    return set;
}

GlcdScreen DecodeGlcd(const std::vector<RegisterWrite>& writes, const GlcdWiring& wiring) {
    GlcdScreen screen;
    std::map<std::string, uint32_t> state;
    int page[2] = {0, 0};
    int column[2] = {0, 0};
    for (const RegisterWrite& w : writes) {
        if (!state.contains(w.reg)) state[w.reg] = w.was;
        const uint32_t before = state[w.reg];
        state[w.reg] = w.value;
        if (w.reg != wiring.controlReg || !Bit(before, wiring.en) || Bit(w.value, wiring.en)) continue;
        const uint8_t data = static_cast<uint8_t>(state[wiring.dataReg]);
        const bool rs = Bit(before, wiring.rs), read = Bit(before, wiring.rw);
        // Both halves can be selected at once, and one strobe then acts on each.
        const bool selected[2] = {Bit(before, wiring.cs1) == wiring.csActiveHigh, Bit(before, wiring.cs2) == wiring.csActiveHigh};
        for (int k = 0; k < 2; ++k) {
            if (!selected[k]) continue;
            if (read) {
                if (!rs) continue;
                screen.reads.push_back({k * 64 + column[k], page[k]});
                column[k] = (column[k] + 1) & 63; // a data read moves the column on
                continue;
            }
            if (!rs) {
                // 0xBA selects page 2, 0x45 selects column 5.
                if ((data & 0xF8) == 0xB8) page[k] = data & 7;
                else if ((data & 0xC0) == 0x40) column[k] = data & 63;
                continue;
            }
            const int x = k * 64 + column[k];
            ++screen.dataWrites;
            // A zero byte lights no dot, so its place is recorded separately.
            if (data == 0) screen.cleared.insert({x, page[k]});
            // Page 2, bit 3 is y = 19. Dots accumulate: a later 0 bit leaves a lit dot set.
            for (int bit = 0; bit < 8; ++bit)
                if (Bit(data, bit)) screen.dots[x][page[k] * 8 + bit] = true;
            // After column 63 the count returns to 0 in the same half and page.
            column[k] = (column[k] + 1) & 63;
        }
    }
    return screen;
}

} // namespace kxsim
