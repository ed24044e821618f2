/*
 * Turns the language document into compilable test programs. The text is split into fenced blocks,
 * the prelude and epilogue are picked out by tag, and ExampleProgram joins them around an example
 * for one device. The device decides which prelude lines stay, and the example's own labels decide
 * which epilogue lines do.
 */
#include "Language_document.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "Compiler.h"
#include "TestSupport.h"
#include "driver/Device_files.h"
#include "driver/Driver.h"

namespace kxdoc {

namespace {

// Loads the part into a throwaway compiler to learn its core. A part that fails to load counts as
// not 12-bit, so its prelude stays whole.
bool IsTwelveBitPart(const std::string& device) {
    Compiler c;
    DerivePaths(c, "PROG.BAS", kxtest::BuildDir());
    c.device.DeviceName = device;
    return LoadDeviceInfo(c) && c.device.core == Core::Bits12;
}

std::set<std::string> LabelsDefinedIn(const std::string& text) {
    std::set<std::string> labels;
    // Only a label that opens a line is found, after optional blanks, so a line yields at most
    // one.
    static const std::regex label(R"(^\s*([A-Za-z_]\w*):)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, label)) labels.insert(m[1].str());
    }
    return labels;
}

} // namespace

std::string DocumentPath() { return kxtest::TestsDir() + "../docs/LANGUAGE.md"; }

// A file that cannot be opened gives an empty string, from which FencedBlocks returns no blocks.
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
    bool open = false;
    std::string heading;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // A fence counts only at the very start of a line; an indented one is ordinary text.
        if (line.rfind("```", 0) != 0) {
            // Inside a block a line starting with # is kept as text and leaves the heading alone.
            // A heading of nothing but # marks becomes empty, because min keeps substr within the
            // line.
            if (open) blocks.back().text += line + "\n";
            else if (line.rfind("#", 0) == 0) heading = line.substr(std::min(line.find_first_not_of("# "), line.size()));
            continue;
        }
        // The block was stored when its fence opened, so closing only clears the flag. A fence
        // left open takes in the rest of the document.
        if (open) {
            open = false;
            continue;
        }
        Block block;
        block.line = number;
        block.heading = heading;
        std::vector<std::string> words = Words(line.substr(3));
        if (!words.empty()) {
            block.kind = words.front();
            block.info.assign(words.begin() + 1, words.end());
        }
        blocks.push_back(block);
        open = true;
    }
    return blocks;
}

bool Has(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The pointer refers into the caller's vector and is valid only while that vector lives and is not
// reallocated.
const Block* Tagged(const std::vector<Block>& blocks, const std::string& tag) {
    for (const Block& block : blocks)
        if (block.kind == "basic" && Has(block.info, tag)) return &block;
    return nullptr;
}

std::string FenceDevice(const Block& example) {
    for (const std::string& word : example.info)
        if (word != "whole" && word != "prelude" && word != "epilogue") return word;
    return "16F877A";
}

std::string ExampleProgram(const Block& example, const Block& prelude, const Block& epilogue, const std::string& device) {
    // A whole program names its own device, so the device argument has no effect here.
    if (Has(example.info, "whole")) return example.text + "END\n";
    const std::string part = device.empty() ? FenceDevice(example) : device;
    const bool twelveBit = IsTwelveBitPart(part);
    std::string program = "DEVICE " + part + "\n";
    std::istringstream preludeLines(prelude.text);
    for (std::string line; std::getline(preludeLines, line);)
        if (!twelveBit || (line.find("DWORD") == std::string::npos && line.find("FLOAT") == std::string::npos)) program += line + "\n";
    program += example.text;
    const auto defined = LabelsDefinedIn(example.text);
    std::istringstream epilogueLines(epilogue.text);
    for (std::string line; std::getline(epilogueLines, line);) {
        // The entire epilogue line goes, including statements after its label, since keeping it
        // would define the label twice. Names must match in case.
        const auto labels = LabelsDefinedIn(line);
        if (labels.size() == 1 && defined.contains(*labels.begin())) continue;
        program += line + "\n";
    }
    return program;
}

bool StatesItsResult(const Block& block) {
    // The word before the colon must be lowercase letters or hyphens: "' expect: W = 300" matches,
    // "' Note: W" does not.
    static const std::regex directive(R"(^\s*'\s*[a-z][a-z-]*:)");
    std::istringstream lines(block.text);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, directive)) return true;
    return false;
}

} // namespace kxdoc
