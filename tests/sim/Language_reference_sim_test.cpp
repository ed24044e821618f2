// What docs/LANGUAGE.md says a program gives is run in gpsim. A ```basic block that states its result
// carries it in comment directives, the ones the simulator programs use (' expect: W = 300,
// ' expect-serial: "...", ' expect-pin: PORTB.0 = 1, ' device: 16F877A 18F452 ...): the block is built
// inside the document's prelude and epilogue for each part it names (the fence's part when it names
// none) and run, and every value it states must be what the program left. A reader who copies an
// example gets what the document says it gives.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>

#include "Language_document.h"
#include "SimHarness.h"

namespace {

struct CheckedExample {
    kxdoc::Block block;
};

void PrintTo(const CheckedExample& example, std::ostream* out) {
    *out << "docs/LANGUAGE.md line " << example.block.line << " (" << example.block.heading << ")";
}

std::vector<CheckedExample> CheckedExamples() {
    std::vector<CheckedExample> examples;
    for (const kxdoc::Block& block : kxdoc::FencedBlocks(kxdoc::DocumentText()))
        if (block.kind == "basic" && kxdoc::StatesItsResult(block)) examples.push_back({block});
    return examples;
}

// The outcome of running the block on each part its directives name; empty when every run passed.
std::string RunExample(const kxdoc::Block& block) {
    const auto blocks = kxdoc::FencedBlocks(kxdoc::DocumentText());
    const kxdoc::Block* prelude = kxdoc::Tagged(blocks, "prelude");
    const kxdoc::Block* epilogue = kxdoc::Tagged(blocks, "epilogue");
    if (!prelude || !epilogue) return "docs/LANGUAGE.md has lost its prelude or epilogue block";
    const std::string where = "docs/LANGUAGE.md line " + std::to_string(block.line) + " (" + block.heading + "):\n";
    auto parsed = kxsim::ParseDirectives(block.text, kxsim::SourceKind::Basic);
    const kxsim::SimOptions& o = parsed.options;
    if (o.expect.empty() && o.expectFloats.empty() && o.expectPins.empty() && !o.expectSerial && o.expectPulses.empty() &&
        o.expectHighShares.empty() && !o.expectCycles && o.expectLcd.empty())
        parsed.errors.push_back("the block has directives but states no result (expect, expect-serial, expect-pin ...)");
    std::string failures;
    for (const std::string& error : parsed.errors) failures += where + error + "\n";
    if (!failures.empty()) return failures;
    const std::vector<std::string> devices = o.devices.empty() ? std::vector<std::string>{kxdoc::FenceDevice(block)} : o.devices;
    for (const std::string& device : devices) {
        std::string program = kxdoc::ExampleProgram(block, *prelude, *epilogue, device);
        if (kxdoc::Has(block.info, "whole") && devices.size() > 1) program = kxsim::ProgramForDevice(program, device).value_or(program);
        kxsim::SimOptions options = o;
        options.device = device;
        options.devices = {device};
        const auto outcome = kxsim::RunSimProgram(program, options, "REF" + std::to_string(block.line) + ".BAS");
        if (!outcome.Passed()) failures += where + "on the " + device + ":\n" + program + "---\n" + outcome.Diagnosis() + "\n";
    }
    return failures;
}

class ReferenceExample : public ::testing::TestWithParam<CheckedExample> {};

TEST_P(ReferenceExample, GivesWhatTheDocumentSays) {
    const std::string failures = RunExample(GetParam().block);
    EXPECT_TRUE(failures.empty()) << failures;
}

std::string ExampleName(const ::testing::TestParamInfo<CheckedExample>& info) {
    std::string name;
    for (char ch : info.param.block.heading) {
        const bool word = std::isalnum(static_cast<unsigned char>(ch));
        if (word) name += ch;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    if (!name.empty() && name.back() != '_') name += '_';
    return name + "line" + std::to_string(info.param.block.line);
}

INSTANTIATE_TEST_SUITE_P(Document, ReferenceExample, ::testing::ValuesIn(CheckedExamples()), ExampleName);

// The check is worth something only if a wrong value fails it: the first value the document states with
// ' expect:, changed by one, must make its run fail and name the variable.
TEST(ReferenceExampleCheck, AWrongStatedValueFails) {
    static const std::regex expectLine(R"((\n\s*'\s*expect:\s*([A-Za-z_]\w*)\s*=\s*)(-?\d+))");
    const auto examples = CheckedExamples();
    ASSERT_FALSE(examples.empty()) << "docs/LANGUAGE.md states no result a test could run";
    for (const CheckedExample& example : examples) {
        std::smatch m;
        const std::string text = "\n" + example.block.text;
        if (!std::regex_search(text, m, expectLine)) continue;
        kxdoc::Block wrong = example.block;
        wrong.text = (m.prefix().str() + m[1].str() + std::to_string(std::stoll(m[3].str()) + 1) + m.suffix().str()).substr(1);
        const std::string failures = RunExample(wrong);
        EXPECT_NE(failures.find(m[2].str()), std::string::npos) << "a wrong value for " << m[2].str() << " at docs/LANGUAGE.md line "
                                                                  << example.block.line << " was not noticed:\n" << failures;
        return;
    }
    FAIL() << "no block of docs/LANGUAGE.md states a decimal value with ' expect:";
}

// The same for the texts the document states: the first LCD line and the first serial bytes, their
// first character changed, must each make their run fail with the text seen.
TEST(ReferenceExampleCheck, AWrongStatedTextFails) {
    struct TextDirective {
        std::regex line;
        std::string report;
    };
    const TextDirective directives[] = {
        {std::regex(R"((\n\s*'\s*expect-lcd:\s*\d\s*")([^"\\]))"), "expected LCD line"},
        {std::regex(R"((\n\s*'\s*expect-serial:\s*")([^"\\]))"), "expected serial"},
    };
    const auto examples = CheckedExamples();
    for (const TextDirective& directive : directives) {
        bool found = false;
        for (const CheckedExample& example : examples) {
            std::smatch m;
            const std::string text = "\n" + example.block.text;
            if (!std::regex_search(text, m, directive.line)) continue;
            found = true;
            kxdoc::Block wrong = example.block;
            const char changed = m[2].str()[0] == 'Q' ? 'R' : 'Q';
            wrong.text = (m.prefix().str() + m[1].str() + changed + m.suffix().str()).substr(1);
            const std::string failures = RunExample(wrong);
            EXPECT_NE(failures.find(directive.report), std::string::npos)
                << "a wrong text at docs/LANGUAGE.md line " << example.block.line << " was not noticed:\n" << failures;
            break;
        }
        EXPECT_TRUE(found) << "no block of docs/LANGUAGE.md states a text for " << directive.report;
    }
}

} // namespace
