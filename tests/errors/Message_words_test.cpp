// Mistakes refused at their line with a message that names the mistake, on every core: each case
// gives the lines that must be reported, the words each message must hold, and words no message may
// hold (the beside-the-point messages these mistakes used to give).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace message_words {

// The whole sentence expected for the literal "AB". Cases with another literal, such as "BC" or an
// empty string, spell out only the start of the sentence with their own text. That is enough
// because the test looks for the words anywhere in the line. The 65 is the ASCII code of A.
constexpr const char* kStringWords = "String \"AB\" where a number is needed: only a single character in quotes is a number (\"A\" is 65)";
// Shared by the CASE ELSE and the TCASE ELSE cases, whether a number, a signed number, a quoted
// character, a range, a constant or a variable follows, so a change of the compiler's wording is
// made here once.
constexpr const char* kCaseElseWords = "CASE ELSE takes no value: its statements follow it after a ':' or on the lines below";

// One error line the compiler must give. The line number and the words are checked separately, so
// the file name and the punctuation around the message are not pinned down here.
struct Expected {
    int line;
    // A part of the message is enough, matched with its case. PORTX in it is replaced by the
    // device's port before the comparison, just as in the body.
    std::string words;
};

// One row of the table, filled by position, so the order of the members must stay as it is or
// every row has to change with it. Each row is compiled once for each entry of kDevices and must
// fail in the same way on all of them, apart from the name of the port.
struct MistakeCase {
    std::string_view what;
    // The last line may lack its line break, and some rows rely on that: "X = 1 _" puts the
    // continuation sign at the very end of the source.
    std::string body; // after "DEVICE d" and "DIM X AS BYTE": its first line is line 3; PORTX is the device's port
    std::vector<Expected> reported; // every error line of the result, in order
    // Looked for in every line of the result, warnings included, and not just in the expected
    // errors. These words do not go through WithPort, so a PORTX written here would be searched
    // for literally.
    std::vector<std::string> never;
    // When true, the number of errors may exceed the list but not fall below it, and the listed
    // ones must still come first. Rows that leave this member out get false, which demands the
    // exact number.
    bool blockLeftOpen = false; // the mistake ends a FOR line before its NEXT: more may follow
};

