// docs/LANGUAGE.md is the reference users write programs from, so it must not drift from the compiler:
// every example block in it (a fence opened with ```basic) is compiled and assembled inside the
// document's own prelude and epilogue blocks, for the device its fence names; every syntax line is
// compiled with the document's sample operands, its optional parts left out and written; every statement,
// function and DECLARE option the compiler knows is described in it; and its list of reserved words
// is the compiler's list of protected keywords.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Compiler.h"
#include "Language_document.h"
#include "Parallel.h"
#include "TestSupport.h"
#include "declarations/Declare_options.h"
#include "driver/Device_files.h"
#include "driver/Driver.h"
#include "frontend/Dispatcher.h"
#include "frontend/Keywords.h"

namespace {

using kxdoc::Block;
using kxdoc::DocumentPath;
using kxdoc::DocumentText;
using kxdoc::ExampleProgram;
using kxdoc::FencedBlocks;
using kxdoc::Has;
using kxdoc::Tagged;
using kxdoc::Words;

TEST(LanguageReference, EveryExampleCompilesAndAssembles) {
    const auto blocks = FencedBlocks(DocumentText());
    const Block* prelude = Tagged(blocks, "prelude");
    const Block* epilogue = Tagged(blocks, "epilogue");
    ASSERT_TRUE(prelude && epilogue) << DocumentPath() << " has lost its prelude or epilogue block";
    std::vector<const Block*> examples;
    // A block that states what it gives is built and run by the simulator test of the reference, for
    // the parts its directives name.
    for (const Block& block : blocks)
        if (block.kind == "basic" && &block != prelude && &block != epilogue && !kxdoc::StatesItsResult(block)) examples.push_back(&block);
    ASSERT_FALSE(examples.empty());
    std::vector<std::string> failures(examples.size());
    kxtest::RunInParallel(examples.size(), [&](size_t k) {
        const Block& example = *examples[k];
        const std::string program = ExampleProgram(example, *prelude, *epilogue);
        kxtest::TempDir dir;
        const auto out = kxtest::CompileText(dir, program);
        if (!out.succeeded) failures[k] = "docs/LANGUAGE.md line " + std::to_string(example.line) + ":\n" + program + "---\n" + out.ResultText();
    });
    for (const std::string& failure : failures) EXPECT_TRUE(failure.empty()) << failure;
}

// The document's words outside its reserved-word list.
std::set<std::string> DescribedWords(const std::vector<Block>& blocks, const std::string& document) {
    std::string text = document;
    for (const Block& block : blocks)
        if (block.kind == "reserved") {
            const size_t at = text.find(block.text);
            if (at != std::string::npos) text.erase(at, block.text.size());
        }
    std::set<std::string> words;
    static const std::regex word(R"([A-Z_][A-Z0-9_]*\$?)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) words.insert(it->str());
    return words;
}

TEST(LanguageReference, DescribesEveryStatementFunctionAndOption) {
    const std::string document = DocumentText();
    const auto words = DescribedWords(FencedBlocks(document), document);
    for (const Keyword& keyword : KeywordTable()) {
        if (keyword.KeywordClass != ClassStatement && keyword.KeywordClass != ClassFunction) continue;
        EXPECT_TRUE(words.contains(std::string(keyword.word))) << keyword.word << " is not described in docs/LANGUAGE.md";
    }
    // The statement words that are no keywords (the typed moves, the # words) are statements too; the
    // PIC mnemonics are the device's own and described by its data sheet.
    for (const StatementRow& row : StatementTable()) {
        if (row.step == DispatchStep::Mnemonic) continue;
        std::string word(row.word);
        if (!word.empty() && word.front() == '#') word.erase(0, 1);
        EXPECT_TRUE(words.contains(word)) << row.word << " is not described in docs/LANGUAGE.md";
    }
    for (std::string_view option : DeclareOptionWords())
        EXPECT_TRUE(words.contains(std::string(option))) << "DECLARE " << option << " is not described in docs/LANGUAGE.md";
}

TEST(LanguageReference, ReservedWordsAreTheProtectedKeywords) {
    const auto blocks = FencedBlocks(DocumentText());
    const auto listed = std::find_if(blocks.begin(), blocks.end(), [](const Block& b) { return b.kind == "reserved"; });
    ASSERT_NE(listed, blocks.end()) << "docs/LANGUAGE.md has no ```reserved block";
    const auto words = Words(listed->text);
    const std::set<std::string> documented(words.begin(), words.end());
    std::set<std::string> protectedWords;
    for (const Keyword& keyword : KeywordTable())
        if (keyword.KeywordClass != ClassItemModifier) protectedWords.insert(std::string(keyword.word));
    for (const std::string& word : protectedWords)
        EXPECT_TRUE(documented.contains(word)) << word << " is protected but missing from the reserved words";
    for (const std::string& word : documented) EXPECT_TRUE(protectedWords.contains(word)) << word << " is listed as reserved but is no keyword";
    // And the compiler refuses each of them as a variable's name.
    const std::vector<std::string> list(documented.begin(), documented.end());
    std::vector<std::string> accepted(list.size());
    kxtest::RunInParallel(list.size(), [&](size_t k) {
        kxtest::TempDir dir;
        kxtest::CompileOptions options;
        options.assemble = false;
        const auto out = kxtest::CompileText(dir, "DIM " + list[k] + " AS BYTE\nEND\n", options);
        if (out.succeeded) accepted[k] = list[k] + ": " + out.ResultText();
    });
    for (const std::string& word : accepted) EXPECT_TRUE(word.empty()) << "a reserved word was not refused as a name: " << word;
}

// ---- the syntax lines ------------------------------------------------------------------------------
// Every syntax line (the lines indented by four blanks, a group of them up to a blank line) is
// compiled with the sample operands of the document's ```samples block: once with every optional
// part left out and once with each written (a repeated part once), so that a syntax line the compiler
// refuses as written fails here.

// placeholder -> its samples; the n-th use of a placeholder on a line takes the n-th sample.
using SyntaxSamples = std::map<std::string, std::vector<std::string>>;

SyntaxSamples ReadSamples(const std::vector<Block>& blocks) {
    SyntaxSamples samples;
    for (const Block& block : blocks) {
        if (block.kind != "samples") continue;
        // "placeholder = sample ; sample": a sample may hold blanks and "=" ("condition = B = 1").
        std::istringstream lines(block.text);
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find(" = ");
            if (equals == std::string::npos) continue;
            std::vector<std::string>& list = samples[line.substr(0, equals)];
            std::string rest = line.substr(equals + 3);
            for (size_t start = 0;;) {
                const size_t bar = rest.find(" ; ", start);
                list.push_back(rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                if (bar == std::string::npos) break;
                start = bar + 3;
            }
        }
    }
    return samples;
}

struct SyntaxGroup {
    int line = 0;
    std::vector<std::string> lines;
};

// The groups of syntax lines outside the fenced blocks.
std::vector<SyntaxGroup> SyntaxGroups(const std::string& document) {
    std::vector<SyntaxGroup> groups;
    std::istringstream lines(document);
    int number = 0;
    bool fenced = false, open = false;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) fenced = !fenced;
        const bool syntax = !fenced && line.size() > 4 && line.rfind("    ", 0) == 0 && line[4] != ' ';
        const bool inner = !fenced && open && line.rfind("      ", 0) == 0; // an indented body line of the group
        if (!syntax && !inner) {
            open = false;
            continue;
        }
        if (!open) groups.push_back({number, {}});
        open = true;
        groups.back().lines.push_back(line.substr(4));
    }
    return groups;
}

