#include "driver/Assembler.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

#include "Compiler.h"
#include "emit/Instruction_lines.h"
#include "files/File_names.h"
#include "frontend/Source_loader.h"
#include "library/Library_writers.h"
#include "statements/StatementState.h"

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        std::string dir = dirs.substr(start, colon - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        if (FileExists(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = colon + 1;
    }
    return std::string();
}

namespace {

// Read in blocks, not a character at a time: the .ASM of a long program has tens of thousands of
// lines.
uint64_t CountFileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string block(1 << 16, '\0');
    uint64_t lines = 0;
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        lines += static_cast<uint64_t>(std::count(block.begin(), block.begin() + in.gcount(), '\n'));
    return lines;
}

// The assembler's own process group, so a cancel or time-out ends whatever it started too.
void StopAssembler(pid_t pid, int& status) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// In the child: the assembler runs in the .ASM's folder, silent, and dies with the compiler (a
// runaway expansion must not outlive a killed compiler). A failure before the exec is written to
// the close-on-exec pipe, so the parent tells "could not start" from the assembler's own status.
[[noreturn]] void StartInChild(const std::string& folder, const std::string& program, std::vector<char*>& argv, pid_t parent, int report) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The compiler ignores SIGXFSZ to report its own writes that meet a file-size limit; the
    // assembler takes the signal's default, so that such a write stops it rather than leaving
    // its files cut short behind a success.
    signal(SIGXFSZ, SIG_DFL);
    if (getppid() != parent) _exit(127);
    int error = 0;
    if (!folder.empty() && chdir(folder.c_str()) != 0) error = errno;
    if (error == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        error = errno;
    }
    const ssize_t written = write(report, &error, sizeof error);
    (void)written;
    _exit(127);
}

// The child shares the compiler's memory until its exec (vfork) rather than getting a copy of its
// page tables (fork): inside a large process, such as the sanitized test program that compiles
// thousands of programs, the copy cost more than the assembler's whole run. The parent waits
// meanwhile; the child makes system calls only, on values made before it starts, and never returns.
[[gnu::noinline]] pid_t StartAssembler(const std::string& folder, const std::string& program, std::vector<char*>& argv, pid_t parent, int report) {
    const pid_t pid = vfork();
    if (pid == 0) StartInChild(folder, program, argv, parent, report);
    return pid;
}

// Sleeps until the child ends or 50 ms pass, on a process descriptor; 2 ms where the kernel gives none.
class ProcessWaiter {
public:
    explicit ProcessWaiter(pid_t pid) : descriptor_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}
    ~ProcessWaiter() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    ProcessWaiter(const ProcessWaiter&) = delete;
    ProcessWaiter& operator=(const ProcessWaiter&) = delete;

    void Wait() const {
        if (descriptor_ < 0) return std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pollfd ended{descriptor_, POLLIN, 0};
        poll(&ended, 1, 50);
    }

private:
    int descriptor_;
};

