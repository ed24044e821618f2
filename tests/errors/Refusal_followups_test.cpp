// A refused line says what is wrong at that line, and the lines after it report nothing that the one
// mistake caused: ELSE with a value, a command that stands alone with an operator after it, a name
// refused in a DIM list, a MACRO refused at its head, a "_" after an operator. Each on every core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace refusal_followups {

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

std::string At(int line, const std::string& text, const std::string& file = "PROG.BAS") {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [" + file + "]\t\t*** " + text + "! ***";
}

// The result lines of the compilation without the assembler, its warnings and reminders left out.
struct Outcome {
    std::vector<std::string> result;
    std::string text;
    std::string ResultText() const { return text; }
};

Outcome Compile(const std::string& source) {
    TempDir dir;
    CompileOptions options;
    options.assemble = false;
    const CompileOutcome out = CompileText(dir, source, options);
    Outcome kept{{}, out.ResultText()};
    for (const std::string& line : out.result)
        if (!line.starts_with("Warning!") && !line.starts_with("Reminder!")) kept.result.push_back(line);
    return kept;
}

bool CompilesWhole(const std::string& source) {
    TempDir dir;
    return CompileText(dir, source).succeeded;
}

std::string Head(std::string_view device) { return "DEVICE " + std::string(device) + "\nDIM X AS BYTE\nDIM Y AS BYTE\nSYMBOL SEVEN = 7\n"; }

// ELSE followed by a value (a number, a constant, a lone variable) in a block IF and in a single-line
// IF: the one error names ELSE, at its line; the ELSE part still starts, so the ENDIF closes the IF.
TEST(RefusalFollowups, ElseTakesNoValue) {
    const std::string message = "ELSE takes no value: the statements of the ELSE part follow it on its line or on the lines below";
    for (const std::string_view device : kDevices) {
        for (const std::string value : {"5", "SEVEN", "Y", "$10"}) {
            const auto block = Compile(Head(device) + "IF X = 1 THEN\nY = 1\nELSE " + value + "\nY = 2\nENDIF\nY = 3\n");
            EXPECT_EQ(block.result, (std::vector<std::string>{"ERROR", At(7, message)})) << device << " ELSE " << value << "\n" << block.ResultText();
            const auto line = Compile(Head(device) + "IF X = 1 THEN Y = 1 ELSE " + value + "\nY = 3\n");
            EXPECT_EQ(line.result, (std::vector<std::string>{"ERROR", At(5, message)})) << device << " ELSE " << value << "\n" << line.ResultText();
        }
        // A statement after ELSE is still the ELSE part's.
        EXPECT_TRUE(CompilesWhole(Head(device) + "IF X = 1 THEN\nY = 1\nELSE Y = 2\nENDIF\nIF X = 1 THEN Y = 1 ELSE Y = 4\n")) << device;
    }
}

// The commands that give their value only to a whole assignment and end at a closing bracket, with
// an operator after it. (COUNTER's and DIV32's last argument is an expression that runs on.)
TEST(RefusalFollowups, AStandaloneCommandWithAnOperatorAfterIt) {
    struct Command {
        std::string_view name;
        std::string call;
    };
    const Command commands[] = {
        {"VARPTR", "VARPTR(ARR)"}, {"LOOKUP", "LOOKUP X, [1, 2, 3]"}, {"LOOKDOWN", "LOOKDOWN X, [1, 2, 3]"},
        {"LOOKUPL", "LOOKUPL X, [1, 2, 3]"}, {"LOOKDOWNL", "LOOKDOWNL X, [1, 2, 3]"},
    };
    for (const std::string_view device : kDevices) {
        for (const Command& k : commands) {
            for (const std::string op : {"+ 15", "* 2", "- 1", "& 3", "<< 1"}) {
                const auto out = Compile(Head(device) + "DIM ARR[4] AS BYTE\nDIM W AS WORD\nW = " + k.call + " " + op + "\nY = 1\n");
                EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(7, "Command " + std::string(k.name) +
                                                                                  " cannot stand inside an expression: store its value in a variable first")}))
                    << device << " " << k.call << " " << op << "\n" << out.ResultText();
            }
        }
        EXPECT_TRUE(CompilesWhole(Head(device) + "DIM ARR[4] AS BYTE\nY = VARPTR(ARR)\nY = LOOKUP X, [1, 2, 3]\n")) << device;
    }
}

