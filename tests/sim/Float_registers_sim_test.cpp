// The float argument registers, run in gpsim on a 14-bit and a 16-bit part: FLOAT variables copied
// into the accumulator A and the operand B and back, constants encoded into them, and integers of
// every type handed to the conversion routines as their call sites promise (Float_registers.h): the
// byte in W, the word in TVQ_AARGH:TVQ_AARG, the dword lowest byte first from TVQ_AARG.
//
// The negation and the complement of an integer delivered into A (the argument of a float
// function) go through the same conversions: the probe sees the integer the routine was handed and
// the sign of A is turned after it where the negation is taken on the FLOAT.
//
// The conversion routines belong to the float package. Here each is replaced by a probe that keeps
// the argument it received in CAPT and leaves in A a value made from it, so the test sees both what
// reached the routine and that a load of B copies the routine's result from A to B whole. The
// variables lie in every RAM bank of the part; A and B hold other patterns before each case.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CheckedSimProgram.h"
#include "emit/Instructions.h"
#include "emit/Stores.h"
#include "expr/Float_registers.h"
#include "expr/Unary_operators.h"
#include "frontend/Literals.h"

using namespace kxtest;

namespace {

struct Family {
    SimDevice sim;
    uint32_t registers; // A, then B, then CAPT, four bytes each, from here (bank 0 or access RAM)
    uint32_t work;      // PP0 to PP0HHH, the work bytes of the unary forms
    std::vector<std::pair<std::string, uint32_t>> vars;
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.sim.device; }

const Family kFamilies[] = {
    {{"16F877A", "_HS_OSC & _WDT_OFF & _LVP_OFF", 0x20, 5000, 0}, 0x24, 0x30,
     {{"VU", 0x70}, {"V0", 0x40}, {"VA", 0xA0}, {"VB", 0x110}, {"VC", 0x190}}},
    {{"18F452", "OSC=HS, WDT=OFF, LVP=OFF", 0x01, 5000, 0}, 0x04, 0x20, {{"VU", 0x10}, {"V0", 0x90}, {"VA", 0x100}, {"VB", 0x5A0}}},
};

// The probes. Each keeps its argument in CAPT, sets A to the argument as the routine found it in
// the registers (the byte or word zero-extended), then mixes A with kMix so that A no longer holds
// the argument itself. W is left changed, as a real routine may leave it.
constexpr uint8_t kMix[] = {0x5A, 0x3C, 0xC3, 0xA5};
constexpr const char* kProbes = R"(FLO@0832U
	movwf CAPT
	movwf TVQ_AARG
	clrf TVQ_AARGH
	clrf TVQ_AARGHH
	clrf TVQ_AARGHHH
	goto p@mix
FLO@1632U
	movf TVQ_AARG,W
	movwf CAPT
	movf TVQ_AARGH,W
	movwf CAPTH
	clrf TVQ_AARGHH
	clrf TVQ_AARGHHH
	goto p@mix
FLO@3232S
	movf TVQ_AARG,W
	movwf CAPT
	movf TVQ_AARGH,W
	movwf CAPTH
	movf TVQ_AARGHH,W
	movwf CAPTHH
	movf TVQ_AARGHHH,W
	movwf CAPTHHH
p@mix
	movlw 0x5A
	xorwf TVQ_AARG,F
	movlw 0x3C
	xorwf TVQ_AARGH,F
	movlw 0xC3
	xorwf TVQ_AARGHH,F
	movlw 0xA5
	xorwf TVQ_AARGHHH,F
	movlw 0xE7
	return
)";

uint32_t Mixed(uint32_t argument) {
    uint32_t v = argument;
    for (int k = 0; k < 4; ++k) v ^= uint32_t{kMix[k]} << (8 * k);
    return v;
}

