#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver/Assembler_spelling.h"
#include "driver/Driver.h"
#include "files/File_names.h"

namespace fs = std::filesystem;

namespace kxtest {

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kambrix-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

CompilerFolder::CompilerFolder(const std::string& incName, const std::string& incText) {
    const fs::path inc = fs::path(folder_.path()) / "INC";
    fs::create_directory(inc);
    for (const auto& entry : fs::directory_iterator(fs::path(BuildDir()) / "INC")) fs::create_symlink(entry.path(), inc / entry.path().filename());
    folder_.Write("INC/" + incName, incText);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
    const std::string full = path_ + name;
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::Exists(const std::string& name) const { return fs::exists(path_ + name); }

std::string BuildDir() { return std::string(KAMBRIX_BUILD_DIR) + "/"; }
std::string TestsDir() { return std::string(KAMBRIX_TESTS_DIR) + "/"; }
std::string KambrixExecutable() { return KAMBRIX_EXE; }

std::string BasicHex(uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), digits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return "$" + text;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    ReadTextLines(path, lines);
    return lines;
}

bool CompileOutcome::HasResultLine(const std::string& line) const {
    for (const auto& l : result)
        if (l == line) return true;
    return false;
}

bool CompileOutcome::AsmContains(const std::string& text) const {
    for (const auto& l : asmText)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::string CompileOutcome::ResultText() const {
    std::string s;
    for (const auto& l : result) s += l + "\n";
    return s;
}

CompileOptions StopBeforeAssembler() {
    CompileOptions options;
    options.stopBeforeAssembler = true;
    return options;
}

CompileOutcome CompileText(const TempDir& dir, const std::string& source, const CompileOptions& options) {
    CompileOutcome outcome;
    outcome.folder = dir.path();
    outcome.sourcePath = dir.Write(options.fileName, source);
    for (const auto& [name, text] : options.extraFiles) dir.Write(name, text);

    Compiler c;
    DerivePaths(c, outcome.sourcePath, options.compilerFolder.empty() ? BuildDir() : options.compilerFolder);
    if (!options.assemble) c.paths.AssemblerProgram = dir.path() + "no-such-assembler";
    c.paths.StopBeforeAssembler = options.stopBeforeAssembler;
    outcome.succeeded = CompileProgram(c);
    if (!outcome.succeeded) outcome.report = FillReport(c);
    outcome.exitStatus = CompilationExitStatus(c, outcome.succeeded);
    outcome.result = ReadLines(c.paths.ResultFilePath);
    outcome.asmText = ReadLines(c.paths.AsmFilePath);
    outcome.library = ReadLines(c.paths.LibraryFilePath);
    outcome.assemblerIgnoredCase = c.drv.AssemblerIgnoresCase;
    // The assembler runs case-sensitive: every name the compiler wrote, and every name of the
    // program's own assembler text, has the letters of its definition.
    if (outcome.succeeded && !c.drv.AssemblerIgnoresCase && !outcome.asmText.empty() && !outcome.library.empty()) {
        std::string misspelled;
        for (const std::string& name : MisspelledAssemblerNames(c)) misspelled += "\n  " + name;
        if (!misspelled.empty()) ADD_FAILURE() << "names written in other letters than their definitions:" << misspelled << "\nin\n" << source;
    }
    for (const SymbolRow& row : c.symbols.rows) outcome.values.emplace(row.Name, row.Value);
    return outcome;
}

namespace {

std::string Slurp(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

bool StoppedAtCpuLimit(int status, const rusage& usage, int cpuSeconds) {
    if (!WIFSIGNALED(status)) return false;
    if (WTERMSIG(status) == SIGXCPU) return true;
    return WTERMSIG(status) == SIGKILL && usage.ru_utime.tv_sec + usage.ru_stime.tv_sec >= cpuSeconds;
}

} // namespace

// The child is started with posix_spawn, which borrows the parent's memory until the exec instead of
// copying its page tables as fork does: the sanitized test program maps a great deal of shadow memory,
// and copying it cost more than many of the programs run. The wait blocks on a pidfd instead of
// polling, so the test program sleeps while its child works.
//
// The limit counts the processor time the child uses, not the time on the wall: on a machine shared by
// many test processes a run waits for its turn far longer than it works, and a wall-clock limit stopped
// sound runs there. The kernel holds the child to it (RLIMIT_CPU, set as soon as the child exists; the
// count starts with the child, so nothing is lost before). A child that sleeps or waits uses no
// processor time: the wall-clock backstop still ends it.
ProcessOutcome RunProcess(const std::vector<std::string>& argv, const std::string& workingFolder, int cpuSeconds, int wallSeconds) {
    ProcessOutcome outcome;
    TempDir capture;
    const std::string outPath = capture.path() + "out";
    const std::string errPath = capture.path() + "err";
    std::vector<std::string> args = argv;
    std::vector<char*> raw;
    for (auto& a : args) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // As a shell reports it: 126 when the working folder or the program cannot be used, 127 when
        // there is no such program.
        outcome.exitStatus = spawned == ENOENT && (workingFolder.empty() || fs::is_directory(workingFolder)) ? 127 : 126;
        return outcome;
    }
    // SIGXCPU at the limit; SIGKILL a second later for a child that ignores it.
    const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds) + 1};
    prlimit(pid, RLIMIT_CPU, &cpu, nullptr);
    const int backstop = wallSeconds > 0 ? wallSeconds : 10 * cpuSeconds;
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    pollfd ready{pidfd, POLLIN, 0};
    const bool exited = pidfd < 0 || poll(&ready, 1, backstop * 1000) > 0;
    if (pidfd >= 0) close(pidfd);
    int status = 0;
    rusage usage{};
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        outcome.exitStatus = -2;
    } else {
        wait4(pid, &status, 0, &usage);
        outcome.exitStatus = StoppedAtCpuLimit(status, usage, cpuSeconds) ? -2
                             : WIFEXITED(status)                          ? WEXITSTATUS(status)
                                                                          : 128 + WTERMSIG(status);
    }
    const int outFd = open(outPath.c_str(), O_RDONLY);
    const int errFd = open(errPath.c_str(), O_RDONLY);
    if (outFd >= 0) outcome.out = Slurp(outFd), close(outFd);
    if (errFd >= 0) outcome.err = Slurp(errFd), close(errFd);
    return outcome;
}

} // namespace kxtest
