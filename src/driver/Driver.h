// One whole compilation: support files, loading, the four passes, the .ASM, the library file,
// the assembler run and the result file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Compiler;

// The six support files that must stand in the INC folder.
extern const char* const kSupportFiles[6];

// Runs the compilation; true when it ended with no error and no cancel.
bool CompileProgram(Compiler& c);
// Puts the per-pass state back so that passes 2, 3 and 4 start alike.
void ResetPassState(Compiler& c);
// Derives every path from the source file and the compiler's folder.
void DerivePaths(Compiler& c, const std::string& sourceFile, const std::string& compilerFolder);

// After a failed compilation: the lines to report (for assembler errors the result file is
// rewritten as "ASSEMBLER ERRORS" and the assembler's error lines).
std::vector<std::string> FillReport(Compiler& c);

// 130 for a cancel, as shells report a command that Ctrl-C interrupted (128 + SIGINT).
// The version the --version option and the banners of the .ASM and .TVQ files give.
inline constexpr std::string_view kKambrixVersion = "2.1.3";

enum ExitStatus { ExitSuccess = 0, ExitErrors = 1, ExitAssemblerErrors = 2, ExitCouldNotRun = 3, ExitCancelled = 130 };
ExitStatus CompilationExitStatus(const Compiler& c, bool succeeded);
// The device the progress line shows: the program's own from its DEVICE line on, even in pass 1,
// which compiles on the default device's registers; empty before that line.
std::string ProgressDeviceName(const Compiler& c);
