// The RAM refusal names the bytes the program needs, one more for each byte declared more, with an
// interrupt handler's work bytes as without; it leaves the errors of the program's lines standing
// before it; and a variable AT a byte the handler's context save holds is refused as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace ram_refusal_messages {

const std::string kNotEnoughRam = "Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device.";

std::string At(int line, const std::string& text) { return "Error at Line [" + std::to_string(line) + "]\tIn file [PROG.BAS]\t\t*** " + text + "! ***"; }

CompileOutcome Compile(const std::string& source) {
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    return CompileText(dir, source, options);
}

// A 16F84A program whose handler and main code keep DWORD work bytes; PADX's size is the knob.
std::string PaddedProgram(int pad, bool handler) {
    std::string text = "DEVICE 16F84A\nXTAL 4\n";
    if (handler) text += "ON_INTERRUPT GOTO ISR\n";
    text += "DIM PADX[" + std::to_string(pad) + "] AS BYTE\n"
            "DIM HK AS DWORD, HD AS DWORD, HERR AS BYTE\n"
            "DIM DQA AS DWORD, DQB AS DWORD, DN AS DWORD, NEND AS WORD, ERRS AS WORD, FIN AS BYTE\n"
            "    GOTO MAIN\n"
            "ISR:\n"
            "    INTCON.2 = 0\n"
            "    HK = HK + 1\n"
            "    HD = HK * 100003\n"
            "    HD = HD / 100003\n"
            "    IF HD <> HK THEN INC HERR\n";
    if (handler) text += "    CONTEXT RESTORE\n";
    else text += "    RETURN\n";
    text += "MAIN:\n"
            "    FOR DN = 1 TO 300\n"
            "        DQA = DN * 70001\n"
            "        DQB = DQA / 70001\n"
            "        IF DQB <> DN THEN INC ERRS\n"
            "    NEXT\n"
            "    NEND = DN\n"
            "    FIN = 1\n"
            "    END\n";
    return text;
}

// The bytes a program that fits uses, from the result file's "N Variables used" line.
int BytesUsed(const CompileOutcome& out) {
    for (const std::string& line : out.result) {
        const size_t at = line.find(" Variables used in the");
        if (at != std::string::npos) return std::stoi(line.substr(0, at));
    }
    return -1;
}

TEST(RamRefusalMessages, TheBytesNeededGrowOneForOneWithAndWithoutAHandler) {
    for (const bool handler : {true, false}) {
        // The largest PADX that fits, and what it uses: the part's 68 bytes exactly.
        int fitting = 0;
        while (fitting < 68 && !Compile(PaddedProgram(fitting + 1, handler)).HasResultLine(kNotEnoughRam)) ++fitting;
        ASSERT_GT(fitting, 0) << handler;
        TempDir dir;
        const CompileOutcome fits = CompileText(dir, PaddedProgram(fitting, handler));
        EXPECT_TRUE(fits.succeeded) << fits.ResultText();
        EXPECT_EQ(BytesUsed(fits), 68) << handler << "\n" << fits.ResultText();
        for (int more = 1; more <= 8; ++more) {
            const CompileOutcome out = Compile(PaddedProgram(fitting + more, handler));
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", kNotEnoughRam,
                                                            "\t'" + std::to_string(68 + more) + " bytes of RAM needed. The 16F84A has 68.'"}))
                << "handler " << handler << " PADX[" << fitting + more << "]\n" << out.ResultText();
        }
    }
}

// A line error and too little RAM: both, the line error first; the uses of a variable the full RAM
// refused add nothing.
TEST(RamRefusalMessages, TheLineErrorsStandBeforeTheRamRefusal) {
    const CompileOutcome out = Compile("DEVICE 12F508\nDIM BUF[30] AS BYTE\nDIM CODE AS BYTE\nDIM LATE AS BYTE\nLATE = 1\nBUF[0] = LATE\nZ = 3\n");
    ASSERT_EQ(out.result.size(), 5u) << out.ResultText();
    EXPECT_EQ(out.result[0], "ERROR");
    EXPECT_EQ(out.result[1], At(3, "'CODE' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"));
    EXPECT_EQ(out.result[2], At(7, "Variable ' Z ' not defined"));
    EXPECT_EQ(out.result[3], kNotEnoughRam);
    EXPECT_TRUE(out.result[4].starts_with("\t'")) << out.result[4];
}