// Drops what follows two blanks and "(" or "'": a remark on the line.
std::string WithoutRemark(std::string line) {
    static const std::regex remark(R"(\s{2,}[('].*$)");
    return std::regex_replace(line, remark, "");
}

// Removes the optional parts, innermost first, or writes them without their braces. Quoted braces
// ('{' and '}') are the statement's own and stay.
std::string ResolveOptional(std::string line, bool keep) {
    static const std::regex quotedOpen("'\\{'"), quotedClose("'\\}'");
    line = std::regex_replace(std::regex_replace(line, quotedOpen, "\x01"), quotedClose, "\x02");
    for (;;) {
        const size_t close = line.find('}');
        if (close == std::string::npos) break;
        const size_t open = line.rfind('{', close);
        if (open == std::string::npos) break;
        line = line.substr(0, open) + (keep ? line.substr(open + 1, close - open - 1) : "") + line.substr(close + 1);
    }
    for (char& ch : line) ch = ch == '\x01' ? '{' : ch == '\x02' ? '}' : ch;
    return line;
}

// The first of the words a "|" joins.
std::string FirstAlternatives(const std::string& line) {
    static const std::regex alternatives(R"(([A-Za-z0-9_$.-]+)(\|[A-Za-z0-9_$.-]+)+)");
    return std::regex_replace(line, alternatives, "$1");
}

