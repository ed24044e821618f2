// The 14-bit library's bit-array routines run in gpsim: a@bit finds the byte and mask of a bit by
// its index (the carry is the index's ninth bit), c2@fb writes the carry into that bit and leaves the
// other bits of the byte alone, and c@bt gives the mask of a bit number even where its table stands
// across a 256-word boundary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Library14Fixture.h"
#include "SimHarness.h"

using namespace kxtest;

namespace {

kxsim::ValueExpectation Expect(const std::string& name, int bytes, int64_t value, const std::string& what) {
    kxsim::ValueExpectation e;
    e.variable = {name, bytes};
    e.value = value;
    e.written = std::to_string(value) + " (" + what + ")";
    return e;
}

struct BitCase {
    uint32_t index; // 0 to 511: bit 8 goes in the carry
    bool newValue;
};

TEST(Library14BitAccess, ArrayBitsReadAndWrittenByIndex) {
    Library14Fixture f("16F877A");
    ASSERT_TRUE(f.loaded);
    f.Declare({"PP0", "PP4"});
    f.c.need.NeedABit = true;
    f.c.need.NeedC2Fb = true;
    f.c.decl.config = {true, "\t__CONFIG _HS_OSC & _WDT_OFF & _LVP_OFF"};
    // The array: 40 bytes of bank 1 from 0xA0, filled with a pattern of its index.
    constexpr uint32_t kBase = 0xA0;
    constexpr uint32_t kBytes = 40;
    std::vector<uint8_t> array(kBytes);
    std::string code = "\tbsf STATUS,RP0\n";
    for (uint32_t k = 0; k < kBytes; ++k) {
        array[k] = static_cast<uint8_t>(k * 37 + 11);
        code += "\tmovlw " + std::to_string(array[k]) + "\n\tmovwf " + std::to_string(kBase + k) + "\n";
    }
    code += "\tbcf STATUS,RP0\n";
    const BitCase cases[] = {{0, true}, {1, false}, {7, true}, {8, false}, {13, true}, {63, false}, {200, true}, {255, false}, {259, true}, {319, false}};
    std::vector<kxsim::ValueExpectation> expectations;
    for (const BitCase& k : cases) {
        const std::string n = std::to_string(expectations.size());
        const uint32_t byte = k.index / 8;
        const uint8_t mask = static_cast<uint8_t>(1u << (k.index % 8));
        const std::string what = "bit " + std::to_string(k.index);
        const std::string andName = "RAND" + n, maskName = "RMASK" + n, fsrName = "RFSR" + n;
        f.Reserve(andName, 1);
        f.Reserve(maskName, 1);
        f.Reserve(fsrName, 1);
        code += "\tmovlw " + std::to_string(kBase) + "\n\tmovwf FSR\n";
        code += k.index & 256 ? "\tbsf STATUS,C\n" : "\tbcf STATUS,C\n";
        code += "\tmovlw " + std::to_string(k.index & 255) + "\n\tcall a@bit\n";
        code += "\tmovwf " + andName + "\n\tmovfw PP4\n\tmovwf " + maskName + "\n\tmovfw FSR\n\tmovwf " + fsrName + "\n";
        code += k.newValue ? "\tbsf STATUS,C\n" : "\tbcf STATUS,C\n";
        code += "\tcall c2@fb\n";
        expectations.push_back(Expect(andName, 1, array[byte] & mask, what + ": the byte AND the mask"));
        expectations.push_back(Expect(maskName, 1, mask, what + ": the mask"));
        expectations.push_back(Expect(fsrName, 1, kBase + byte, what + ": FSR at the byte"));
        array[byte] = static_cast<uint8_t>(k.newValue ? array[byte] | mask : array[byte] & ~mask);
    }
    // The whole array afterwards: each write changed its bit only.
    code += "\tbsf STATUS,RP0\n";
    for (uint32_t k = 0; k < kBytes; ++k) {
        const std::string name = "RARR" + std::to_string(k);
        f.Reserve(name, 1);
        code += "\tmovfw " + std::to_string(kBase + k) + "\n\tbcf STATUS,RP0\n\tmovwf " + name + "\n\tbsf STATUS,RP0\n";
        expectations.push_back(Expect(name, 1, array[k], "array byte " + std::to_string(k)));
    }
    code += "\tbcf STATUS,RP0\n";
    f.Write();
    ASSERT_EQ(f.c.msg.ErrorCount, 0u);
    EXPECT_TRUE(f.Has("c@tbl retlw 1")) << "a@bit requests c@bt";
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.end = "Finish";
    options.cycleLimit = 200000;
    options.expect = expectations;
    const auto outcome = kxsim::RunSimAssembler(f.Program(code + "Finish\tgoto Finish\n"), options);
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

// c@bt as the writer wrote it, assembled so that its table runs across the boundary at 0x100.
TEST(Library14BitAccess, BitMaskTableMayCrossA256WordBoundary) {
    Library14Fixture f("16F877A");
    ASSERT_TRUE(f.loaded);
    f.Declare({"PP4"});
    f.c.need.NeedConvBit = true;
    f.Write();
    std::vector<std::string> routine;
    for (size_t k = f.IndexOf("c@bt movlw high c@tbl"); k < f.lines.size() && f.lines[k] != "\tretlw 128"; ++k) routine.push_back(f.lines[k]);
    ASSERT_FALSE(routine.empty()) << f.Text();
    routine.push_back("\tretlw 128");
    std::string text = "\tLIST p=16F877A, r=dec\n\t#include <p16f877a.inc>\n\t__CONFIG _HS_OSC & _WDT_OFF & _LVP_OFF\n";
    std::vector<kxsim::ValueExpectation> expectations;
    for (uint32_t bit = 0; bit < 8; ++bit) text += "R" + std::to_string(bit) + " equ " + std::to_string(0x30 + bit) + "\n";
    text += "\torg 0\n";
    for (uint32_t bit = 0; bit < 12; ++bit) {
        // Bit numbers 8 to 11 count only their low three bits.
        const std::string name = "R" + std::to_string(bit % 8);
        text += "\tmovlw " + std::to_string(bit) + "\n\tmovwf " + std::to_string(f.c.symbols.NextRamAddress - 1) + "\n";
        text += "\tcall c@bt\n\tmovwf " + name + "\n";
        if (bit < 8) expectations.push_back(Expect(name, 1, 1 << bit, "mask of bit " + std::to_string(bit)));
    }
    text += "\tclrf PCLATH\nFinish\tgoto Finish\n\torg 0x100 - 12\n";
    for (const auto& line : routine) text += line + "\n";
    text += "\tEND\n";
    kxsim::SimOptions options;
    options.device = "16F877A";
    options.end = "Finish";
    options.cycleLimit = 20000;
    options.expect = expectations;
    const auto outcome = kxsim::RunSimAssembler(text, options);
    EXPECT_TRUE(outcome.Passed()) << outcome.Diagnosis();
}

} // namespace
