// kambrix PROG.BAS [-q] [-m]
// Compiles PROG.BAS into PROG.ASM, PROG.TVQ and PROG.HEX and writes PROG.TVR. Progress goes to
// stderr when it is a terminal; the messages of a failed compilation are reported on stderr.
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
        if (!force && c.drv.MessageLabel == lastLabel_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
        lastDraw_ = now;
        lastLabel_ = c.drv.MessageLabel;
        const unsigned percent = c.drv.GaugeMax == 0 ? 0 : static_cast<unsigned>(std::min<uint64_t>(100, 100ull * c.drv.GaugePos / c.drv.GaugeMax));
        const uint32_t variables = c.symbols.VariableBytesUsed + c.symbols.SystemVariableBytes;
        std::fprintf(stderr, "\r\033[K%s | %s | %s | %3u%% | code %u | variables %u", FileNamePart(c.paths.SourceFilePath).c_str(),
                     c.drv.DeviceLabel.empty() ? c.device.DeviceName.c_str() : c.drv.DeviceLabel.c_str(), c.drv.MessageLabel.c_str(),
                     percent, c.drv.CodeUsed, variables);
        std::fflush(stderr);
        drawn_ = true;
    }
    void Finish() {
        if (drawn_) std::fputc('\n', stderr);
    }

private:
    std::string lastLabel_;
    std::chrono::steady_clock::time_point lastDraw_{};
    bool drawn_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]).empty()) {
        std::cerr << "NO BASIC FILE LOADED\n";
        std::cerr << "usage: kambrix PROGRAM.BAS [-q] [-m]\n";
        return ExitCouldNotRun;
    }
    Compiler c;
    DerivePaths(c, argv[1], ExecutableFolder(argv[0]));
    // Options are taken from the second and third arguments only, exactly as written.
    for (int i = 2; i <= 3 && i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-q") c.opt.QuietOption = true;
        if (option == "-m") c.opt.NoReportOption = true;
    }

    std::signal(SIGINT, OnInterrupt);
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
    if (!succeeded) {
        const auto report = FillReport(c);
        if (!c.opt.NoReportOption || c.msg.WarningIssued)
            for (const auto& line : report) std::cerr << line << '\n';
    } else if (c.msg.WarningIssued && !c.opt.QuietOption) {
        std::vector<std::string> lines;
        if (ReadTextLines(c.paths.ResultFilePath, lines))
            for (size_t i = 1; i < lines.size(); ++i) std::cerr << lines[i] << '\n';
    }
    return CompilationExitStatus(c, succeeded);
}
