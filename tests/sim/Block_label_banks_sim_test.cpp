// The labels the compiler makes for its blocks (IF, ELSEIF, ELSE, SELECT's cases, WHILE, REPEAT, FOR
// and NEXT, BREAK's exits) keep the RAM bank every way into them agrees on, and clear the bank bits
// where the ways disagree. Each program runs a block over variables of several banks, so that its
// labels are reached in one bank, in another, or in both; every path counts its runs in bytes of
// its banks, and a path that took the selected bank for another one counts in another bank's byte
// instead. A program's own labels still start in bank 0: a line of the program's own assembler
// after one reaches a bank-0 byte without selecting a bank.
//
// A variable is written NAME_b: a byte (a WORD when the name starts with W) in logical bank b,
// which each part places in one of its banks.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Parallel.h"
#include "SimHarness.h"
#include "TestSupport.h"

namespace block_label_banks {

using kxtest::BasicHex;

// Where a part places the variables of logical banks 0 to 3: an address, or 0 for a plain DIM
// (which the 12- and 14-bit parts place in bank 0); and the lines the program starts with.
struct BankPart {
    std::string name;
    std::string device;
    std::array<unsigned, 4> base;
    std::string start = {};
};

const BankPart kParts[] = {
    {"16F877A", "16F877A", {0, 0xC0, 0x130, 0x1B0}},
    // The upper banks: logical banks 1 and 2 in banks 2 and 3, where both bank bits change.
    {"16F877A banks 2 and 3", "16F877A", {0, 0x130, 0x1B0, 0xC0}},
    // The blocks start just below the second code page and run across it: every jump sets the page
    // bits (a skip guards set@page and Goto), and the jumps back reach the first page again.
    {"16F877A across a code page", "16F877A", {0, 0xC0, 0x130, 0x1B0}, "GOTO BLOCKS\nORG $7F0\nBLOCKS:\n"},
    // Bank 0 above the access RAM, where BSR selects it too.
    {"18F452", "18F452", {0x90, 0x140, 0x240, 0x340}},
    // The watchdog is cleared ahead of every bit-test jump.
    {"18F452 with the watchdog", "18F452", {0x90, 0x140, 0x240, 0x340}, "DECLARE WATCHDOG ON\n"},
    {"16F505", "16F505", {0, 0x38, 0x58, 0x78}},
    // With the watchdog the 12-bit jumps set the page bits (set@page) even in the first page.
    {"16F505 with the watchdog", "16F505", {0, 0x38, 0x58, 0x78}, "DECLARE WATCHDOG ON\n"},
};

struct BlockCase {
    std::string name;
    std::string body;
    std::vector<std::pair<std::string, int64_t>> expect;
};

const BlockCase kCases[] = {
    {"IfElseInOneBank",
     "FOR K_1 = 0 TO 4\n"
     "  IF K_1 = 2 THEN\n"
     "    T_1 = T_1 + 1\n"
     "  ELSE\n"
     "    E_1 = E_1 + 1\n"
     "  ENDIF\n"
     "  A_1 = A_1 + K_1\n"
     "NEXT\n",
     {{"T_1", 1}, {"E_1", 4}, {"A_1", 10}, {"K_1", 5}}},
    {"IfPartsEndInDifferentBanks",
     "FOR K_0 = 0 TO 4\n"
     "  IF K_0 < 2 THEN\n"
     "    T_1 = T_1 + 1 : Z_0 = Z_0 + 1\n"
     "  ELSE\n"
     "    E_1 = E_1 + 1\n"
     "  ENDIF\n"
     "  A_1 = A_1 + 1 : C_0 = C_0 + 1\n"
     "NEXT\n",
     {{"T_1", 2}, {"Z_0", 2}, {"E_1", 3}, {"A_1", 5}, {"C_0", 5}}},
    {"ElseIfChain",
     "FOR K_1 = 0 TO 5\n"
     "  IF K_1 = 0 THEN\n"
     "    P_1 = P_1 + 1\n"
     "  ELSEIF K_1 = 1 THEN\n"
     "    Q_2 = Q_2 + 1\n"
     "  ELSEIF K_1 < 4 THEN\n"
     "    R_0 = R_0 + 1\n"
     "  ELSE\n"
     "    S_1 = S_1 + 1\n"
     "  ENDIF\n"
     "  A_2 = A_2 + 1\n"
     "NEXT\n",
     {{"P_1", 1}, {"Q_2", 1}, {"R_0", 2}, {"S_1", 2}, {"A_2", 6}}},
    {"SingleLineIf",
     "FOR K_2 = 1 TO 6\n"
     "  IF K_2 > 3 THEN T_2 = T_2 + 1 ELSE E_1 = E_1 + 1\n"
     "  A_2 = A_2 + 1\n"
     "NEXT\n",
     {{"T_2", 3}, {"E_1", 3}, {"A_2", 6}}},
    {"SelectCase",
     "FOR K_1 = 0 TO 6\n"
     "  SELECT K_1\n"
     "    CASE 0\n"
     "      P_1 = P_1 + 1\n"
     "    CASE 1, 2\n"
     "      Q_0 = Q_0 + 1\n"
     "    CASE 3 TO 4\n"
     "      R_2 = R_2 + 1\n"
     "    CASE ELSE\n"
     "      S_1 = S_1 + 1\n"
     "  END SELECT\n"
     "  A_1 = A_1 + 1\n"
     "NEXT\n",
     {{"P_1", 1}, {"Q_0", 2}, {"R_2", 2}, {"S_1", 2}, {"A_1", 7}}},
    {"SelectRunningOnIntoATcase",
     "FOR K_2 = 0 TO 3\n"
     "  SELECT K_2\n"
     "    CASE 1\n"
     "      P_1 = P_1 + 1\n"
     "    TCASE 1 TO 2\n"
     "      Q_2 = Q_2 + 1\n"
     "    CASE ELSE\n"
     "      S_0 = S_0 + 1\n"
     "  END SELECT\n"
     "NEXT\n",
     {{"P_1", 1}, {"Q_2", 2}, {"S_0", 2}}},
    {"While",
     "PRE_2 = 1\n"
     "WHILE K_1 < 5\n"
     "  K_1 = K_1 + 1\n"
     "  T_1 = T_1 + 2\n"
     "WEND\n"
     "A_1 = A_1 + 1\n",
     {{"K_1", 5}, {"T_1", 10}, {"A_1", 1}}},
    {"WhileBodyEndsInAnotherBank",
     "WHILE K_1 < 4\n"
     "  K_1 = K_1 + 1\n"
     "  Z_0 = Z_0 + 1\n"
     "WEND\n"
     "T_2 = T_2 + 1\n"
     "WHILE K_1 < 7\n"
     "  Y_2 = Y_2 + 1\n"
     "  K_1 = K_1 + 1\n"
     "WEND\n",
     {{"K_1", 7}, {"Z_0", 4}, {"T_2", 1}, {"Y_2", 3}}},
    {"WhileOnTwoRelations",
     "WHILE K_1 < 6 AND M_2 <> 3\n"
     "  K_1 = K_1 + 1\n"
     "  M_2 = M_2 + 1\n"
     "  T_0 = T_0 + 1\n"
     "WEND\n",
     {{"K_1", 3}, {"M_2", 3}, {"T_0", 3}}},
    // Relations joined by AND alone jump to the false part one by one, each from the bank of its
    // own variables; with an OR each relation is worked out as a value (a jump over the load of 0
    // onto the load of 1), then the values are combined.
    {"ConditionsOfSeveralRelations",
     "WA_1 = 300 : WB_2 = 200 : WC_0 = 500 : D_3 = 7\n"
     "FOR K_1 = 0 TO 3\n"
     "  IF WA_1 > WB_2 AND WC_0 <> WA_1 THEN T_1 = T_1 + 1\n"
     "  IF K_1 = 2 OR WB_2 >= WC_0 THEN U_2 = U_2 + 1\n"
     "  IF WB_2 < WA_1 AND D_3 > K_1 THEN V_0 = V_0 + 1\n"
     "  WB_2 = WB_2 + 50\n"
     "NEXT\n",
     {{"T_1", 2}, {"U_2", 1}, {"V_0", 2}}},
    {"Repeat",
     "PRE_0 = 1\n"
     "REPEAT\n"
     "  K_1 = K_1 + 1\n"
     "  T_2 = T_2 + K_1\n"
     "UNTIL K_1 = 4\n"
     "A_1 = A_1 + 1\n",
     {{"K_1", 4}, {"T_2", 10}, {"A_1", 1}}},
    {"ForOfEveryWidthAndStep",
     "WS_2 = 100 : WT_3 = 50 : WU_1 = 300\n"
     "FOR WI_2 = 1 TO 300 STEP 7\n"
     "  C_1 = C_1 + 1\n"
     "NEXT\n"
     "FOR K_3 = 10 TO 0 STEP -2\n"
     "  D_1 = D_1 + 1\n"
     "NEXT\n"
     "FOR WJ_1 = 0 TO 1000 STEP WS_2\n"
     "  E_0 = E_0 + 1\n"
     "NEXT\n"
     "FOR K_1 = 0 TO 200 STEP WT_3\n"
     "  G_2 = G_2 + 1\n"
     "NEXT\n"
     "FOR WK_2 = 900 TO 0 STEP -WU_1\n"
     "  H_1 = H_1 + 1\n"
     "NEXT\n",
     {{"C_1", 43}, {"D_1", 6}, {"E_0", 11}, {"G_2", 5}, {"H_1", 4}}},
    {"NestedBlocksWithBreak",
     "FOR K_1 = 0 TO 3\n"
     "  J_2 = 0\n"
     "  WHILE J_2 < 5\n"
     "    J_2 = J_2 + 1\n"
     "    IF J_2 = K_1 THEN BREAK\n"
     "    T_0 = T_0 + 1\n"
     "  WEND\n"
     "  A_1 = A_1 + J_2\n"
     "NEXT\n",
     {{"T_0", 8}, {"A_1", 11}}},
    {"BreakLeavesFor",
     "FOR K_1 = 0 TO 9\n"
     "  IF K_1 = 6 THEN BREAK\n"
     "  T_2 = T_2 + 1\n"
     "NEXT\n"
     "A_1 = K_1\n",
     {{"T_2", 6}, {"A_1", 6}}},
    {"BreakLeavesSelectThenRepeat",
     "REPEAT\n"
     "  K_2 = K_2 + 1\n"
     "  SELECT K_2\n"
     "    CASE 3\n"
     "      BREAK\n"
     "    CASE ELSE\n"
     "      T_1 = T_1 + 1\n"
     "  END SELECT\n"
     "  IF K_2 = 5 THEN BREAK\n"
     "  Q_0 = Q_0 + 1\n"
     "UNTIL K_2 = 9\n"
     "A_1 = A_1 + 1\n",
     {{"K_2", 5}, {"T_1", 4}, {"Q_0", 4}, {"A_1", 1}}},
    {"GotoBackToAProgramLabel",
     "PRE_1 = 1\n"
     "AGAIN:\n"
     "@ incf V_0, F\n"
     "K_1 = K_1 + 1\n"
     "IF K_1 < 3 THEN\n"
     "  T_1 = T_1 + 1\n"
     "  GOTO AGAIN\n"
     "ENDIF\n"
     "A_1 = A_1 + 1\n",
     {{"V_0", 3}, {"K_1", 3}, {"T_1", 2}, {"A_1", 1}}},
    {"GotoIntoAProgramLabelInsideABlock",
     "FOR K_1 = 6 TO 7\n"
     "  IF K_1 = 6 THEN GOTO INSIDE\n"
     "  IF K_1 = 7 THEN\n"
     "    T_2 = T_2 + 1\n"
     "INSIDE:\n"
     "    @ incf V_0, F\n"
     "    U_1 = U_1 + 1\n"
     "  ENDIF\n"
     "  A_1 = A_1 + 1\n"
     "NEXT\n",
     {{"T_2", 1}, {"V_0", 2}, {"U_1", 2}, {"A_1", 2}}},
    {"BitConditions",
     "FL_2 = %00000101\n"
     "FOR K_1 = 0 TO 3\n"
     "  IF FL_2.0 = 1 THEN T_1 = T_1 + 1\n"
     "  IF FL_2.1 = 1 THEN E_1 = E_1 + 1 ELSE N_0 = N_0 + 1\n"
     "  FL_2 = FL_2 >> 1\n"
     "NEXT\n",
     {{"T_1", 2}, {"E_1", 1}, {"N_0", 3}}},
    {"OptimisedBitConditions",
     "DECLARE OPTIMISE_BIT_TEST ON\n"
     "FL_2 = %00000101\n"
     "FOR K_1 = 0 TO 3\n"
     "  IF FL_2.0 = 1 THEN T_1 = T_1 + 1\n"
     "  IF FL_2.1 = 1 THEN E_1 = E_1 + 1 ELSE N_0 = N_0 + 1\n"
     "  FL_2 = FL_2 >> 1\n"
     "NEXT\n",
     {{"T_1", 2}, {"E_1", 1}, {"N_0", 3}}},
};

// The DIM lines of the variables the body names, each at the next address of its bank on the part.
std::string Declarations(const BankPart& part, const std::string& body, std::map<std::string, int>& widths) {
    static const std::regex variable("\\b([A-Z][A-Z0-9]*)_([0-3])\\b");
    std::array<unsigned, 4> next = part.base;
    std::string dims;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), variable); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[0];
        if (widths.count(name)) continue;
        const int bank = std::stoi((*it)[2]);
        const bool word = name.front() == 'W';
        widths[name] = word ? 2 : 1;
        dims += "DIM " + name + (word ? " AS WORD" : " AS BYTE");
        if (next[bank] != 0) {
            dims += " AT " + BasicHex(next[bank]);
            next[bank] += word ? 2 : 1;
        }
        dims += "\n";
    }
    return dims;
}