// A name refused in a DIM list: one error at the DIM line, and the names after it are declared.
TEST(RefusalFollowups, ADimListGoesOnAfterARefusedName) {
    struct Refused {
        std::string item;
        std::string words;
    };
    for (const std::string_view device : kDevices) {
        const std::string includeName = device == "18F452" ? "PRODL" : "STATUS";
        const Refused refused[] = {
            {"CODE AS BYTE", "'CODE' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
            {includeName + " AS BYTE", "'" + includeName + "' is a name the assembler include of the " + std::string(device) + " already defines. Choose another name"},
            {"X AS BYTE", "Duplicate Variable 'X' "},
            {"9Q AS BYTE", "'9Q' cannot be a name. A name starts with a letter or '_'"},
            {"Q AS FOO", "Variable type declaration missing or incorrect"},
            {"Q[0] AS BYTE", "Too few elements in ARRAY 'Q' Declaration. Minimum value is 1"},
        };
        for (const Refused& k : refused) {
            const auto out = Compile(Head(device) + "DIM A AS BYTE, " + k.item + ", K AS BYTE, M AS WORD, BUF[3] AS BYTE\nK = 1\nM = 2\nBUF[1] = 3\nA = 4\n");
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(5, k.words)})) << device << " " << k.item << "\n" << out.ResultText();
        }
    }
}

// A MACRO refused at its head: its ENDM closes the refused body without "ENDM without MACRO", and
// the lines after it are compiled as the program's.
TEST(RefusalFollowups, AMacroRefusedAtItsHeadStillHasItsBody) {
    struct Head {
        std::string line;
        std::string words;
    };
    for (const std::string_view device : kDevices) {
        const std::string includeName = device == "18F452" ? "PROD" : "STATUS";
        const Head heads[] = {
            {includeName + " MACRO", "'" + includeName + "' is a name the assembler include of the " + std::string(device) + " already defines. Choose another name"},
            {"CODE MACRO", "'CODE' is a PROTECTED keyword used by the compiler or assembler, and cannot be used at this position"},
            {"M@X MACRO", "'M@X' cannot be a name. A name holds letters, digits and '_' only, not '@'"},
        };
        for (const Head& k : heads) {
            const auto out = Compile(::refusal_followups::Head(device) + k.line + "\n  Y = 2\nENDM\nY = 3\nZ = 1\n");
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(5, k.words), At(9, "Variable ' Z ' not defined")}))
                << device << " " << k.line << "\n" << out.ResultText();
        }
    }
}

// A "_" after an operator, not after a list comma: one error at its line; the line it was written to
// join is passed over with it, and the lines after that are compiled.
TEST(RefusalFollowups, AContinuationAfterAnOperator) {
    const std::string message = "A line continuation '_' must follow the comma of a list, with the list going on on the next line";
    const std::string statements[] = {"Y = 1 + _", "Y = _", "IF X = 1 AND _", "HIGH _", "DELAYMS 10 + _", "Y = X * _ ' more below"};
    for (const std::string_view device : kDevices) {
        for (const std::string& statement : statements) {
            const auto joined = Compile(Head(device) + statement + "\n   2 THEN Y = 4\nY = 3\nZ = 1\n");
            EXPECT_EQ(joined.result, (std::vector<std::string>{"ERROR", At(5, message), At(8, "Variable ' Z ' not defined")}))
                << device << " " << statement << "\n" << joined.ResultText();
            // Two lines joined, then the end of the file.
            const auto twice = Compile(Head(device) + statement + "\n  2 + _\n  3\nY = 3\nZ = 1\n");
            EXPECT_EQ(twice.result, (std::vector<std::string>{"ERROR", At(5, message), At(9, "Variable ' Z ' not defined")}))
                << device << " " << statement << "\n" << twice.ResultText();
            const auto last = Compile(Head(device) + "Y = 3\n" + statement);
            EXPECT_EQ(last.result, (std::vector<std::string>{"ERROR", At(6, message)})) << device << " " << statement << "\n" << last.ResultText();
        }
    }
}

