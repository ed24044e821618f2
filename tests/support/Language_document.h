// docs/LANGUAGE.md read as the tests need it: its fenced blocks, and the program an example block is
// compiled or run in (the document's prelude and epilogue around it, for a device).
#pragma once

#include <string>
#include <vector>

namespace kxdoc {

struct Block {
    int line = 0;                   // the document's line of the opening fence
    std::vector<std::string> info;  // the words after ```basic (a device, whole, prelude, epilogue)
    std::string kind;               // the fence's language ("basic", "reserved", or empty)
    std::string text;
    std::string heading;            // the heading the block stands under ("### PRINT (LCDOUT), CLS" without the #s)
};

std::string DocumentPath();
std::string DocumentText();
std::vector<std::string> Words(const std::string& text);
std::vector<Block> FencedBlocks(const std::string& document);
bool Has(const std::vector<std::string>& words, const std::string& word);
// The ```basic block whose fence carries the tag (prelude, epilogue); nullptr when there is none.
const Block* Tagged(const std::vector<Block>& blocks, const std::string& tag);
// The device the block's fence names, 16F877A when it names none.
std::string FenceDevice(const Block& example);
// The program an example block is compiled in: the block alone when it is a whole program, otherwise
// the device line, the prelude (without its DWORD and FLOAT line on a 12-bit device), the block, and
// the epilogue without the labels the block defines itself. An empty device is the fence's.
std::string ExampleProgram(const Block& example, const Block& prelude, const Block& epilogue, const std::string& device = "");
// A block that states what it gives: one of its lines is a comment directive ("' expect: W = 300").
bool StatesItsResult(const Block& block);

} // namespace kxdoc
