// The kambrix program as a user starts it.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "driver/Driver.h"

using namespace kxtest;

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
    EXPECT_EQ(ReadLines(dir.path() + "BAD.TVR"), (std::vector<std::string>{"ERROR", "\tInclude file NOPE.INC Cannot be found!"}));

    // Options are exact and only the second and third arguments count.
    const auto upper = RunProcess({KambrixExecutable(), source, "-M"});
    EXPECT_NE(upper.err.find("Include file NOPE.INC"), std::string::npos);
    const auto fourth = RunProcess({KambrixExecutable(), source, "-q", "-q", "-m"});
    EXPECT_NE(fourth.err.find("Include file NOPE.INC"), std::string::npos);
}

TEST(CommandLine, MissingSourceExitsWithCouldNotRun) {
    TempDir dir;
    const auto run = RunProcess({KambrixExecutable(), dir.path() + "NONE.BAS"});
    EXPECT_EQ(run.exitStatus, ExitCouldNotRun);
    EXPECT_EQ(ReadLines(dir.path() + "NONE.TVR").at(0), "ERROR");
}

} // namespace