// The errno the child reported before its exec, 0 when the exec happened.
int StartError(int report) {
    int error = 0;
    ssize_t n;
    while ((n = read(report, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

} // namespace

int AssemblerTimeLimit(int baseSeconds, uint64_t lines) {
    // gpasm spends on each macro call a time that grows with the text read before it, so its time
    // grows with the square of the program's length (about 1 s of processor time for 5,000 calls,
    // 40 s for 20,000; several times that on a loaded machine). A second per square thousand lines
    // leaves the largest program that fits a device room to spare.
    const double seconds = std::max(baseSeconds, 0) + static_cast<double>(lines) * static_cast<double>(lines) / 1e6;
    return static_cast<int>(std::min(seconds, static_cast<double>(std::numeric_limits<int>::max())));
}

// By its name only: the library file stands beside the .ASM, in the assembler's working folder, so
// the text is the same on every machine and a moved folder still assembles.
std::string LibraryIncludeLine(const Compiler& c) { return "\r\n\t#include \"" + FileNamePart(c.paths.LibraryFilePath) + "\" \r\n"; }

namespace {

bool IsSeparator(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == ','; }

// The next word of an assembler line, split at blanks and commas; empty at the line's end.
std::string_view NextLineWord(std::string_view line, size_t& pos) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && !IsSeparator(line[pos])) ++pos;
    return line.substr(start, pos - start);
}

// word, in any case, is `lower`.
bool SameWord(std::string_view word, std::string_view lower) {
    if (word.size() != lower.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if ((word[k] >= 'A' && word[k] <= 'Z' ? word[k] - 'A' + 'a' : word[k]) != lower[k]) return false;
    return true;
}

bool OpensBlock(std::string_view w) {
    return SameWord(w, "if") || SameWord(w, "ifdef") || SameWord(w, "ifndef") || SameWord(w, "while") || SameWord(w, "macro");
}
bool ClosesBlock(std::string_view w) { return SameWord(w, "endif") || SameWord(w, "endw") || SameWord(w, "endm"); }
bool IsBlockWord(std::string_view w) { return OpensBlock(w) || ClosesBlock(w) || SameWord(w, "end") || SameWord(w, "include"); }

} // namespace

uint64_t FewestProgramWords(const Compiler& c, const std::vector<std::string>& asmText) {
    const std::string library = LibraryIncludeLine(c);
    uint64_t words = 0;
    int depth = 0; // inside a macro definition, conditional assembly or a repeat loop
    // Read without a copy of a line or a word: the text holds a dozen lines for each source line.
    for (const std::string& text : asmText) {
        if (text == library) continue;
        const std::string_view line = text;
        const std::string_view code = line.substr(0, line.find(';'));
        size_t pos = 0;
        const std::string_view first = NextLineWord(code, pos);
        if (first.empty()) continue;
        // A word in the first column is a label, unless the assembler knows it as a directive or
        // an instruction (the lines of ASM blocks may stand there).
        const bool labelled = line[0] != ' ' && line[0] != '\t' && !IsBlockWord(first) && !IsInstructionMnemonic(first);
        const std::string_view word = labelled ? NextLineWord(code, pos) : first;
        if (word.empty()) continue;
        // Most lines are instructions: one lookup settles them.
        if (IsInstructionMnemonic(word)) {
            if (depth == 0) ++words;
            continue;
        }
        // Text the assembler substitutes or reads from elsewhere may change what any line means.
        if (word.starts_with('#') || SameWord(word, "include")) return 0;
        if (SameWord(word, "end")) break;
        if (OpensBlock(word)) ++depth;
        else if (ClosesBlock(word)) depth = std::max(depth - 1, 0);
    }
    return words;
}

bool RunAssembler(Compiler& c) {
    auto& drv = c.drv;
    drv.AssemblerExitStatus = -1;
    drv.AssemblerTimedOut = false;
    drv.AssemblerNotStarted = false;
    drv.AssemblerFailure.clear();
    const std::string program = FindProgram(c.paths.AssemblerProgram);
    if (program.empty()) {
        if (c.ui.MessageBox) c.ui.MessageBox("Unable to Find " + c.paths.AssemblerProgram + "\r\nMake sure gputils is installed");
        drv.AssemblerNotStarted = true;
        drv.AssemblerFailure = "\tUnable to Find the assembler " + c.paths.AssemblerProgram + ", or it is not executable. Make sure gputils is installed";
        return false;
    }
    // Nothing from an earlier run may be read as this run's result.
    for (const auto* path : {&c.paths.ErrorFilePath, &c.paths.ListingFilePath, &c.paths.AssemblerHexPath, &c.paths.HexFilePath, &c.paths.CodFilePath})
        RemoveFileIfPresent(*path);
    const int limitSeconds = AssemblerTimeLimit(drv.AssemblerTimeLimitSeconds, CountFileLines(c.paths.AsmFilePath) + CountFileLines(c.paths.LibraryFilePath));

    const std::string folder = FolderPart(c.paths.AsmFilePath);
    const std::string asmName = FileNamePart(c.paths.AsmFilePath);
    std::vector<std::string> args = {program, "-k", "-w", "2", "-e", "OFF", "-f", asmName};
    if (drv.AssemblerIgnoresCase) args.insert(args.begin() + 1, "-i");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto cannotStart = [&](int error) {
        if (c.ui.MessageBox) c.ui.MessageBox("Unable to Run " + program + "\r\nMake sure gputils is installed");
        drv.AssemblerNotStarted = true;
        drv.AssemblerFailure = "\tUnable to Run the assembler " + program + ": " + std::strerror(error);
        return false;
    };
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return cannotStart(errno);
    const pid_t parent = getpid();
    const pid_t pid = StartAssembler(folder, program, argv, parent, pipeEnds[1]);
    if (pid < 0) {
        const int error = errno;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return cannotStart(error);
    }
    close(pipeEnds[1]);
    setpgid(pid, pid); // also here: the parent may signal the group before the child set it

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    // The wait sleeps until the assembler ends, woken every 50 ms to take a cancel request: a sleep of
    // a few milliseconds between looks cost more processor time than a short assembly's own work
    // when thousands of programs are compiled. Without a process descriptor it looks every 2 ms.
    ProcessWaiter waiter(pid);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) {
            close(pipeEnds[0]);
            drv.AssemblerFailure = "\tThe assembler could not be waited for: " + std::string(std::strerror(errno));
            return false;
        }
        // The cancel request is taken while the assembler runs too, not only between source lines.
        ProcessPendingMessages(c);
        const bool timedOut = std::chrono::steady_clock::now() >= deadline;
        if (drv.CancelFlag || timedOut) {
            StopAssembler(pid, status);
            close(pipeEnds[0]);
            drv.AssemblerTimedOut = timedOut && !drv.CancelFlag;
            if (drv.AssemblerTimedOut)
                drv.AssemblerFailure = "\tThe assembler did not finish within " + std::to_string(limitSeconds) + " seconds and was stopped";
            return false;
        }
        waiter.Wait();
    }
    const int startError = StartError(pipeEnds[0]);
    close(pipeEnds[0]);
    if (startError != 0) return cannotStart(startError);
    if (WIFSIGNALED(status)) {
        drv.AssemblerExitStatus = 128 + WTERMSIG(status);
        drv.AssemblerFailure = "\tThe assembler was stopped by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
        return true;
    }
    drv.AssemblerExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

int CountAssemblerErrors(Compiler& c) {
    auto& lines = c.drv.AssemblerErrorLines;
    lines.clear();
    if (!FileExists(c.paths.ErrorFilePath)) return 1;
    ReadTextLines(c.paths.ErrorFilePath, lines);
    int count = 0;
    for (const auto& line : lines)
        if (line.size() >= 2 && line[0] == 'E' && line[1] == 'r') ++count;
    return count > 0 ? 2 : 0;
}

namespace {

// The number after the first colon of a listing line, blanks skipped.
bool NumberAfterColon(const std::string& line, uint32_t& value) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) return false;
    size_t pos = colon + 1;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] < '0' || line[pos] > '9') return false;
    uint64_t v = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9' && v < 0xFFFFFFFFull) v = v * 10 + (line[pos++] - '0');
    value = static_cast<uint32_t>(v);
    return true;
}

