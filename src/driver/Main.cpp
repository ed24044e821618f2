// kambrix PROG.BAS [-q] [-m]   (the options before or after the file); kambrix --help; kambrix --version
// Compiles PROG.BAS into PROG.ASM, PROG.TVQ and PROG.HEX and writes PROG.TVR. Progress goes to
// stderr when it is a terminal; the messages of a failed compilation are reported on stderr, and
// so is the summary of a successful one, unless -q is given and there was no warning. Ctrl-C
// cancels: "Compilation Cancelled!" and exit status 130.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Compiler.h"
#include "driver/Driver.h"
#include "files/File_names.h"

namespace {

volatile std::sig_atomic_t gCancelRequested = 0;

void OnInterrupt(int) { gCancelRequested = 1; }

std::string ExecutableFolder(const char* argv0) {
    std::string buffer(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n > 0) {
        buffer.resize(static_cast<size_t>(n));
        return FolderPart(buffer);
    }
    return FolderPart(argv0);
}

// One line on a terminal, rewritten in place: program, device, pass, percentage, code, variables.
class ProgressLine {
public:
    void Draw(const Compiler& c, bool force = false) {
        const auto now = std::chrono::steady_clock::now();
        const std::string device = ProgressDeviceName(c);
        // A new stage or a device just named is drawn at once: pass 1 may last less than the rate limit.
        if (!force && c.drv.MessageLabel == lastLabel_ && device == lastDevice_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
        lastDraw_ = now;
        lastLabel_ = c.drv.MessageLabel;
        lastDevice_ = device;
        const unsigned percent = c.drv.GaugeMax == 0 ? 0 : static_cast<unsigned>(std::min<uint64_t>(100, 100ull * c.drv.GaugePos / c.drv.GaugeMax));
        const uint32_t variables = c.symbols.VariableBytesUsed + c.symbols.SystemVariableBytes;
        std::fprintf(stderr, "\r\033[K%s | %s | %s | %3u%% | code %u | variables %u", FileNamePart(c.paths.SourceFilePath).c_str(),
                     device.c_str(), c.drv.MessageLabel.c_str(),
                     percent, c.drv.CodeUsed, variables);
        std::fflush(stderr);
        drawn_ = true;
    }
    void Finish() {
        if (drawn_) std::fputc('\n', stderr);
    }

private:
    std::string lastLabel_;
    std::string lastDevice_;
    std::chrono::steady_clock::time_point lastDraw_{};
    bool drawn_ = false;
};

constexpr const char* kUsage = "usage: kambrix PROGRAM.BAS [-q] [-m]";

// What --help shows, and what follows the usage line after a refused command line: the options and
// the exit statuses a script or an IDE that starts the compiler acts on.
constexpr const char* kOptionsHelp =
    "  -q         quiet: nothing is reported after a clean compilation (warnings are still shown)\n"
    "  -m         after a failed compilation, report the messages only when a warning was issued\n"
    "             (the result file PROGRAM.TVR always holds them)\n"
    "  -h, --help show this help and exit\n"
    "  --version  show the compiler's version and exit\n"
    "Writes PROGRAM.ASM, PROGRAM.TVQ, PROGRAM.HEX (through gpasm) and the result file PROGRAM.TVR.\n"
    "Exit status: 0 success, 1 compile errors, 2 assembler errors, 3 the compilation could not run\n"
    "(command line, missing or unwritable file, missing support file or assembler), 130 cancelled.";

struct CommandLine {
    std::string source;
    Options options;
    std::string problem; // why the command line is refused; empty when it is not
    bool help = false;
    bool version = false;
};

// One program file and the options -q and -m, exactly as written, in any order. Anything else is
// refused rather than taken for the file or passed over: "-q" compiled as a program, or a second
// program that is never compiled, would go unnoticed.
CommandLine ReadCommandLine(int argc, char** argv) {
    CommandLine line;
    for (int i = 1; i < argc && line.problem.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") line.help = true;
        else if (arg == "--version") line.version = true;
        else if (arg == "-q") line.options.QuietOption = true;
        else if (arg == "-m") line.options.NoReportOption = true;
        else if (arg.empty()) line.problem = "an empty argument";
        else if (arg.size() > 1 && arg[0] == '-') line.problem = "unknown option '" + arg + "'";
        else if (!line.source.empty()) line.problem = "a second program file '" + arg + "' (one program is compiled at a time)";
        else line.source = arg;
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = ReadCommandLine(argc, argv);
    if (!commandLine.problem.empty()) {
        std::cerr << "kambrix: " << commandLine.problem << '\n' << kUsage << '\n' << kOptionsHelp << '\n';
        return ExitCouldNotRun;
    }
    // Asked for, help and the version are the run's output, on stdout, and a success.
    if (commandLine.help) {
        std::cout << kUsage << '\n' << kOptionsHelp << '\n';
        return ExitSuccess;
    }
    if (commandLine.version) {
        std::cout << "kambrix " << kKambrixVersion << '\n';
        return ExitSuccess;
    }
    if (commandLine.source.empty()) {
        std::cerr << "NO BASIC FILE LOADED\n" << kUsage << '\n';
        return ExitCouldNotRun;
    }
    Compiler c;
    DerivePaths(c, commandLine.source, ExecutableFolder(argv[0]));
    c.opt = commandLine.options;

    std::signal(SIGINT, OnInterrupt);
    // A write past a file-size limit (ulimit -f) then fails with its reason, which names the file,
    // instead of killing the compiler with the file half-written.
    std::signal(SIGXFSZ, SIG_IGN);
    ProgressLine progress;
    const bool terminal = isatty(STDERR_FILENO) != 0;
    c.ui.CancelRequested = [] { return gCancelRequested != 0; };
    if (terminal) c.ui.Progress = [&progress](const Compiler& cc) { progress.Draw(cc); };
    c.ui.MessageBox = [&progress](const std::string& text) {
        progress.Finish();
        std::string shown = text;
        for (size_t p; (p = shown.find("\r\n")) != std::string::npos;) shown.replace(p, 2, "\n");
        std::cerr << shown << '\n';
    };

    const bool succeeded = CompileProgram(c);
    if (terminal) {
        progress.Draw(c, true);
        progress.Finish();
    }
    if (c.drv.CancelFlag) {
        std::cerr << "Compilation Cancelled!\n";
    } else if (!succeeded) {
        const auto report = FillReport(c);
        if (!c.opt.NoReportOption || c.msg.WarningIssued)
            for (const auto& line : report) std::cerr << line << '\n';
    } else if (!c.opt.QuietOption || c.msg.WarningIssued) {
        // The summary, and the warnings before it: a compilation with warnings is not a clean
        // one, so -q keeps them.
        std::vector<std::string> lines;
        if (ReadTextLines(c.paths.ResultFilePath, lines))
            for (size_t i = 1; i < lines.size(); ++i) std::cerr << lines[i] << '\n';
    }
    return CompilationExitStatus(c, succeeded);
}