const uint32_t kBoundaryValues[] = {0, 1, 127, 128, 255, 256, 65535, 65536, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

uint32_t Seed(uint32_t n) { return 0x2545F491u ^ (n * 0x9E3779B1u); }

// A FLOAT as four bytes read lowest first (exponent, sign and fraction 22-16, 15-8, 7-0): the nearest
// IEEE single (a tie to the even fraction) with its fields rearranged, the sign moved from bit 31 to
// the top of the fraction's byte.
uint32_t EncodedFloat(const std::string& text) {
    const float value = static_cast<float>(std::strtod(text.c_str(), nullptr));
    if (value == 0.0F) return 0;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t exponent = (bits >> 23) & 0xFF;
    const uint32_t fraction = bits & 0x7FFFFF;
    const uint32_t sign = bits >> 31 != 0 ? 0x80u : 0u;
    return exponent | ((sign | ((fraction >> 16) & 0x7F)) << 8) | (((fraction >> 8) & 0xFF) << 16) | ((fraction & 0xFF) << 24);
}

const char* const kConstants[] = {"0",          "1",          "127",        "128",  "255",     "256",  "65535", "65536",
                                  "2147483647", "2147483648", "4294967295", "-1.5", "0.15625", "0.1",  "-1E-30", "3.4E38"};

enum class Kind { Bit, Byte, Word, Dword };

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Bit: return "BIT";
    case Kind::Byte: return "BYTE";
    case Kind::Word: return "WORD";
    case Kind::Dword: return "DWORD";
    }
    return "?";
}

class Cases {
public:
    Cases(CheckedSimProgram& run, const Family& f) : run_(run) {
        uint32_t address = f.registers;
        for (const char* reg : {"TVQ_AARG", "TVQ_BARG", "CAPT"})
            for (int k = 0; k < 4; ++k) run.Place(BytePart(reg, k), address++, 3);
        for (int k = 0; k < 4; ++k) run.Place(BytePart("PP0", k), f.work + static_cast<uint32_t>(k), 3);
        for (const auto& [name, at] : f.vars) {
            names_.push_back(name);
            for (int k = 0; k < 4; ++k) run.Place(BytePart(name, k), at + static_cast<uint32_t>(k));
        }
        run.AddTail(kProbes);
    }

    void Fill(const std::string& var, uint32_t value) { LoadDwordConstant(run_.c(), SignedDecimalText(value), var); }

    std::string NextVar() { return names_[next_++ % names_.size()]; }

    // A and B hold patterns of their own before each case.
    void FillRegisters(uint32_t n) {
        Fill("TVQ_AARG", Seed(n + 500));
        Fill("TVQ_BARG", Seed(n + 900));
        Fill("CAPT", Seed(n + 1300));
    }

    void IntegerCase(Kind kind, bool intoB, uint32_t value, uint32_t n) {
        Compiler& c = run_.c();
        const std::string var = NextVar();
        const uint8_t bit = static_cast<uint8_t>((n * 3 + 5) % 8);
        uint32_t pattern = Seed(n);
        uint32_t argument = 0;
        int argumentBytes = 1;
        switch (kind) {
        case Kind::Bit:
            pattern = (pattern & ~(1u << bit)) | ((value & 1) << bit);
            argument = value & 1;
            break;
        case Kind::Byte: argument = value & 0xFF; pattern = (pattern & ~0xFFu) | argument; break;
        case Kind::Word: argument = value & 0xFFFF; pattern = (pattern & ~0xFFFFu) | argument; argumentBytes = 2; break;
        case Kind::Dword: argument = value; pattern = value; argumentBytes = 4; break;
        }
        run_.Begin(std::string(KindName(kind)) + " " + var + " = " + SignedDecimalText(value) + " loaded into " +
                   (intoB ? "B" : "A"));
        FillRegisters(n);
        Fill(var, pattern);
        run_.Disturb(names_, var, "TVQ_AARG");
        switch (kind) {
        case Kind::Bit: (intoB ? LoadBitToFloatOperandB : LoadBitToFloatAccumulator)(c, var, bit); break;
        case Kind::Byte: (intoB ? LoadByteToFloatOperandB : LoadByteToFloatAccumulator)(c, var); break;
        case Kind::Word: (intoB ? LoadWordToFloatOperandB : LoadWordToFloatAccumulator)(c, var); break;
        case Kind::Dword: (intoB ? LoadDwordToFloatOperandB : LoadDwordToFloatAccumulator)(c, var); break;
        }
        run_.Check("CAPT", argumentBytes, argument);
        run_.Check("TVQ_AARG", 4, Mixed(argument));
        run_.Check("TVQ_BARG", 4, intoB ? Mixed(argument) : Seed(n + 900));
        run_.Check(var, 4, pattern);
        run_.End();
    }