// Calls `use` with the address of every used place ('X') of the listing's memory map, written with
// full addresses: words on the 12- and 14-bit cores, bytes on the 16-bit core. False when the
// listing has no map.
template <class Use>
bool ForEachMapCodeUnit(const std::vector<std::string>& lines, Use use) {
    bool inMap = false;
    bool found = false;
    for (const auto& line : lines) {
        if (line.find("MEMORY USAGE MAP") != std::string::npos) {
            inMap = true;
            continue;
        }
        if (!inMap) continue;
        const auto colon = line.find(" : ");
        if (colon == std::string::npos || colon == 0) continue;
        const std::string address = line.substr(0, colon);
        if (address.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) continue;
        found = true;
        uint32_t at = static_cast<uint32_t>(std::strtoul(address.c_str(), nullptr, 16));
        for (size_t i = colon + 3; i < line.size(); ++i) {
            if (line[i] == ' ') continue;
            if (line[i] == 'X') use(at);
            ++at;
        }
    }
    return found;
}

// Code bytes of a 16-bit program from the listing's memory map: every 'X' below the configuration
// area at 0x200000.
bool CountMapCodeBytes(const std::vector<std::string>& lines, uint32_t& bytes) {
    uint32_t count = 0;
    const bool found = ForEachMapCodeUnit(lines, [&count](uint32_t address) {
        if (address < 0x200000) ++count;
    });
    bytes = count;
    return found;
}

} // namespace

bool CodeReachedTopWords(const Compiler& c) {
    if (c.device.core != Core::Bits12) return false;
    // The top word holds the reset vector; below it the gosub macro places the return chain.
    const uint32_t size = c.device.ProgramMemorySize;
    const uint64_t topWords = GosubChainWords(size, c.stmt.GosubStubCount) + 1;
    if (topWords > size) return true;
    const uint64_t lowest = size - topWords;
    static constexpr std::string_view kOverwrite = "Overwriting previous address contents: 0x";
    for (const std::string& line : c.drv.AssemblerErrorLines) {
        const size_t at = line.find(kOverwrite);
        if (at != std::string::npos && std::strtoull(line.c_str() + at + kOverwrite.size(), nullptr, 16) >= lowest) return true;
    }
    return false;
}

