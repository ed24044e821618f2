// AT variables: bytes past the RAM or over a register are refused at the declaring line, with
// nothing left for the assembler; two AT variables over one byte compile, with a warning at the
// second that names the first (one memory under two names may be meant).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace at_variable_messages_test {

using kxtest::CompileText;
using kxtest::TempDir;

struct AtRefusal {
    const char* device;
    const char* declaration;
    const char* message;
};

TEST(AtVariableMessages, BytesOutsideTheRamAreRefusedAtTheirLine) {
    const AtRefusal cases[] = {
        {"16F877A", "DIM ARR[20] AS BYTE AT 0x1F0", "'ARR' AT $1F0 does not fit the RAM"},
        {"16F877A", "DIM X AS BYTE AT $200", "'X' AT $200 does not fit the RAM: address $200 is no general-purpose RAM"},
        {"16F877A", "DIM W AS WORD AT $7F", "'W' AT $7F does not fit the RAM: address $80 is no general-purpose RAM"},
        {"16F628A", "DIM X AS BYTE AT $0C", "'X' AT $C does not fit the RAM: address $C is no general-purpose RAM"},
        {"18F452", "DIM WA[4] AS WORD AT $5FE", "'WA' AT $5FE does not fit the RAM: address $600 is no general-purpose RAM"},
        {"12F508", "DIM X AS BYTE AT $20", "'X' AT $20 does not fit the RAM: address $20 is no general-purpose RAM"},
    };
    for (const AtRefusal& k : cases) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE " + std::string(k.device) + "\nDIM K AS BYTE\n" + k.declaration + "\nK = 5\nEND\n");
        ASSERT_FALSE(out.result.empty()) << k.declaration;
        EXPECT_EQ(out.result[0], "ERROR") << k.declaration << "\n" << out.ResultText();
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << k.declaration << "\n" << out.ResultText();
        EXPECT_NE(out.ResultText().find("Line [3]"), std::string::npos) << k.declaration << "\n" << out.ResultText();
    }
}

// An AT array is never split: element k stands at the address + k, so an array that runs past the end
// of a bank's RAM, or over bytes the compiler keeps for an interrupt's context save, is refused at its
// line rather than having its last elements placed in the next bank.
TEST(AtVariableMessages, AnArrayPastABanksEndIsRefusedNotSplit) {
    struct Split {
        const char* device;
        const char* head;
        const char* declaration;
        const char* message;
    };
    const Split cases[] = {
        {"16F877A", "", "DIM ARR[20] AS BYTE AT $70", "'ARR' AT $70 does not fit the RAM: address $80"},
        {"16F877A", "", "DIM WA[9] AS WORD AT $6F", "'WA' AT $6F does not fit the RAM: address $80"},
        {"16F877A", "", "DIM ARR[4] AS BYTE AT $EE", "'ARR' AT $EE does not fit the RAM: address $F0"},
        {"16F877A", "", "DIM ARR[8] AS BYTE AT $16C", "'ARR' AT $16C does not fit the RAM: address $170"},
        {"16F628A", "", "DIM ARR[4] AS BYTE AT $14E", "'ARR' AT $14E does not fit the RAM: address $150"},
        {"16F505", "", "DIM ARR[8] AS BYTE AT $1C", "'ARR' AT $1C does not fit the RAM: address $20"},
        {"16F505", "", "DIM WA[3] AS WORD AT $3C", "'WA' AT $3C does not fit the RAM: address $40"},
        {"16F877A", "ON_INTERRUPT GOTO ISR\n", "DIM ARR[16] AS BYTE AT $70", "'ARR' AT $70 does not fit the RAM"},
    };
    for (const Split& k : cases) {
        TempDir dir;
        const bool handler = !std::string(k.head).empty();
        const std::string program = "DEVICE " + std::string(k.device) + "\n" + k.head + k.declaration + "\nDIM K AS BYTE\n" +
                                    (handler ? "GOTO MAIN\nISR:\nCONTEXT RESTORE\nMAIN:\n" : "") + "K = 5\nEND\n";
        const auto out = CompileText(dir, program);
        ASSERT_FALSE(out.result.empty()) << program;
        EXPECT_EQ(out.result[0], "ERROR") << program << "\n" << out.ResultText();
        EXPECT_NE(out.ResultText().find(k.message), std::string::npos) << program << "\n" << out.ResultText();
        const std::string line = "Line [" + std::to_string(handler ? 3 : 2) + "]";
        EXPECT_NE(out.ResultText().find(line), std::string::npos) << program << "\n" << out.ResultText();
    }
}

// The warning names the variables as the program wrote them: a one-letter name without the prefix
// the assembler file gives it, an element with its index, an upper byte by its number.
TEST(AtVariableMessages, TwoAtVariablesOverOneByteAreWarnedOf) {
    struct SharedCase {
        const char* declarations;
        std::vector<std::string> warnings;
    };
    const std::vector<SharedCase> cases = {
        {"DIM WV AS WORD AT $A0\nDIM HI AS BYTE AT $A1\n", {"'HI' AT address 161 shares its byte with byte 1 of 'WV': both name the same memory"}},
        {"DIM X AS WORD AT $A0\nDIM Y AS BYTE AT $A1\n", {"'Y' AT address 161 shares its byte with byte 1 of 'X': both name the same memory"}},
        {"DIM XW AS WORD AT $A0\nDIM XL AS BYTE AT $A0\n", {"'XL' AT address 160 shares its byte with 'XW': both name the same memory"}},
        {"DIM X AS BYTE AT $7F\nDIM Y[2] AS BYTE AT $7E\n", {"'Y[1]' AT address 127 shares its byte with 'X': both name the same memory"}},
        {"DIM AR[2] AS WORD AT $A0\nDIM D AS DWORD AT $A1\n",
         {"'D' AT address 161 shares its byte with byte 1 of 'AR[0]': both name the same memory",
          "Byte 1 of 'D' AT address 162 shares its byte with 'AR[1]': both name the same memory",
          "Byte 2 of 'D' AT address 163 shares its byte with byte 1 of 'AR[1]': both name the same memory"}},
    };
    for (const SharedCase& k : cases) {
        TempDir dir;
        const auto out = CompileText(dir, "DEVICE 16F877A\n" + std::string(k.declarations) + "END\n");
        ASSERT_FALSE(out.result.empty());
        EXPECT_NE(out.result[0], "ERROR") << out.ResultText();
        for (const std::string& warning : k.warnings) EXPECT_NE(out.ResultText().find(warning), std::string::npos) << warning << "\n" << out.ResultText();
        EXPECT_EQ(out.ResultText().find("#"), std::string::npos) << out.ResultText();
    }
}

} // namespace at_variable_messages_test