TEST(BlockLabelBanks, EveryPathOfABlockRunsInTheBankItsVariablesNeed) {
    struct Run {
        const BankPart* part;
        const BlockCase* block;
        std::string program;
        kxsim::SimOptions options;
    };
    std::vector<Run> runs;
    for (const BankPart& part : kParts) {
        for (const BlockCase& block : kCases) {
            std::map<std::string, int> widths;
            Run run{&part, &block, "DEVICE " + part.device + "\n" + Declarations(part, block.body, widths) + part.start + block.body + "END\n", {}};
            run.options.device = part.device;
            run.options.cycleLimit = 200000;
            for (const auto& [name, value] : block.expect) run.options.expect.push_back(kxsim::Expect(name, widths.at(name), value));
            runs.push_back(std::move(run));
        }
    }
    // Over a hundred gpsim runs: on a few threads at once.
    std::mutex lock;
    std::string failures;
    kxtest::RunInParallel(runs.size(), [&](size_t k) {
        const Run& run = runs[k];
        const kxsim::SimOutcome outcome = kxsim::RunSimProgram(run.program, run.options, "BLOCKS.BAS");
        if (outcome.Passed()) return;
        const std::lock_guard<std::mutex> guard(lock);
        failures += run.part->name + ", " + run.block->name + "\n" + run.program + outcome.Diagnosis() + "\n";
    });
    EXPECT_EQ(failures, "");
}

