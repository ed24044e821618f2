// Shared helpers for the test suite: temporary folders, in-process compilations and runs of the
// kambrix program.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Compiler.h"

namespace kxtest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string Write(const std::string& name, const std::string& text) const; // returns the full path
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string path_;
};

// A compiler folder for CompileOptions::compilerFolder: its INC folder holds the built one's files
// and one more, such as a routine a DECLARE names.
class CompilerFolder {
public:
    CompilerFolder(const std::string& incName, const std::string& incText);
    const std::string& path() const { return folder_.path(); }

private:
    TempDir folder_;
};

std::string BuildDir();          // the build folder, which holds kambrix and INC/
std::string TestsDir();          // the tests/ folder of the source tree
std::string KambrixExecutable(); // path of the built program

struct CompileOutcome {
    bool succeeded = false;
    int exitStatus = -1;
    std::vector<std::string> result;  // the .TVR lines
    std::vector<std::string> asmText; // the .ASM lines (empty when none was written)
    std::vector<std::string> library; // the .TVQ lines
    std::vector<std::string> report;  // what the report window would show
    // Each symbol's value in the table the last pass compiled on: for a refused program, the
    // addresses its statements were checked on.
    std::map<std::string, uint32_t> values;
    std::string folder;
    std::string sourcePath;
    bool assemblerIgnoredCase = false; // gpasm ran with -i
    bool HasResultLine(const std::string& line) const;
    bool AsmContains(const std::string& text) const;
    std::string ResultText() const; // all result lines joined with '\n'
};

// Options of an in-process compilation.
struct CompileOptions {
    std::string fileName = "PROG.BAS";
    std::map<std::string, std::string> extraFiles; // name -> text, beside the source
    std::string compilerFolder;                    // default: the build folder
    bool assemble = true;                          // false: a missing assembler program
    // The compilation ends where the assembler would start: for checks of the .ASM, the .TVQ and the
    // symbols alone, on programs whose assembling other tests prove. Without the assembler's listing
    // no short forms are measured: the text is the first compilation's, with the full jumps.
    bool stopBeforeAssembler = false;
};

// The default options, with the compilation ended where the assembler would start.
CompileOptions StopBeforeAssembler();

// Compiles source text in a fresh temporary folder, in this process.
CompileOutcome CompileText(const TempDir& dir, const std::string& source, const CompileOptions& options = {});

struct ProcessOutcome {
    int exitStatus = -1;
    std::string out;
    std::string err;
};
// Runs a program with an argument vector (no shell), capturing its output. The program may use
// cpuSeconds of processor time; wallSeconds (0: ten times cpuSeconds) ends one that sleeps or waits.
// exitStatus is -2 when either limit stopped it.
ProcessOutcome RunProcess(const std::vector<std::string>& argv, const std::string& workingFolder = "", int cpuSeconds = 120,
                          int wallSeconds = 0);

std::vector<std::string> ReadLines(const std::string& path);

// A number as a program writes it in hexadecimal: "$" and upper-case digits ($A0, $1A0).
std::string BasicHex(uint32_t value);

} // namespace kxtest