// Gives the table by reference, so the loop in the test can hold references to its rows without
// copying their strings and vectors.
const std::vector<MistakeCase>& Cases() {
    // Being static, the table is built at the first call and lives until the program ends. The
    // test calls Cases() once per device, and the later calls reuse the same rows.
    static const std::vector<MistakeCase> cases = {
        {"a _ after no comma", "X = 1 _\nX = 2\nX = 3\n", {{3, "A line continuation '_' must follow the comma of a list"}}, {"not defined"}},
        {"a _ ending the file", "X = 1 _", {{3, "A line continuation '_' must follow the comma of a list"}}, {"not defined"}},
        {"a WEND inside a REPEAT", "REPEAT\nINC X\nWEND\nX = 2\n",
         {{5, "WEND without WHILE; REPEAT of line 3 is still open"}, {3, "REPEAT without corresponding UNTIL"}},
         {"Value Expected"}},
        {"an ENDIF inside a REPEAT", "REPEAT\nINC X\nENDIF\nX = 2\n",
         {{5, "ENDIF without IF; REPEAT of line 3 is still open"}, {3, "REPEAT without corresponding UNTIL"}},
         {"Value Expected"}},
        {"a REPEAT that the program ends", "X = 2\nREPEAT\nINC X\n", {{4, "REPEAT without corresponding UNTIL"}}, {"Value Expected"}},

        // A quoted text of other than one character where a number is read, in every statement
        // that reads one.
        {"a string in an IF comparison", "IF X = \"AB\" THEN X = 1", {{3, kStringWords}}, {"THEN directive"}},
        {"a string left of an IF comparison", "IF \"AB\" = X THEN X = 1", {{3, kStringWords}}, {"THEN directive"}},
        {"a string after a connective", "IF X = \"A\" OR X = \"BC\" THEN X = 1", {{3, "String \"BC\" where a number is needed"}}, {}},
        {"a string as a CASE value", "SELECT X\nCASE \"AB\"\nX = 1\nENDSELECT", {{4, kStringWords}}, {"Comma missing"}},
        {"a string in a CASE list", "SELECT X\nCASE 1, \"AB\"\nX = 1\nENDSELECT", {{4, kStringWords}}, {"Comma missing"}},
        {"a string as a CASE bound", "SELECT X\nCASE 1 TO \"AB\"\nX = 1\nENDSELECT", {{4, kStringWords}}, {"Unrecognised"}},
        {"a string after a CASE operator", "SELECT X\nCASE < \"AB\"\nX = 1\nENDSELECT", {{4, kStringWords}}, {"Comma missing"}},
        {"a string as the selector", "SELECT \"AB\"\nCASE 1\nENDSELECT", {{3, kStringWords}}, {"Unrecognised"}},
        {"a string assigned", "X = \"AB\"", {{3, kStringWords}}, {"Unrecognised"}},
        {"a string in a sum", "X = \"AB\" + 1", {{3, kStringWords}}, {"Unrecognised"}},
        {"a string after an operator", "X = 1 + \"AB\"", {{3, kStringWords}}, {"Unrecognised"}},
        {"a string after MAX", "X = X MAX \"AB\"", {{3, kStringWords}}, {"Unrecognised"}},
        {"a string with a dot in it", "X = \"A.B\"", {{3, "String \"A.B\" where a number is needed"}}, {"Unrecognised"}},
        {"an empty string", "X = \"\"", {{3, "String \"\" where a number is needed"}}, {}},
        {"a quote left open", "X = \"A", {{3, "'\"A' Character String End Quote Missing"}}, {}},
        {"a string as a SYMBOL value", "SYMBOL STXT = \"ABC\"\nX = STXT", {{3, "String \"ABC\" where a number is needed"}}, {"Unrecognised"}},
        {"a string in a SYMBOL expression", "SYMBOL STXT = 1 + \"AB\"", {{3, kStringWords}}, {"Unrecognised"}},
        {"a string in a WHILE condition", "WHILE X = \"AB\"\nINC X\nWEND", {{3, kStringWords}}, {"Syntax Error"}},
        {"a string in an UNTIL condition", "REPEAT\nINC X\nUNTIL X = \"AB\"", {{5, kStringWords}}, {"Unrecognised"}},
        {"a string as a FOR start", "FOR X = \"AB\" TO 5 : NEXT", {{3, kStringWords}}, {"'TO' directive missing"}},
        {"a string as a FOR end", "FOR X = 1 TO \"AB\" : NEXT", {{3, kStringWords}}, {"Unrecognised"}, true},
        {"a string as a FOR step", "FOR X = 1 TO 5 STEP \"AB\" : NEXT", {{3, kStringWords}}, {"Unrecognised"}, true},
        {"a string as an index", "DIM BUF[4] AS BYTE\nBUF[\"AB\"] = 1", {{4, kStringWords}}, {"bracket"}},
        {"a string as a delay", "DELAYMS \"AB\"", {{3, kStringWords}}, {"Unrecognised"}},
        {"a string as a pin", "HIGH \"AB\"", {{3, kStringWords}}, {"Pin number 65"}},
        {"a string as a bit number", "SETBIT X, \"AB\"", {{3, kStringWords}}, {}},
        {"a string as an address", "POKE \"AB\", X", {{3, kStringWords}}, {}},

        // CASE ELSE is followed by its statements, never by a value.
        {"a number after CASE ELSE", "SELECT X\nCASE 1\nX = 2\nCASE ELSE 5\nX = 3\nENDSELECT", {{6, kCaseElseWords}}, {"Cannot assign"}},
        {"a signed number after CASE ELSE", "SELECT X\nCASE ELSE -5\nENDSELECT", {{4, kCaseElseWords}}, {"Unrecognised"}},
        {"a quoted character after CASE ELSE", "SELECT X\nCASE ELSE \"A\"\nENDSELECT", {{4, kCaseElseWords}}, {"Unrecognised"}},
        {"a range after CASE ELSE", "SELECT X\nCASE ELSE 1 TO 5\nENDSELECT", {{4, kCaseElseWords}}, {"Cannot assign"}},
        {"a constant after CASE ELSE", "SYMBOL KFIVE = 5\nSELECT X\nCASE ELSE KFIVE\nENDSELECT", {{5, kCaseElseWords}}, {"Cannot assign"}},
        {"a variable after CASE ELSE", "SELECT X\nCASE ELSE X\nENDSELECT", {{4, kCaseElseWords}}, {"Assignment operator"}},
        {"a value after TCASE ELSE", "SELECT X\nCASE 1\nTCASE ELSE 5\nENDSELECT", {{5, kCaseElseWords}}, {"Cannot assign"}},

        // A word after a condition or an expression that no operator starts is named.
        {"DO after a WHILE condition", "WHILE X < 5 DO\nINC X\nWEND", {{3, "Unexpected 'DO' after the WHILE condition"}}, {"Syntax error"}},
        {"a word after a lone WHILE operand", "WHILE X LOOP\nINC X\nWEND", {{3, "Unexpected 'LOOP' after the WHILE condition"}}, {"Syntax"}},
        {"a number after a WHILE condition", "WHILE X < 5 5\nINC X\nWEND", {{3, "Unexpected '5' after the WHILE condition"}}, {"Syntax"}},
        {"DO after an UNTIL condition", "REPEAT\nINC X\nUNTIL X = 5 DO", {{5, "Unrecognised character ' DO '"}}, {"Syntax error"}},
        {"DO before THEN", "IF X < 5 DO THEN X = 1", {{3, "THEN directive missing from IF command"}}, {"Syntax error"}},
        {"DO after the statement of a THEN", "IF X < 5 THEN X = 1 DO", {{3, "Unrecognised character ' DO '"}}, {"Syntax error"}},
        {"DO after an assignment", "X = X + 1 DO", {{3, "Unrecognised character ' DO '"}}, {"Syntax error"}},
        {"a word after a MIN", "X = X MIN 3 MAYBE", {{3, "Unrecognised characters ' MAYBE '"}}, {"Syntax error"}},
        {"DO after a command's value", "DELAYMS X + 3 DO", {{3, "Unrecognised character ' DO '"}}, {"Syntax error"}},
        {"DO after a SYMBOL value", "SYMBOL KSIX = 3 + 3 DO", {{3, "Unrecognised character ' DO '"}}, {"Syntax error"}},

        // A dot with no bit number, or a signed one, wherever a bit is read.
        {"a negative bit assigned", "X.-1 = 1", {{3, "The bit number after 'X.' must be 0 to 7"}}, {"Assignment operator"}},
        {"a missing bit assigned", "X. = 1", {{3, "The bit number after 'X.' must be 0 to 7"}}, {}},
        {"a complemented bit assigned", "X.~1 = 1", {{3, "The bit number after 'X.' must be 0 to 7"}}, {"Assignment operator"}},
        {"a negative bit of a WORD read", "DIM WV AS WORD\nX = WV.-1", {{4, "The bit number after 'WV.' must be 0 to 15"}}, {}},
        {"a missing bit of a WORD read", "DIM WV AS WORD\nX = WV. + 1", {{4, "The bit number after 'WV.' must be 0 to 15"}}, {}},
        {"a negative bit compared", "IF X.-1 = 1 THEN X = 1", {{3, "The bit number after 'X.' must be 0 to 7"}}, {}},
        {"a missing bit in a loop condition", "WHILE X. = 1\nINC X\nWEND", {{3, "The bit number after 'X.' must be 0 to 7"}}, {}},
        {"a negative bit to INC", "INC X.-1", {{3, "The bit number after 'X.' must be 0 to 7"}}, {}},
        {"a negative pin bit to HIGH", "HIGH PORTX.-1", {{3, "The bit number after 'PORTX.' must be 0 to 7"}}, {}},
        {"a missing pin bit to LOW", "LOW PORTX.", {{3, "The bit number after 'PORTX.' must be 0 to 7"}}, {}},
        {"a complemented pin bit to TOGGLE", "TOGGLE PORTX.~1", {{3, "The bit number after 'PORTX.' must be 0 to 7"}}, {}},
        {"a negative pin bit assigned", "PORTX.-1 = 1", {{3, "The bit number after 'PORTX.' must be 0 to 7"}}, {"Assignment operator"}},
        {"a negative bit as a SYMBOL", "SYMBOL LED = PORTX.-1", {{3, "The bit number after 'PORTX.' must be 0 to 7"}}, {"Unrecognised"}},
        {"a missing bit as a SYMBOL", "SYMBOL LED = X.", {{3, "The bit number after 'X.' must be 0 to 7"}}, {"Unrecognised"}},
        {"a negative bit as a DIM alias", "DIM LED AS PORTX.-1", {{3, "The bit number after 'PORTX.' must be 0 to 7"}}, {"Comma missing"}},
        {"a negative constant as the bit", "SYMBOL NEGBIT = -1\nHIGH PORTX.NEGBIT", {{4, "The bit number after 'PORTX.' must be 0 to 7"}}, {}},
    };
    return cases;
}