bool ReadListingCodeSize(Compiler& c) {
    std::vector<std::string> lines;
    if (!ReadTextLines(c.paths.ListingFilePath, lines)) {
        c.drv.CodeUsed = 0;
        return false;
    }
    const std::string key = c.device.core == Core::Bits18 ? "MEMORY BYTES USED" : "MEMORY WORDS USED";
    bool found = false;
    for (const auto& line : lines) {
        if (!ContainsUpperAscii(line, key)) continue;
        uint32_t value = 0;
        if (NumberAfterColon(line, value)) {
            c.drv.CodeUsed = value;
            found = true;
        }
    }
    if (found && c.device.core == Core::Bits18) {
        // gpasm counts configuration and EEPROM bytes in the total; count the code alone.
        uint32_t codeBytes = 0;
        if (CountMapCodeBytes(lines, codeBytes)) c.drv.CodeUsed = codeBytes;
    }
    return found;
}

bool ReadCodeSize(Compiler& c) { return ReadListingCodeSize(c); }

namespace {

// Whether the file has grown to the size limit the run is held to (ulimit -f): a write past it
// fails, or kills the writer with SIGXFSZ.
bool ReachedFileSizeLimit(const std::string& path) {
    struct rlimit limit {};
    struct stat file {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    return stat(path.c_str(), &file) == 0 && static_cast<rlim_t>(file.st_size) >= limit.rlim_cur;
}

// A disk quota leaves the disk with room that this user may not take: only a write tells. A block
// written and synced in the folder, then removed; the system's error when the write is refused for
// want of room.
int RoomRefusedError(const std::string& folder) {
    std::string probe = folder + "/.kambrix-room-XXXXXX";
    const int fd = mkstemp(probe.data());
    if (fd < 0) return errno == EDQUOT || errno == ENOSPC ? errno : 0;
    const std::string block(4096, '\0');
    int error = 0;
    if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size()) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    unlink(probe.c_str());
    return error == EDQUOT || error == ENOSPC ? error : 0;
}

} // namespace

std::string FullDiskReason(const std::string& path) {
    if (ReachedFileSizeLimit(path)) return std::strerror(EFBIG);
    struct statvfs disk {};
    const std::string folder = FolderPart(path).empty() ? "." : FolderPart(path);
    if (statvfs(folder.c_str(), &disk) == 0 && disk.f_bavail == 0) return std::strerror(ENOSPC);
    if (const int error = RoomRefusedError(folder); error != 0) return std::strerror(error);
    return "";
}

std::string UnwrittenAssemblerFileReason(const Compiler& c) {
    for (const std::string* path : {&c.paths.ListingFilePath, &c.paths.AssemblerHexPath, &c.paths.CodFilePath, &c.paths.ErrorFilePath}) {
        if (ReachedFileSizeLimit(*path)) return "\tThe assembler could not write " + *path + " in full: " + std::strerror(EFBIG);
    }
    return "";
}

std::string IncompleteHexReason(const Compiler& c) {
    const std::string& path = c.paths.AssemblerHexPath;
    std::vector<std::string> records;
    if (!ReadTextLines(path, records)) return "";
    while (!records.empty() && records.back().find_first_not_of(" \t") == std::string::npos) records.pop_back();
    if (!records.empty() && UpperAscii(records.back()) == ":00000001FF") return "";
    if (const std::string full = FullDiskReason(path); !full.empty()) return "\tThe assembler could not write " + path + " in full: " + full;
    return "\tThe assembler wrote an incomplete HEX file " + path + " (it has no end record)";
}

namespace {

// The addresses outside program memory that a program may write on purpose: the configuration
// words, the EEPROM data and, when the source sets them, the ID locations. Addresses are words on
// the 12- and 14-bit cores, bytes on the 16-bit core.
bool IsOutsideCodeArea(const Compiler& c, uint32_t address, uint32_t size, bool idLocations) {
    switch (c.device.core) {
    case Core::Bits18: return address >= 0x200000;
    case Core::Bits12: return address == 0xFFF || (idLocations && address >= size && address < size + 4);
    default:
        if (address >= c.device.EepromDataAddress) return true;
        // The one or two configuration words at 0x2007, the four ID words at 0x2000.
        if (address == 0x2007 || address == 0x2008) return true;
        return idLocations && address >= 0x2000 && address < 0x2004;
    }
}

bool SetsIdLocations(const std::vector<std::string>& listing) {
    return std::any_of(listing.begin(), listing.end(), [](const std::string& line) { return ContainsUpperAscii(line, "__IDLOCS"); });
}

bool ListingSetsIdLocations(const Compiler& c) {
    std::vector<std::string> lines;
    return ReadTextLines(c.paths.ListingFilePath, lines) && SetsIdLocations(lines);
}

} // namespace

