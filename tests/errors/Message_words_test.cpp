// Mistakes refused at their line with a message that names the mistake, on every core: each case
// gives the lines that must be reported, the words each message must hold, and words no message may
// hold (the beside-the-point messages these mistakes used to give).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

using namespace kxtest;

namespace message_words {

struct Expected {
    int line;
    std::string words;
};

struct MistakeCase {
    std::string_view what;
    std::string body; // after "DEVICE d" and "DIM X AS BYTE": its first line is line 3
    std::vector<Expected> reported; // every error line of the result, in order
    std::vector<std::string> never;
};

const std::vector<MistakeCase>& Cases() {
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
    };
    return cases;
}

constexpr std::string_view kDevices[] = {"12F509", "16F877A", "18F452"};

TEST(MessageWords, EachMistakeIsNamedAtItsLine) {
    for (const std::string_view device : kDevices) {
        for (const MistakeCase& k : Cases()) {
            const std::string source = "DEVICE " + std::string(device) + "\nDIM X AS BYTE\n" + k.body;
            TempDir dir;
            CompileOptions options;
            options.assemble = false;
            const CompileOutcome out = CompileText(dir, source, options);
            const std::string what = std::string(device) + " " + std::string(k.what) + "\n" + out.ResultText();
            EXPECT_EQ(out.exitStatus, 1) << what;
            std::vector<std::string> errors;
            for (const std::string& line : out.result)
                if (line.starts_with("Error at Line [")) errors.push_back(line);
            ASSERT_EQ(errors.size(), k.reported.size()) << what;
            for (size_t i = 0; i < errors.size(); ++i) {
                EXPECT_TRUE(errors[i].starts_with("Error at Line [" + std::to_string(k.reported[i].line) + "]")) << what;
                EXPECT_NE(errors[i].find(k.reported[i].words), std::string::npos) << what;
            }
            for (const std::string& line : out.result)
                for (const std::string& words : k.never) EXPECT_EQ(line.find(words), std::string::npos) << what;
        }
    }
}

} // namespace message_words
