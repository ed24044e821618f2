// The kambrix program as a user starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"
#include "driver/Driver.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

TEST(CommandLine, NoArgumentSaysNoBasicFileLoaded) {
    const auto run = RunProcess({KambrixExecutable()});
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun);
    EXPECT_NE(run.err.find("NO BASIC FILE LOADED"), std::string::npos);
}

TEST(CommandLine, PathWithBlanksAndShellCharactersCompiles) {
    TempDir dir;
    const std::string source = dir.Write("my prog $(touch x); `y`.bas", "' blink nothing\n");
    const auto run = RunProcess({KambrixExecutable(), source, "-q"});
    EXPECT_EQ(run.exitStatus, ExitSuccess) << run.err;
    EXPECT_TRUE(dir.Exists("my prog $(touch x); `y`.HEX"));
    EXPECT_TRUE(dir.Exists("my prog $(touch x); `y`.TVR"));
    EXPECT_FALSE(dir.Exists("x"));
}

// The file system lets a name hold any character: a program and an INCLUDEd file named outside
// ASCII compile, the names standing in the result file as written.
TEST(CommandLine, FileNamesOutsideAsciiCompile) {
    TempDir dir;
    dir.Write("d\u00e9fauts.inc", "DIM BB AS BYTE\n");
    const std::string source =
        dir.Write("caf\u00e9.bas", "DEVICE 16F877A\nINCLUDE \"d\u00e9fauts.inc\"\nDIM AA AS BYTE\nAA = 1 : BB = 2\nEND\n");
    const auto run = RunProcess({KambrixExecutable(), source, "-q"});
    const std::vector<std::string> result = ReadLines(dir.path() + "caf\u00e9.TVR");
    EXPECT_EQ(run.exitStatus, ExitSuccess) << run.err;
    EXPECT_TRUE(dir.Exists("caf\u00e9.HEX"));
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result.front().rfind("16F877A,", 0), 0u) << result.front();
}

TEST(CommandLine, FailureIsReportedOnStderrUnlessMGivenWithoutWarnings) {
    TempDir dir;
    const std::string source = dir.Write("BAD.BAS", "INCLUDE \"NOPE.INC\"\n");
    const auto shown = RunProcess({KambrixExecutable(), source});
    EXPECT_EQ(shown.exitStatus, ExitErrors);
    EXPECT_NE(shown.err.find("Include file NOPE.INC Cannot be found!"), std::string::npos);

    const auto quiet = RunProcess({KambrixExecutable(), source, "-m"});
    EXPECT_EQ(quiet.exitStatus, ExitErrors);
    EXPECT_EQ(quiet.err.find("Include file NOPE.INC"), std::string::npos);
    EXPECT_EQ(ReadLines(dir.path() + "BAD.TVR"), (std::vector<std::string>{"ERROR", "Error at Line [1]\tIn file [BAD.BAS]\t\t*** Include file NOPE.INC Cannot be found! ***"}));

    // An option counts wherever it stands, given more than once too.
    const auto before = RunProcess({KambrixExecutable(), "-m", source});
    EXPECT_EQ(before.exitStatus, ExitErrors);
    EXPECT_EQ(before.err.find("Include file NOPE.INC"), std::string::npos);
    const auto fourth = RunProcess({KambrixExecutable(), source, "-q", "-q", "-m"});
    EXPECT_EQ(fourth.exitStatus, ExitErrors);
    EXPECT_EQ(fourth.err.find("Include file NOPE.INC"), std::string::npos);
}

const char* const kUsage = "usage: kambrix PROGRAM.BAS [-q] [-m]";

struct CommandCase {
    const char* name;
    std::vector<std::string> args;   // after the program's name; files are made in the run's folder
    int exit;
    std::string err;                 // stderr holds it
    std::vector<std::string> made;   // files the run leaves
    std::vector<std::string> absent; // files it must not leave
};

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

