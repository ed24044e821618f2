/*
 * Splits one fuzz input into a program and an optional include file, compiles it in this process
 * and compares the returned success with the files on disk. CompileFuzzInput writes the sources,
 * runs the compiler and reads the result file back, then CheckOutcome adds a text to broken for
 * each mismatch. Each call has its own Compiler, but files in the folder can outlast it.
 */
#include "Fuzz_compile.h"

#include <filesystem>
#include <fstream>

#include "Compiler.h"
#include "driver/Driver.h"
#include "files/File_names.h"

namespace kxfuzz {

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool IsFailureLine(const std::string& line) {
    return line == "ERROR" || line == "ASSEMBLER ERROR" || line == "ASSEMBLER ERRORS";
}

// What every run must leave: a result file that tells the outcome the compiler returned, and a
// HEX file exactly when it succeeded with the assembler.
void CheckOutcome(const Compiler& c, bool assemble, FuzzOutcome& outcome) {
    auto& broken = outcome.broken;
    // The checks below read result[0], so an empty result must end here.
    if (outcome.result.empty()) return broken.push_back("no result file, or an empty one");
    const bool failureLine = IsFailureLine(outcome.result[0]);
    if (outcome.succeeded && failureLine) broken.push_back("success returned, result file says " + outcome.result[0]);
    if (!outcome.succeeded && !failureLine) broken.push_back("failure returned, result file says " + outcome.result[0]);
    const bool hex = FileExists(c.paths.HexFilePath) || FileExists(c.paths.AssemblerHexPath);
    if (!outcome.succeeded && hex) broken.push_back("a failed run left a HEX file");
    if (outcome.succeeded && assemble && !hex) broken.push_back("a successful run left no HEX file");
}

} // namespace

FuzzOutcome CompileFuzzInput(const std::string& folder, const std::string& input, const std::string& compilerFolder, bool assemble) {
    // Without a separator split is npos, and substr(0, npos) takes the whole input as the program.
    const size_t split = input.find(kIncludeSeparator);
    WriteBytes(folder + "FUZZ.BAS", input.substr(0, split));
    std::error_code ec;
    // An earlier input may have left a DEFS.INC that this program would include; with ec, a
    // missing file throws nothing.
    std::filesystem::remove(folder + "DEFS.INC", ec);
    // The separator is 7 characters: in "A\n#####\nB" split is 1 and the include text starts at 8.
    if (split != std::string::npos) WriteBytes(folder + "DEFS.INC", input.substr(split + std::string(kIncludeSeparator).size()));

    Compiler c;
    DerivePaths(c, folder + "FUZZ.BAS", compilerFolder);
    if (!assemble) c.paths.AssemblerProgram = folder + "no-assembler";
    c.drv.AssemblerTimeLimitSeconds = 20;
    FuzzOutcome outcome;
    outcome.succeeded = CompileProgram(c);
    ReadTextLines(c.paths.ResultFilePath, outcome.result);
    CheckOutcome(c, assemble, outcome);
    return outcome;
}

} // namespace kxfuzz