// A device and the text that stands for PORTX on it. Both views point at string literals, which
// outlive every use.
struct Device {
    std::string_view name;
    std::string_view port;
};

// One part for each core the rows must hold on. The 12F509 calls its port GPIO, and this is why
// the rows write PORTX instead of a real name. A row added to the table has to be valid on all
// three.
constexpr Device kDevices[] = {{"12F509", "GPIO"}, {"16F877A", "PORTB"}, {"18F452", "PORTB"}};

// The text with every PORTX written as the device's port.
std::string WithPort(std::string text, std::string_view port) {
    // The search resumes behind the name just written, so a port name is never scanned again and
    // the loop ends whatever the name contains. With GPIO, "HIGH PORTX.-1" has its match at 5,
    // becomes "HIGH GPIO.-1", and the search goes on from 9. The 5 in the replacement is the
    // length of PORTX, while the step uses the port's own length, as the two can differ.
    for (size_t at = text.find("PORTX"); at != std::string::npos; at = text.find("PORTX", at + port.size()))
        text.replace(at, 5, port);
    // The parameter was taken by value, so the edits touched a copy and the table's row still says
    // PORTX for the next device.
    return text;
}

// Runs every row on every device inside a single test. The checks are EXPECTs, which do not stop
// the test, so one failing row does not hide the results of the rows after it.
TEST(MessageWords, EachMistakeIsNamedAtItsLine) {
    for (const auto& [device, port] : kDevices) {
        for (const MistakeCase& k : Cases()) {
            // Two lines go before the body, which makes its first line number 3. A line added here
            // would shift every line number in the table.
            const std::string source = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\n" + WithPort(k.body, port);
            // Declared inside the inner loop, so each compile works with its own TempDir and not
            // with that of the row before.
            TempDir dir;
            CompileOptions options;
            // The checks below read only the exit status and the result lines, so no assembly is
            // asked for.
            options.assemble = false;
            const CompileOutcome out = CompileText(dir, source, options);
            // Added to each check as its failure text. Since all rows share one test, the device,
            // the row's description and the full result are what tell which compile went wrong.
            const std::string what = std::string(device) + " " + std::string(k.what) + "\n" + out.ResultText();
            EXPECT_EQ(out.exitStatus, 1) << what;
            std::vector<std::string> errors;
            // Collects only the placed error lines. The leading "ERROR" line, warnings and
            // reminders do not count towards the number compared with the row.
            for (const std::string& line : out.result)
                if (line.starts_with("Error at Line [")) errors.push_back(line);
            // A refused opening line may leave its block open: what that reports after it is
            // another case's matter.
            if (k.blockLeftOpen)
                EXPECT_GE(errors.size(), k.reported.size()) << what;
            else
                EXPECT_EQ(errors.size(), k.reported.size()) << what;
            // Pairs the errors with the row by position. A wrong count has only been recorded as a
            // failure at this point, so the smaller size keeps the index inside both vectors; with
            // no errors at all the body does not run.
            for (size_t i = 0; i < std::min(errors.size(), k.reported.size()); ++i) {
                EXPECT_TRUE(errors[i].starts_with("Error at Line [" + std::to_string(k.reported[i].line) + "]")) << what;
                // The expected words get the same port as the source, so 'PORTX.' in a row is
                // looked for as 'GPIO.' on the 12F509 and as 'PORTB.' on the other two.
                EXPECT_NE(errors[i].find(WithPort(k.reported[i].words, port)), std::string::npos) << what;
            }
            // Goes through the whole result again and not the collected errors, so a forbidden
            // text is also caught in a warning or in an extra error that blockLeftOpen lets pass.
            for (const std::string& line : out.result)
                for (const std::string& words : k.never) EXPECT_EQ(line.find(words), std::string::npos) << what;
        }
    }
}

} // namespace message_words
