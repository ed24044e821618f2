// docs/LANGUAGE.md is the reference users write programs from, so it must not drift from the compiler:
// every example block in it (a fence opened with ```basic) is compiled and assembled inside the
// document's own prelude and epilogue blocks, for the device its fence names; every statement,
// function and DECLARE option the compiler knows is described in it; and its list of reserved words
// is the compiler's list of protected keywords.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Compiler.h"
#include "Parallel.h"
#include "TestSupport.h"
#include "declarations/Declare_options.h"
#include "driver/Device_files.h"
#include "driver/Driver.h"
#include "frontend/Dispatcher.h"
#include "frontend/Keywords.h"

namespace {

struct Block {
    int line = 0;                   // the document's line of the opening fence
    std::vector<std::string> info;  // the words after ```basic (a device, whole, prelude, epilogue)
    std::string kind;               // the fence's language ("basic", "reserved", or empty)
    std::string text;
};

std::string DocumentPath() { return kxtest::TestsDir() + "../docs/LANGUAGE.md"; }

std::string DocumentText() {
    std::ifstream in(DocumentPath());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<Block> FencedBlocks(const std::string& document) {
    std::vector<Block> blocks;
    std::istringstream lines(document);
    int number = 0;
    Block* open = nullptr;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.rfind("```", 0) != 0) {
            if (open) open->text += line + "\n";
            continue;
        }
        if (open) {
            open = nullptr;
            continue;
        }
        Block block;
        block.line = number;
        std::vector<std::string> words = Words(line.substr(3));
        if (!words.empty()) {
            block.kind = words.front();
            block.info.assign(words.begin() + 1, words.end());
        }
        blocks.push_back(block);
        open = &blocks.back();
    }
    return blocks;
}

bool Has(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

const Block* Tagged(const std::vector<Block>& blocks, const std::string& tag) {
    for (const Block& block : blocks)
        if (block.kind == "basic" && Has(block.info, tag)) return &block;
    return nullptr;
}

bool IsTwelveBitDevice(const std::string& device) {
    Compiler c;
    DerivePaths(c, "PROG.BAS", kxtest::BuildDir());
    c.device.DeviceName = device;
    return LoadDeviceInfo(c) && c.device.core == Core::Bits12;
}

std::set<std::string> LabelsDefinedIn(const std::string& text) {
    std::set<std::string> labels;
    static const std::regex label(R"(^\s*([A-Za-z_]\w*):)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, label)) labels.insert(m[1].str());
    }
    return labels;
}

// The program an example block is compiled in: the block alone when it is a whole program, otherwise
// the device line, the prelude (without its DWORD and FLOAT line on a 12-bit device), the block, and
// the epilogue without the labels the block defines itself.
std::string ExampleProgram(const Block& example, const Block& prelude, const Block& epilogue) {
    if (Has(example.info, "whole")) return example.text + "END\n";
    const std::string device = example.info.empty() ? "16F877A" : example.info.front();
    const bool twelveBit = IsTwelveBitDevice(device);
    std::string program = "DEVICE " + device + "\n";
    std::istringstream preludeLines(prelude.text);
    for (std::string line; std::getline(preludeLines, line);)
        if (!twelveBit || (line.find("DWORD") == std::string::npos && line.find("FLOAT") == std::string::npos)) program += line + "\n";
    program += example.text;
    const auto defined = LabelsDefinedIn(example.text);
    std::istringstream epilogueLines(epilogue.text);
    for (std::string line; std::getline(epilogueLines, line);) {
        const auto labels = LabelsDefinedIn(line);
        if (labels.size() == 1 && defined.contains(*labels.begin())) continue;
        program += line + "\n";
    }
    return program;
}

TEST(LanguageReference, EveryExampleCompilesAndAssembles) {
    const auto blocks = FencedBlocks(DocumentText());
    const Block* prelude = Tagged(blocks, "prelude");
    const Block* epilogue = Tagged(blocks, "epilogue");
    ASSERT_TRUE(prelude && epilogue) << DocumentPath() << " has lost its prelude or epilogue block";
    std::vector<const Block*> examples;
    for (const Block& block : blocks)
        if (block.kind == "basic" && &block != prelude && &block != epilogue) examples.push_back(&block);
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

} // namespace
