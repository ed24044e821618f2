// The kambrix program as a user starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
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

TEST(CommandLine, AReadOnlyFolderCouldNotRun) {
    TempDir dir;
    dir.Write("ro/P.BAS", "DEVICE 16F877A\nNOP\n");
    chmod((dir.path() + "ro").c_str(), 0555);
    // As root the folder's permissions bind only without the capability that overrides them.
    std::vector<std::string> argv = {KambrixExecutable(), "P.BAS"};
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is needed to drop root's override";
        argv.insert(argv.begin(), {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search,-fowner"});
    }
    const auto run = RunProcess(argv, dir.path() + "ro");
    chmod((dir.path() + "ro").c_str(), 0755);
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun) << run.err;
    EXPECT_NE(run.err.find("Unable to Create"), std::string::npos) << run.err;
    EXPECT_FALSE(dir.Exists("ro/P.ASM"));
}

TEST(CommandLine, MissingSourceExitsWithCouldNotRun) {
    TempDir dir;
    const auto run = RunProcess({KambrixExecutable(), dir.path() + "NONE.BAS"});
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun);
    EXPECT_EQ(ReadLines(dir.path() + "NONE.TVR").at(0), "ERROR");
}

} // namespace