// A list refused at an entry on a line that goes on with "_": one error at that line; the lines it
// joins are passed over with it, and the lines after them are compiled.
TEST(RefusalFollowups, AListRefusedOnAContinuedLine) {
    struct Refused {
        const char* head;   // the statement's first line, which goes on with "_"
        const char* middle; // its refused line, which goes on with "_" too
        const char* tail;   // its last line
        const char* message;
    };
    const Refused lists[] = {
        {"LOOKUPL X, [1, 2, _", "    70000, 3, _", "    5, 6], Y", "Value out of range for LOOKUPL"},
        {"Y = LOOKUP X, [1, 2, _", "    Q, 3, _", "    5, 6]", "Variable ' Q ' not defined"},
    };
    for (const std::string_view device : kDevices) {
        for (const Refused& r : lists) {
            const auto out = Compile(Head(device) + r.head + "\n" + r.middle + "\n" + r.tail + "\nY = 3\nZ = 1\n");
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(6, r.message), At(9, "Variable ' Z ' not defined")}))
                << device << " " << r.middle << "\n" << out.ResultText();
        }
    }
}

// A DECLARE of a device number refused for its value (none, or a text) is that one error: the
// device file's number stays, so the program is not refused again, with no line, for a RAM of 0.
TEST(RefusalFollowups, ADeviceNumberRefusedForItsValue) {
    for (const std::string_view device : kDevices) {
        for (const std::string value : {"", " \"AB\""}) {
            const auto out = Compile(Head(device) + "DECLARE AVAILABLE_RAM" + value + "\nY = 3\n");
            ASSERT_EQ(out.result.size(), 2u) << device << value << "\n" << out.ResultText();
            EXPECT_TRUE(out.result[1].starts_with("Error at Line [5]")) << device << value << "\n" << out.ResultText();
        }
    }
}

// A FILE_REF line the program writes itself that marks the program's own file again, or names no
// file number, is refused at its line: the assembler would find the file's label defined twice.
TEST(RefusalFollowups, AFileMarkerWrittenByTheProgram) {
    const std::string message = "FILE_REF marks where an included file starts and ends, once for each file: the compiler writes it itself";
    for (const std::string_view device : kDevices) {
        for (const std::string marker : {"FILE_REF S 1,PROG.BAS", "FILE_REF S", "FILE_REF S 1,"}) {
            const auto out = Compile(Head(device) + marker + "\nY = 3\n");
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(5, message)})) << device << " " << marker << "\n" << out.ResultText();
        }
    }
}

// An INCLUDE by a path from the root, written in lower case, is found where it points.
TEST(RefusalFollowups, AnIncludeByAnAbsolutePathInLowerCase) {
    TempDir elsewhere;
    const std::string path = elsewhere.Write("lower.inc", "Y = 5\n");
    const auto out = Compile("DEVICE 16F877A\nDIM Y AS BYTE\nINCLUDE \"" + path + "\"\nZ = 1\n");
    // The file was read: its line compiled, and the main file's next line reports.
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", At(4, "Variable ' Z ' not defined")})) << path << "\n" << out.ResultText();
    const std::string upperFile = path.substr(0, path.rfind('/') + 1) + "LOWER.INC";
    const auto other = Compile("DEVICE 16F877A\nDIM Y AS BYTE\nINCLUDE \"" + upperFile + "\"\nZ = 1\n");
    EXPECT_EQ(other.result, (std::vector<std::string>{"ERROR", At(4, "Variable ' Z ' not defined")})) << upperFile << "\n" << other.ResultText();
}

} // namespace refusal_followups