// In a folder holding A.BAS and B.BAS, two small programs that compile.
TEST_P(CommandLines, RunOrRefuseAsTheyShould) {
    const CommandCase& k = GetParam();
    TempDir dir;
    dir.Write("A.BAS", "DEVICE 16F877A\nNOP\n");
    dir.Write("B.BAS", "DEVICE 16F877A\nNOP\n");
    dir.Write("A\"B.BAS", "DEVICE 16F877A\nNOP\n");
    dir.Write("C.ASM", "' a program saved under an output's name\n");
    std::vector<std::string> argv = {KambrixExecutable()};
    argv.insert(argv.end(), k.args.begin(), k.args.end());
    const auto run = RunProcess(argv, dir.path());
    EXPECT_EQ(run.exitStatus, k.exit) << run.err;
    EXPECT_NE(run.err.find(k.err), std::string::npos) << run.err;
    for (const std::string& name : k.made) EXPECT_TRUE(dir.Exists(name)) << name;
    for (const std::string& name : k.absent) EXPECT_FALSE(dir.Exists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLines,
    ::testing::Values(
        CommandCase{"OptionBeforeTheFile", {"-q", "A.BAS"}, ExitSuccess, "", {"A.HEX", "A.TVR"}, {"-q.TVR", "-q.ASM"}},
        CommandCase{"OptionsOnBothSides", {"-m", "A.BAS", "-q"}, ExitSuccess, "", {"A.HEX"}, {"-m.TVR"}},
        CommandCase{"ASecondFile", {"A.BAS", "B.BAS"}, ExitCouldNotRun, "kambrix: a second program file 'B.BAS'", {},
                    {"A.TVR", "A.ASM", "B.TVR", "B.ASM"}},
        CommandCase{"AnUnknownOption", {"A.BAS", "-x"}, ExitCouldNotRun, "kambrix: unknown option '-x'\n" + std::string(kUsage), {},
                    {"A.TVR", "A.ASM"}},
        CommandCase{"AnOptionInUpperCase", {"-Q", "A.BAS"}, ExitCouldNotRun, kUsage, {}, {"A.TVR", "-Q.TVR"}},
        CommandCase{"AnEmptyArgument", {"A.BAS", ""}, ExitCouldNotRun, kUsage, {}, {"A.TVR"}},
        CommandCase{"OptionsWithoutAFile", {"-q", "-m"}, ExitCouldNotRun, "NO BASIC FILE LOADED\n" + std::string(kUsage), {},
                    {"-q.TVR", "-m.TVR"}},
        // r09: the name would end the assembler's include line early.
        CommandCase{"AFileNameWithADoubleQuote", {"A\"B.BAS"}, ExitCouldNotRun, "holds a double quote", {"A\"B.TVR"},
                    {"A\"B.ASM", "A\"B.TVQ", "A\"B.HEX"}},
        // The run would remove or overwrite its own source.
        CommandCase{"ASourceNamedAsAnOutput", {"C.ASM"}, ExitCouldNotRun, "has the name of a file the compiler writes", {"C.ASM"},
                    {"C.TVR", "C.TVQ"}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// A program saved under the result file's name is refused, and its lines are not shown as the run's
// messages: the file at that name is the program, not a report.
TEST(CommandLine, AProgramNamedAsTheResultFileIsNotReadAsItsReport) {
    TempDir dir;
    dir.Write("P.TVR", "DEVICE 16F877A\nDIM X AS BYTE\nX = 1 : X = Y\n");
    const auto run = RunProcess({KambrixExecutable(), "P.TVR"}, dir.path());
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun);
    EXPECT_NE(run.err.find("has the name of a file the compiler writes"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("DIM X AS BYTE"), std::string::npos) << run.err;
    EXPECT_EQ(dir.Read("P.TVR"), "DEVICE 16F877A\nDIM X AS BYTE\nX = 1 : X = Y\n");
}

// Asked for, help and the version go to stdout with status 0, before any file is looked at; the
// options and exit statuses a script acts on are in the help, and after a refused command line too.
TEST(CommandLine, HelpAndVersionAnswerAndSucceed) {
    const std::vector<std::string> helpLines = {kUsage, "  -q ", "  -m ", "--version", "Exit status: 0 success, 1 compile errors, 2 assembler errors, 3 "};
    for (const std::string option : {"--help", "-h"}) {
        TempDir dir;
        const auto run = RunProcess({KambrixExecutable(), option, "MISSING.BAS"}, dir.path());
        EXPECT_EQ(run.exitStatus, ExitSuccess) << option;
        for (const std::string& line : helpLines) EXPECT_NE(run.out.find(line), std::string::npos) << option << ": " << line;
        EXPECT_FALSE(dir.Exists("MISSING.TVR")) << option;
    }
    const auto version = RunProcess({KambrixExecutable(), "--version"});
    EXPECT_EQ(version.exitStatus, ExitSuccess);
    EXPECT_EQ(version.out, "kambrix " + std::string(kKambrixVersion) + "\n");
    // The .ASM banner gives the same version.
    TempDir dir;
    const auto banner = CompileText(dir, "DEVICE 16F877A\nNOP\n");
    EXPECT_TRUE(banner.AsmContains("Version " + std::string(kKambrixVersion) + " "));
    const auto refused = RunProcess({KambrixExecutable(), "-x"});
    EXPECT_EQ(refused.exitStatus, ExitCouldNotRun);
    for (const std::string& line : helpLines) EXPECT_NE(refused.err.find(line), std::string::npos) << line;
}

// r13: what stops a run before or while it writes is "could not run", not a compile error.
TEST(CommandLine, ASourceOverTheSizeLimitCouldNotRun) {
    TempDir dir;
    const std::string source = dir.Write("BIG.BAS", "' x\n");
    fs::resize_file(source, (16u << 20) + 1);
    const auto run = RunProcess({KambrixExecutable(), "BIG.BAS"}, dir.path());
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun);
    EXPECT_EQ(ReadLines(dir.path() + "BIG.TVR"),
              (std::vector<std::string>{"ERROR", "\tThe source file BIG.BAS is larger than the 16 MB allowed!"}));
}

// As root a folder's permissions bind only without the capability that overrides them: the run is
// then made through setpriv without it. Empty when that cannot be done.
std::vector<std::string> BoundByPermissions(std::vector<std::string> argv) {
    if (geteuid() != 0) return argv;
    if (access("/usr/bin/setpriv", X_OK) != 0) return {};
    argv.insert(argv.begin(), {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner"});
    return argv;
}

TEST(CommandLine, AReadOnlyFolderCouldNotRun) {
    TempDir dir;
    dir.Write("ro/P.BAS", "DEVICE 16F877A\nNOP\n");
    const auto argv = BoundByPermissions({KambrixExecutable(), "P.BAS"});
    if (argv.empty()) GTEST_SKIP() << "setpriv is needed to drop root's override";
    chmod((dir.path() + "ro").c_str(), 0555);
    const auto run = RunProcess(argv, dir.path() + "ro");
    chmod((dir.path() + "ro").c_str(), 0755);
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun) << run.err;
    EXPECT_NE(run.err.find("Unable to Create"), std::string::npos) << run.err;
    EXPECT_FALSE(dir.Exists("ro/P.ASM"));
}

// r04: a folder that cannot be written, holding the outputs of an earlier run. The run cannot go on
// (exit 3), but it leaves no program image of the earlier run that a programmer or a simulator could
// load: what it cannot remove it empties, and what it can neither remove nor empty it names, on the
// terminal too when the result file is one of them.
TEST(CommandLine, AReadOnlyFolderKeepsNoProgramImageOfAnEarlierRun) {
    struct Case {
        const char* what;
        std::vector<std::string> writeProtected;
    };
    const Case cases[] = {{"every output writable", {}}, {"the HEX file and the result file write-protected", {"P.HEX", "P.TVR"}}};
    // In the order the run clears them.
    const std::vector<std::string> outputs = {"P.TVR", "P.ASM", "P.TVQ", "P.HEX", "P.hex", "P.lst", "P.err", "P.cod"};
    for (const Case& k : cases) {
        TempDir dir;
        const std::string ro = dir.path() + "ro";
        dir.Write("ro/P.BAS", "DEVICE 16F877A\nNOP\n");
        const auto first = RunProcess({KambrixExecutable(), "P.BAS", "-q"}, ro);
        ASSERT_EQ(first.exitStatus, ExitSuccess) << first.err;
        ASSERT_TRUE(dir.Exists("ro/P.HEX") && dir.Exists("ro/P.cod"));
        dir.Write("ro/P.BAS", "DEVICE 16F877A\nNOP\nX = = 1\n");
        std::map<std::string, std::string> earlier;
        for (const std::string& name : outputs)
            if (dir.Exists("ro/" + name)) earlier[name] = dir.Read("ro/" + name);
        const auto argv = BoundByPermissions({KambrixExecutable(), "P.BAS"});
        if (argv.empty()) GTEST_SKIP() << "setpriv is needed to drop root's override";
        for (const std::string& name : k.writeProtected) chmod((ro + "/" + name).c_str(), 0444);
        chmod(ro.c_str(), 0555);
        const auto run = RunProcess(argv, ro);
        chmod(ro.c_str(), 0755);
        for (const std::string& name : k.writeProtected) chmod((ro + "/" + name).c_str(), 0644);

        EXPECT_EQ(run.exitStatus, ExitCouldNotRun) << k.what << "\n" << run.err;
        EXPECT_EQ(run.err.find("PROGRAM COMPILED OK"), std::string::npos) << k.what << "\n" << run.err;
        std::vector<std::string> messages;
        for (const auto& [name, text] : earlier) {
            const bool kept = std::find(k.writeProtected.begin(), k.writeProtected.end(), name) != k.writeProtected.end();
            EXPECT_TRUE(dir.Exists("ro/" + name)) << k.what << ": " << name;
            if (kept) {
                EXPECT_EQ(dir.Read("ro/" + name), text) << k.what << ": " << name;
            } else if (name != "P.TVR") {
                EXPECT_EQ(dir.Read("ro/" + name), "") << k.what << ": " << name;
            }
        }
        for (const std::string& name : outputs) {
            if (!earlier.count(name)) continue;
            const bool kept = std::find(k.writeProtected.begin(), k.writeProtected.end(), name) != k.writeProtected.end();
            messages.push_back(kept ? "\tUnable to Remove " + name + " of an earlier run. Make sure it's not Write Protected"
                                    : "\tUnable to Remove " + name + " of an earlier run; it was emptied instead. Make sure the folder is not Write Protected");
            EXPECT_NE(run.err.find(messages.back() + "\n"), std::string::npos) << k.what << "\n" << run.err;
        }
        messages.insert(messages.begin(), "ERROR");
        if (k.writeProtected.empty()) {
            EXPECT_EQ(ReadLines(ro + "/P.TVR"), messages) << k.what;
        }
    }
}

// -q is quiet after a clean compilation only: without it the summary is reported, and a compilation
// with warnings is not clean, so its warnings are reported with or without it.
TEST(CommandLine, QuietHidesTheSummaryOfACleanCompilationOnly) {
    const std::string warned = "' a\n'" + std::string(250, 'x') + "\n";
    const std::string warning = "Warning! Line [2]\tIn file [P.BAS]\t\t*** Line longer than 250 characters. Any characters after 250 will be ignored! ***\n";
    struct Case {
        const char* what;
        std::string source;
        std::vector<std::string> options;
        std::vector<std::string> shown; // empty: nothing at all is reported
    };
    const Case cases[] = {
        {"clean", "' nothing\n", {}, {"\tPROGRAM COMPILED OK. "}},
        {"clean, -q", "' nothing\n", {"-q"}, {}},
        {"warned", warned, {}, {warning, "\tPROGRAM COMPILED WITH WARNINGS. ", "\tTHERE ARE WARNINGS!\n"}},
        {"warned, -q", warned, {"-q"}, {warning, "\tPROGRAM COMPILED WITH WARNINGS. ", "\tTHERE ARE WARNINGS!\n"}},
    };
    for (const Case& k : cases) {
        TempDir dir;
        dir.Write("P.BAS", k.source);
        std::vector<std::string> argv = {KambrixExecutable(), "P.BAS"};
        argv.insert(argv.end(), k.options.begin(), k.options.end());
        const auto run = RunProcess(argv, dir.path());
        EXPECT_EQ(run.exitStatus, ExitSuccess) << k.what << "\n" << run.err;
        if (k.shown.empty()) {
            EXPECT_EQ(run.err, "") << k.what;
        }
        for (const std::string& text : k.shown) EXPECT_NE(run.err.find(text), std::string::npos) << k.what << "\n" << run.err;
    }
}

// Ctrl-C while the passes run: the terminal says so, the exit status is the shells' 130 for an
// interrupted command, the result file says so, and no output is left. The stale result file of an
// earlier run goes when the passes start, which is when the interrupt is sent.
TEST(CommandLine, CtrlCCancelsWithItsMessageAndStatus130) {
    TempDir dir;
    std::string program = "DEVICE 18F452\nDIM W AS WORD\nDIM B AS BYTE\n";
    for (int i = 0; i < 40000; ++i) program += "W = W * 3 + B\n";
    dir.Write("P.BAS", program);
    dir.Write("P.TVR", "an earlier run's result\n");
    const std::string exe = KambrixExecutable();
    const std::string errPath = dir.path() + "stderr";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || dup2(err, STDERR_FILENO) < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
        execl(exe.c_str(), exe.c_str(), "P.BAS", static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dir.Exists("P.TVR") && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), ExitCancelled);
    EXPECT_EQ(dir.Read("stderr"), "Compilation Cancelled!\n");
    EXPECT_EQ(ReadLines(dir.path() + "P.TVR"), (std::vector<std::string>{"ERROR", "\tCompilation Cancelled!"}));
    for (const char* name : {"P.ASM", "P.TVQ", "P.HEX", "P.cod"}) EXPECT_FALSE(dir.Exists(name)) << name;
}

// The .ASM names its library file without a folder: the text is the same wherever it was compiled,
// and the folder, moved elsewhere, still assembles.
TEST(CommandLine, AMovedFolderStillAssembles) {
    TempDir dir;
    dir.Write("here/P.BAS", "DEVICE 16F877A\nDIM X AS BYTE\nX = 3\n");
    const auto run = RunProcess({KambrixExecutable(), "here/P.BAS", "-q"}, dir.path());
    ASSERT_EQ(run.exitStatus, ExitSuccess) << run.err;
    const auto asmText = ReadLines(dir.path() + "here/P.ASM");
    EXPECT_NE(std::find(asmText.begin(), asmText.end(), "\t#include \"P.TVQ\" "), asmText.end());
    fs::rename(dir.path() + "here", dir.path() + "there");
    fs::remove(dir.path() + "there/P.hex");
    const auto assembled = RunProcess({"gpasm", "-k", "-w", "2", "-i", "-e", "OFF", "P.ASM"}, dir.path() + "there", 60);
    EXPECT_EQ(assembled.exitStatus, 0) << assembled.out << assembled.err;
    EXPECT_TRUE(dir.Exists("there/P.hex"));
}

TEST(CommandLine, MissingSourceExitsWithCouldNotRun) {
    TempDir dir;
    const auto run = RunProcess({KambrixExecutable(), dir.path() + "NONE.BAS"});
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun);
    EXPECT_EQ(ReadLines(dir.path() + "NONE.TVR").at(0), "ERROR");
}

} // namespace
