// gpasm runs case-sensitive: with -i its every symbol lookup compares without regard to case, and its
// time then grows with the square of the program's length. The compiler writes each name in the
// letters of its definition; only the program's own assembler text (ASM blocks, @ lines, #
// directives) may name a symbol in other letters, and those lines are written again as the names are
// defined: the device's names (upper case, as the device file lists them), the definitions of the
// device include, the support files, the library file and the .ASM. A program that includes
// assembler files of its own, whose text is not the compiler's to rewrite, is assembled with -i.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Compiler;

// Names by their letters in any case -> the spelling of their definition; the first definition wins.
class AssemblerSpellings {
public:
    // The assembler's own words (directives, mnemonics) in upper case, which gpasm reads in any
    // letters: written in the first column they define no name.
    explicit AssemblerSpellings(const std::set<std::string, std::less<>>* assemblerWords = nullptr) : assemblerWords_(assemblerWords) {}
    void Define(std::string_view name);
    // The names a text defines: the first word of a line that starts in the first column (a label,
    // an EQU, SET, = or MACRO name; not a mnemonic or a directive), and the name of a #define.
    void DefineNamesOf(const std::vector<std::string>& lines);
    void DefineNamesOfLine(std::string_view line);
    // Writes every name of the line that is defined in other letters as defined, outside comments,
    // quoted text, include lines and the options of LIST and PROCESSOR. True when it changed.
    bool RespellLine(std::string& line) const;
    bool Respell(std::vector<std::string>& lines) const; // each line; true when one changed
    // Each name of the lines written in other letters than its definition, as "name (defined as
    // Name)", once.
    std::vector<std::string> Misspelled(const std::vector<std::string>& lines) const;
    // The defined spelling of a name, or nullptr.
    const std::string* Find(std::string_view name) const;

private:
    bool IsAssemblerWord(std::string_view word) const;
    void Grow();
    const std::set<std::string, std::less<>>* assemblerWords_;
    std::vector<std::string> slots_; // open addressing by a hash of the letters in upper case
    size_t used_ = 0;
};

// The files an include line of assembler text names ("path", <path> or a bare path), in its order.
std::vector<std::string> IncludedFiles(const std::vector<std::string>& lines);

// Every name the assembler text can reach, as defined: the device's names (upper case, as the
// device file lists them), the definitions of the device include and the support files the library
// includes, the library's and the .ASM's own.
AssemblerSpellings DefinedSpellings(const Compiler& c, const std::vector<std::string>& asmText, const std::vector<std::string>& library);

// Writes the program's own lines of the .ASM (asmText, as written to the file) in the spelling of the
// definitions, and writes the file again when one changed; or, when the program includes assembler
// files of its own, has the assembler ignore case (c.drv.AssemblerIgnoresCase). False when the file
// could not be written again: `why` gives the system's reason.
bool SpellProgramAssembler(Compiler& c, std::vector<std::string>& asmText, std::string& why);

// The check that the compiler writes every name as it is defined: each name of the written .ASM and
// library file whose letters differ from its definition's.
std::vector<std::string> MisspelledAssemblerNames(const Compiler& c);
