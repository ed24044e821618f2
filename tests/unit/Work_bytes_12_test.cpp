// On the 12-bit core the compiler's work bytes share bank 0 (25 bytes on the 12F509) with the
// program's own variables, and a program that fits must not be refused for bytes its code never
// uses: every work byte a program declares is named by its .ASM or addressed by its library. The
// library's addresses are found by writing it again without the work bytes, where every hole names
// the byte it addresses and the writer reports the names.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "driver/Driver.h"
#include "files/File_names.h"
#include "library/Library_writers.h"

namespace {

using kxtest::TempDir;

struct Program12 {
    const char* name;
    std::string text;
};

void PrintTo(const Program12& p, std::ostream* os) { *os << p.name; }

bool IsWorkRow(const SymbolRow& row) { return row.Kind == KindWorkRegister || row.Kind == KindSystemVariable; }

// The port shadows and PP4 stand at fixed places in every 12-bit program; the GOSUB stack's entries
// after S@ST are reached through FSR.
const std::set<std::string> kNotNamed = {"TRISA", "TRISB", "TRISC", "OPTION_REG", "PP4", "S@ST1", "S@ST2", "S@ST3"};

std::set<std::string> WordsOf(const std::vector<std::string>& lines) {
    std::set<std::string> words;
    for (const std::string& line : lines) {
        std::string word;
        for (const char ch : line.substr(0, line.find(';')) + " ") {
            if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '@' || ch == '#') {
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            } else if (!word.empty()) {
                words.insert(word);
                word.clear();
            }
        }
    }
    return words;
}

// The work bytes the library addresses: written again with no work byte but the fixed ones.
std::set<std::string> LibraryAddresses(Compiler& c, const TempDir& dir) {
    std::vector<SymbolRow> kept;
    for (const SymbolRow& row : c.symbols.rows)
        if (!IsWorkRow(row) || kNotNamed.count(row.Name)) kept.push_back(row);
    c.symbols.rows = std::move(kept);
    c.paths.LibraryFilePath = dir.path() + "AGAIN.TVQ";
    c.msg.ErrorMemo.clear();
    WriteLibraryFile12(c);
    std::set<std::string> names;
    const std::string lead = "the library routines use ", tail = ", which no statement declared";
    for (const std::string& line : c.msg.ErrorMemo) {
        const size_t from = line.find(lead), to = line.find(tail);
        if (from == std::string::npos || to == std::string::npos) continue;
        std::string list = line.substr(from + lead.size(), to - from - lead.size());
        for (size_t comma; (comma = list.find(", ")) != std::string::npos; list.erase(0, comma + 2)) names.insert(list.substr(0, comma));
        names.insert(list);
    }
    return names;
}

class WorkBytes12 : public testing::TestWithParam<Program12> {};

TEST_P(WorkBytes12, EveryDeclaredWorkByteIsNamedByTheWrittenCode) {
    TempDir dir;
    const std::string source = dir.Write("PROG.BAS", GetParam().text);
    Compiler c;
    DerivePaths(c, source, kxtest::BuildDir());
    const bool compiled = CompileProgram(c);
    std::string result;
    for (const std::string& line : kxtest::ReadLines(c.paths.ResultFilePath)) result += line + "\n";
    ASSERT_TRUE(compiled) << result;
    const std::set<std::string> asmWords = WordsOf(kxtest::ReadLines(c.paths.AsmFilePath));
    std::vector<std::string> declared;
    for (const SymbolRow& row : c.symbols.rows)
        if (IsWorkRow(row) && !kNotNamed.count(row.Name)) declared.push_back(row.Name);
    const std::set<std::string> library = LibraryAddresses(c, dir);
    std::string unnamed;
    for (const std::string& name : declared)
        if (!asmWords.count(name) && !library.count(name)) unnamed += name + " ";
    EXPECT_EQ(unnamed, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, WorkBytes12,
                         testing::Values(Program12{"ArraysAndOneGosub", R"(DEVICE 12F509
XTAL 4
DIM A[8] AS BYTE
DIM I AS BYTE, X AS BYTE, W AS WORD, T AS BYTE
FOR I = 0 TO 7
  A[I] = I * 3
NEXT
X = 0
FOR I = 0 TO 7
  X = X + A[I]
NEXT
W = X * 10
T = W / 7
IF T > 5 THEN GOSUB BLINK
HIGH GPIO.0
DELAYMS 10
LOW GPIO.0
END
BLINK:
TOGGLE GPIO.1
RETURN
)"},
                                         Program12{"SerialSelectLookup", R"(DEVICE 12F509
XTAL 4
DECLARE RSOUT_PIN GPIO.2
DECLARE RSIN_PIN GPIO.3
DECLARE SERIAL_BAUD 9600
DIM V AS WORD, K AS BYTE, J AS BYTE, R AS BYTE
DIM F AS BIT
V = 300
FOR K = 1 TO 5
  V = V + K * 2
  J = V // 7
  SELECT J
    CASE 1 : R = R + 1
    CASE 2 TO 4 : R = R << 1
    CASE ELSE : R = ~R
  END SELECT
NEXT
LOOKUP K, [1, 2, 3, 4], J
IF V > 400 AND J <> 2 THEN F = 1
R = R MAX 10
RSOUT "V=", V, 13
J = RSIN
WHILE J > 0
  J = J - 1
  PAUSEUS 50
WEND
END
)"},
                                         Program12{"WordArraysAndElementsFromW", R"(DEVICE 12F509
XTAL 4
DIM T[10] AS BYTE, WA[3] AS WORD
DIM I AS BYTE, S AS WORD, M AS BYTE
FOR I = 0 TO 9 : T[I] = I : NEXT
FOR I = 0 TO 2 : WA[I] = I * 1000 : NEXT
S = 0
FOR I = 0 TO 9
  S = S + T[I]
  IF T[I + 1] > M THEN M = T[I - 1]
NEXT
WA[I - 8] = S
S = S + WA[2]
END
)"},
                                         Program12{"OneGosubLevelAndDecimalText", R"(DEVICE 12F509
XTAL 4
DECLARE RSOUT_PIN GPIO.2
DIM W AS WORD, B AS BYTE, K AS BYTE
W = 1234
FOR K = 0 TO 3
  B = K * 7
  GOSUB REPORT
NEXT
END
REPORT:
RSOUT DEC W, " ", DEC B, " ", DEC3 B, 13
W = W + B
RETURN
)"},
                                         Program12{"LcdDecimalPrinting", R"(DEVICE 16F57
XTAL 4
DIM W AS WORD, B AS BYTE
W = 1234
B = 7
PRINT DEC W, " ", DEC B
GOSUB SHOW
END
SHOW:
PRINT 254, 128, DEC3 B
RETURN
)"},
                                         Program12{"BusDecimalOnTheSmallestPart", R"(DEVICE 12F509
XTAL 4
DIM W AS WORD, B AS BYTE
W = 1234
B = 7
BUSOUT 160, 0, [DEC W, DEC B]
GOSUB AGAIN
END
AGAIN:
BUSOUT 160, 2, [DEC3 B]
RETURN
)"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