// A statement that uses a variable the full RAM refused is compiled on with it: its own mistake is
// reported at its line, before the refusal of the whole, on every core.
TEST(RamRefusalMessages, AStatementOnARefusedVariableReportsItsOwnMistake) {
    struct Mistake {
        std::string statement;
        std::string message;
    };
    const Mistake mistakes[] = {
        {"FOR LASTV = 0 TO : NEXT", "Variable or Value is Missing"},
        {"FOR LASTV = 1 TO 10 STEP 0 : INC LASTV : NEXT", "STEP 0 never reaches the limit: the FOR-NEXT loop would not end"},
        {"IF LASTV = THEN LASTV = 2", "Incorrect use of command THEN"},
        {"WHILE LASTV > : INC LASTV : WEND", "Value Expected"},
        {"LASTV = LASTV +", "Value Expected"},
        {"LASTV = NOPE", "Variable ' NOPE ' not defined"},
        {"INC LASTV 1", "Unrecognised character ' 1 '"},
    };
    // The arrays that take more than the part's RAM.
    const std::pair<std::string, std::string> parts[] = {
        {"12F508", "BUF[30] AS BYTE"},
        {"16F877A", "BUF[200] AS BYTE, BUF2[200] AS BYTE"},
        {"18F452", "BUF[250] AS BYTE, BUF2[250] AS BYTE, BUF3[250] AS BYTE, BUF4[250] AS BYTE, BUF5[250] AS BYTE, BUF6[250] AS BYTE, "
                   "BUF7[250] AS BYTE"},
    };
    for (const auto& [device, arrays] : parts) {
        for (const Mistake& k : mistakes) {
            const std::string source = "DEVICE " + device + "\nDIM " + arrays + "\nDIM LASTV AS BYTE\nLASTV = 1\n" + k.statement +
                                       "\nBUF[0] = LASTV\nEND\n";
            const CompileOutcome out = Compile(source);
            ASSERT_EQ(out.result.size(), 4u) << source << "\n" << out.ResultText();
            EXPECT_EQ(out.result[1], At(5, k.message)) << source << "\n" << out.ResultText();
            EXPECT_EQ(out.result[2], kNotEnoughRam) << source;
        }
    }
}

// With a hardware interrupt handler, the bytes its context save holds, and on the 14-bit core W's
// byte in every bank, are no place for an AT variable: the refusal says whose they are.
TEST(RamRefusalMessages, AnAtVariableOnTheContextSaveIsNamedAsSuch) {
    struct AtCase {
        std::string device;
        std::string address;
        std::string save;
    };
    const AtCase cases[] = {
        {"16F877A", "$7F", "WSAVE"}, {"16F877A", "$7E", "SSAVE"}, {"16F877A", "$FF", "WSAVE"},
        {"16F628A", "$7F", "WSAVE"}, {"16F84A", "$4F", "WSAVE"},
    };
    for (const AtCase& k : cases) {
        const std::string body = "DIM X AS BYTE AT " + k.address + "\n    GOTO MAIN\nISR:\n    INTCON.2 = 0\n    CONTEXT RESTORE\nMAIN:\n    X = 5\n    END\n";
        const CompileOutcome out = Compile("DEVICE " + k.device + "\nON_INTERRUPT GOTO ISR\n" + body);
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(3, "'X' AT " + k.address + " does not fit the RAM: address " + k.address +
                                                                           " is general-purpose RAM that the interrupt handler's context save holds (" +
                                                                           k.save + "). Choose another address")}))
            << k.device << " " << k.address << "\n" << out.ResultText();
    }
    // An address past the part's banks is no memory, handler or not: W's offset in a bank the part
    // does not have is no byte the save keeps.
    const AtCase missing[] = {{"16F877A", "$27F", ""}, {"16F877A", "$5FF", ""}, {"16F877A", "$FFFF", ""}, {"16F628A", "$27F", ""}};
    for (const AtCase& k : missing) {
        for (const bool handler : {true, false}) {
            const std::string body = "DIM X AS BYTE AT " + k.address + "\n    GOTO MAIN\nISR:\n    INTCON.2 = 0\n    CONTEXT RESTORE\nMAIN:\n    X = 5\n    END\n";
            const CompileOutcome out = Compile("DEVICE " + k.device + "\n" + (handler ? "ON_INTERRUPT GOTO ISR\n" : "REM\n") + body);
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(3, "'X' AT " + k.address + " does not fit the RAM: address " + k.address +
                                                                               " is no general-purpose RAM (a register, or no memory)")}))
                << k.device << " " << k.address << " handler " << handler << "\n" << out.ResultText();
        }
    }
    // Without a handler the byte is the program's.
    TempDir dir;
    const CompileOutcome free = CompileText(dir, "DEVICE 16F877A\nDIM X AS BYTE AT $7F\nX = 5\nEND\n");
    EXPECT_TRUE(free.succeeded) << free.ResultText();
}

} // namespace ram_refusal_messages