bool CodePastProgramMemory(const Compiler& c, uint32_t size) {
    std::vector<std::string> records;
    if (size == 0 || !ReadTextLines(c.paths.HexFilePath, records)) return false;
    const bool idLocations = ListingSetsIdLocations(c);
    const uint32_t unit = c.device.core == Core::Bits18 ? 1 : 2;
    uint32_t upper = 0;
    for (const auto& record : records) {
        if (record.size() < 11 || record[0] != ':') continue;
        const auto field = [&](size_t at, size_t digits) {
            return static_cast<uint32_t>(std::strtoul(record.substr(at, digits).c_str(), nullptr, 16));
        };
        const uint32_t count = field(1, 2), offset = field(3, 4), type = field(7, 2);
        if (type == 4 && record.size() >= 15) upper = field(9, 4) << 16;
        if (type != 0 || count == 0) continue;
        // Every word (or byte) of the record: a write past the end may be any of them.
        for (uint32_t b = 0; b < count; b += unit) {
            const uint32_t address = (upper + offset + b) / unit;
            if (address >= size && !IsOutsideCodeArea(c, address, size, idLocations)) return true;
        }
    }
    return false;
}

bool ListingShowsCodePastProgramMemory(const Compiler& c, uint32_t size) {
    std::vector<std::string> lines;
    if (size == 0 || !ReadTextLines(c.paths.ListingFilePath, lines)) return false;
    const bool idLocations = SetsIdLocations(lines);
    uint64_t below = 0;
    bool past = false;
    ForEachMapCodeUnit(lines, [&](uint32_t address) {
        if (address < size) ++below;
        else if (!IsOutsideCodeArea(c, address, size, idLocations)) past = true;
    });
    // The size check keeps the last word free: a map full up to it is code that does not fit.
    return past || below + 1 >= size;
}

bool ListingCodeEnd(const Compiler& c, const std::vector<std::string>& listing, uint32_t size, uint32_t top, uint32_t& end) {
    const bool idLocations = SetsIdLocations(listing);
    uint32_t past = 0;
    const bool mapped = ForEachMapCodeUnit(listing, [&](uint32_t address) {
        const bool code = address < size || !IsOutsideCodeArea(c, address, size, idLocations);
        if (address < top && code) past = std::max(past, address + 1);
    });
    end = past;
    return mapped;
}

void AppendSuccessTail(Compiler& c) {
    const uint32_t variables = c.symbols.VariableBytesUsed + c.symbols.SystemVariableBytes;
    auto& memo = c.msg.ErrorMemo;
    memo.insert(memo.begin(), c.device.DeviceName + "," + std::to_string(c.drv.CodeUsed) + "," + std::to_string(variables) + ",");
    c.drv.MessageLabel = "COMPILE SUCCESSFUL";
    const std::string unit = c.device.core == Core::Bits18 ? " Bytes used" : " Words used";
    memo.push_back(std::string(c.msg.WarningIssued ? "\tPROGRAM COMPILED WITH WARNINGS. " : "\tPROGRAM COMPILED OK. ") +
                   std::to_string(c.drv.CodeUsed) + unit);
    memo.push_back("\t" + std::to_string(variables) + (c.device.DeviceStatementMissing ? " Variables used in the DEFAULT " : " Variables used in the ") +
                   c.device.DeviceName + " from a possible " + std::to_string(c.device.AvailableRam));
    const uint32_t reserve = c.device.core == Core::Bits18 ? 512 : 256;
    if (c.device.FlashCapable && c.set.BootloaderEnabled && c.device.ProgramMemorySize >= reserve &&
        c.drv.CodeUsed > c.device.ProgramMemorySize - reserve) {
        memo.push_back("\tWarning! Code will overwrite bootloader routine at top of program area.");
        c.msg.WarningIssued = true;
    }
    if (c.msg.WarningIssued) {
        c.drv.MessageLabel = "THERE ARE WARNINGS";
        memo.push_back("\tTHERE ARE WARNINGS!");
    }
}