// The bank changes of the program's code up to its END: the bank-bit instructions of the 12- and
// 14-bit cores, Movlb on the 16-bit core.
int BankChangesBeforeEnd(const std::vector<std::string>& asmText) {
    static const std::regex change("^\\t(Bsf|Bcf) (STATUS|FSR),[56]$|^\\tMovlb ");
    int count = 0;
    for (const std::string& line : asmText) {
        if (line.find("] END") != std::string::npos) break;
        if (std::regex_search(line, change)) ++count;
    }
    return count;
}

// IF/ELSE, WHILE, REPEAT, FOR and SELECT over variables of the part's bank 1 select bank 1 once: no
// label of theirs goes back to bank 0, and no jump to one selects bank 0 first.
TEST(BlockLabelBanks, BlocksOverBankOneVariablesSelectTheBankOnce) {
    const std::string body = "B2 = 1\n"
                             "IF B2 = 3 THEN\n  ARR[0] = 2\nELSE\n  ARR[0] = 4\nENDIF\n"
                             "INC B2\n"
                             "WHILE B2 < 9 : INC ARR[1] : INC B2 : WEND\n"
                             "REPEAT : DEC B2 : UNTIL B2 = 2\n"
                             "FOR B2 = 0 TO 5 : ARR[2] = ARR[2] + B2 : NEXT\n"
                             "SELECT B2\n  CASE 1\n    ARR[3] = 1\n  CASE 6 TO 9\n    ARR[3] = 2\n  CASE ELSE\n    ARR[3] = 3\nEND SELECT\n"
                             "END\n";
    const std::pair<std::string, unsigned> parts[] = {{"16F877A", 0xA0}, {"18F452", 0x100}, {"16F505", 0x30}};
    for (const auto& [device, bank1] : parts) {
        const std::string program = "DEVICE " + device + "\nDIM B2 AS BYTE AT " + BasicHex(bank1) + "\nDIM ARR[4] AS BYTE AT " +
                                    BasicHex(bank1 + 1) + "\n" + body;
        const kxtest::TempDir dir;
        const kxtest::CompileOutcome outcome = kxtest::CompileText(dir, program);
        ASSERT_TRUE(outcome.succeeded) << device << "\n" << outcome.ResultText();
        EXPECT_EQ(BankChangesBeforeEnd(outcome.asmText), 1) << device;
    }
}

} // namespace block_label_banks