// Each placeholder (a word in lower case) replaced by its sample; empty when one has none.
std::string Instantiate(const std::string& line, const SyntaxSamples& samples, std::string& missing) {
    static const std::regex placeholder(R"([a-z][a-z0-9-]*(\(s\))?)");
    std::map<std::string, size_t> uses;
    std::string out;
    size_t last = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), placeholder); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position());
        // A lower-case run inside a word of capitals (RETURN_kind) is a placeholder as well.
        const std::string word = it->str();
        const auto found = samples.find(word);
        if (found == samples.end()) {
            missing = word;
            return "";
        }
        const size_t use = uses[word]++;
        out += line.substr(last, at - last) + found->second[use % found->second.size()];
        last = at + word.size();
    }
    return out + line.substr(last);
}

// The prefix lines and the device a group needs, by its first word: the statements of hardware the
// default 16F877A program does not have. The samples stand for the operands; this is the setting.
struct GroupSetting {
    const char* firstWord;
    const char* device;
    const char* before;
};
constexpr GroupSetting kGroupSettings[] = {
    {"DEVICE", "whole", ""},
    {"PLOT", "16F877A", "DECLARE LCD_TYPE GRAPHIC\n"},
    {"CDATA", "18F452", ""},
    {"CONTEXT", "18F452", ""},
    {"USBINIT", "16C745", "DECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\n"},
};

TEST(LanguageReference, EverySyntaxLineCompilesWithSampleOperands) {
    const std::string document = DocumentText();
    const auto blocks = FencedBlocks(document);
    const SyntaxSamples samples = ReadSamples(blocks);
    ASSERT_FALSE(samples.empty()) << "docs/LANGUAGE.md has no ```samples block";
    const Block* prelude = Tagged(blocks, "prelude");
    const Block* epilogue = Tagged(blocks, "epilogue");
    ASSERT_TRUE(prelude && epilogue);
    const auto groups = SyntaxGroups(document);
    ASSERT_GT(groups.size(), 40u);
    std::vector<std::string> failures(groups.size() * 2);
    kxtest::RunInParallel(failures.size(), [&](size_t k) {
        const SyntaxGroup& group = groups[k / 2];
        const bool keep = k % 2 == 1;
        std::string body, missing;
        for (const std::string& raw : group.lines) {
            const std::string line = Instantiate(FirstAlternatives(ResolveOptional(WithoutRemark(raw), keep)), samples, missing);
            if (!missing.empty()) {
                failures[k] = "docs/LANGUAGE.md line " + std::to_string(group.line) + ": no sample for '" + missing + "'";
                return;
            }
            if (line.find_first_not_of(" .") != std::string::npos) body += line + "\n";
        }
        Block example;
        example.text = body;
        const std::string firstWord = Words(body).empty() ? "" : Words(body).front();
        for (const GroupSetting& setting : kGroupSettings)
            if (firstWord == setting.firstWord) {
                example.info = {setting.device};
                example.text = setting.before + body;
            }
        const std::string program = ExampleProgram(example, *prelude, *epilogue);
        kxtest::TempDir dir;
        kxtest::CompileOptions options;
        options.extraFiles["SAMPLE.INC"] = "' an INCLUDE file\n";
        const auto out = kxtest::CompileText(dir, program, options);
        if (!out.succeeded)
            failures[k] = "docs/LANGUAGE.md line " + std::to_string(group.line) + (keep ? " (optional parts written)" : "") + ":\n" + program +
                          "---\n" + out.ResultText();
    });
    for (const std::string& failure : failures) EXPECT_TRUE(failure.empty()) << failure;
}

} // namespace