    // A converted integer stored back into a FLOAT variable of another bank.
    void ConvertAndStoreCase(uint32_t value, uint32_t n) {
        const std::string var = NextVar();
        const std::string dst = NextVar();
        run_.Begin("WORD " + var + " = " + SignedDecimalText(value & 0xFFFF) + " through A into FLOAT " + dst);
        FillRegisters(n);
        Fill(var, (Seed(n) & ~0xFFFFu) | (value & 0xFFFF));
        Fill(dst, Seed(n + 1));
        LoadWordToFloatAccumulator(run_.c(), var);
        run_.Disturb(names_, dst, "TVQ_AARG");
        StoreFloatAccumulator(run_.c(), dst);
        run_.Check(dst, 4, Mixed(value & 0xFFFF));
        run_.End();
    }

    void FloatMoveCases(const std::string& text, uint32_t n) {
        Compiler& c = run_.c();
        const uint32_t encoded = EncodedFloat(text);
        std::string var = NextVar();
        run_.Begin("FLOAT " + var + " = " + text + " loaded into A");
        FillRegisters(n);
        Fill(var, encoded);
        run_.Disturb(names_, var, "TVQ_AARG");
        LoadFloatAccumulator(c, var);
        run_.Check("TVQ_AARG", 4, encoded);
        run_.Check("TVQ_BARG", 4, Seed(n + 900));
        run_.End();

        var = NextVar();
        run_.Begin("FLOAT " + var + " = " + text + " loaded into B");
        FillRegisters(n);
        Fill(var, encoded);
        run_.Disturb(names_, var, "TVQ_AARG");
        LoadFloatOperandB(c, var);
        run_.Check("TVQ_BARG", 4, encoded);
        run_.Check("TVQ_AARG", 4, Seed(n + 500));
        run_.End();

        var = NextVar();
        run_.Begin("constant " + text + " into A, stored into FLOAT " + var);
        FillRegisters(n);
        Fill(var, Seed(n));
        LoadConstantToFloatAccumulator(c, text);
        run_.Check("TVQ_AARG", 4, encoded);
        run_.Disturb(names_, var, "TVQ_AARG");
        StoreFloatAccumulator(c, var);
        run_.Check(var, 4, encoded);
        run_.Check("TVQ_BARG", 4, Seed(n + 900));
        run_.End();

        run_.Begin("constant " + text + " into B");
        FillRegisters(n);
        run_.Disturb(names_, "TVQ_AARG", "TVQ_AARG");
        LoadConstantToFloatOperandB(c, text);
        run_.Check("TVQ_BARG", 4, encoded);
        run_.Check("TVQ_AARG", 4, Seed(n + 500));
        run_.End();
    }

    // -x or ~x of an integer into A: the probe captures the integer the conversion was handed (the
    // complement in x's width, or the negated DWORD), and A's sign is turned after the conversion
    // of a BIT, BYTE or WORD for the negation.
    void UnaryCase(char op, Kind kind, uint32_t value, uint32_t n) {
        Compiler& c = run_.c();
        const std::string var = NextVar();
        const uint8_t bit = static_cast<uint8_t>((n * 5 + 3) % 8);
        uint32_t pattern = Seed(n);
        uint32_t argument = 0;
        int argumentBytes = 1;
        const bool negate = op == '-';
        switch (kind) {
        case Kind::Bit:
            pattern = (pattern & ~(1u << bit)) | ((value & 1) << bit);
            argument = negate ? value & 1 : (value & 1 ? 254 : 255);
            break;
        case Kind::Byte:
            pattern = (pattern & ~0xFFu) | (value & 0xFF);
            argument = negate ? value & 0xFF : ~value & 0xFF;
            break;
        case Kind::Word:
            pattern = (pattern & ~0xFFFFu) | (value & 0xFFFF);
            argument = negate ? value & 0xFFFF : ~value & 0xFFFF;
            argumentBytes = 2;
            break;
        case Kind::Dword:
            pattern = value;
            argument = negate ? 0u - value : ~value;
            argumentBytes = 4;
            break;
        }
        run_.Begin(std::string(1, op) + KindName(kind) + " " + var + " = " + SignedDecimalText(value) + " into A");
        FillRegisters(n);
        Fill(var, pattern);
        Fill("PP0", Seed(n + 1700));
        run_.Disturb(names_, var, "TVQ_AARG");
        const UnaryOperand src{kind == Kind::Bit ? 'T' : kind == Kind::Byte ? 'B' : kind == Kind::Word ? 'W' : 'D', var, bit};
        GenerateUnaryIntoAccumulator(c, op, src);
        run_.Check("CAPT", argumentBytes, argument);
        const bool signTurned = negate && kind != Kind::Dword;
        run_.Check("TVQ_AARG", 4, Mixed(argument) ^ (signTurned ? 0x8000u : 0u));
        run_.Check(var, 4, pattern);
        run_.End();
    }

    void UnaryConstantCase(char op, const char* text, const char* encodedAs, uint32_t n) {
        run_.Begin(std::string(1, op) + text + " into A");
        FillRegisters(n);
        GenerateUnaryIntoAccumulator(run_.c(), op, {'C', text, 0});
        run_.Check("TVQ_AARG", 4, EncodedFloat(encodedAs));
        run_.End();
    }

    void Build() {
        uint32_t n = 0;
        for (const Kind kind : {Kind::Bit, Kind::Byte, Kind::Word, Kind::Dword})
            for (const bool intoB : {false, true})
                for (const uint32_t value : kBoundaryValues) IntegerCase(kind, intoB, value, n++);
        for (const uint32_t value : kBoundaryValues) ConvertAndStoreCase(value, n++);
        for (const char* text : kConstants) FloatMoveCases(text, n++);
        for (const char op : {'-', '~'})
            for (const Kind kind : {Kind::Bit, Kind::Byte, Kind::Word, Kind::Dword})
                for (const uint32_t value : kBoundaryValues) UnaryCase(op, kind, value, n++);
        // The constants: -5 and 1.5 negated; the complement of 5 and of 0 in 32 bits, unsigned.
        UnaryConstantCase('-', "5", "-5", n++);
        UnaryConstantCase('-', "-1.5", "1.5", n++);
        UnaryConstantCase('~', "5", "4294967290", n++);
        UnaryConstantCase('~', "0", "4294967295", n++);
    }

private:
    CheckedSimProgram& run_;
    std::vector<std::string> names_;
    size_t next_ = 0;
};

TEST(FloatEncodingRule, MatchesTheLayoutOnKnownValues) {
    // 1.0: exponent 127, no fraction; -1.5: sign and the fraction's top bit; 0.15625 = 1.25 * 2^-3.
    EXPECT_EQ(EncodedFloat("1"), 127u);
    EXPECT_EQ(EncodedFloat("-1.5"), 127u | (0xC0u << 8));
    EXPECT_EQ(EncodedFloat("0.15625"), 124u | (0x20u << 8));
    // 2^32 - 256: 23 ones after the leading one, all kept; 2^32 - 1 has more than fit and rounds up to
    // 2^32; 0.1 = 1.6 * 2^-4, whose fraction .1001 1001 ... rounds up in its last bit.
    EXPECT_EQ(EncodedFloat("4294967040"), (127u + 31) | (0x7Fu << 8) | (0xFFu << 16) | (0xFFu << 24));
    EXPECT_EQ(EncodedFloat("4294967295"), 127u + 32);
    EXPECT_EQ(EncodedFloat("0.1"), 123u | (0x4Cu << 8) | (0xCCu << 16) | (0xCDu << 24));
}

class FloatRegistersRun : public ::testing::TestWithParam<Family> {};

TEST_P(FloatRegistersRun, LoadsAndStoresKeepEveryByte) {
    const Family& f = GetParam();
    CheckedSimProgram run(f.sim);
    ASSERT_TRUE(run.ok()) << "no device file for " << f.sim.device;
    Cases cases(run, f);
    cases.Build();
    for (const std::string& failure : run.Run()) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Families, FloatRegistersRun, ::testing::ValuesIn(kFamilies));

} // namespace
