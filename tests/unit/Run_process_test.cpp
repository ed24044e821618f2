// The test suite's way of running a program: its exit status, what it printed, its working folder and
// its time limit, as the simulator harness and the command-line tests rely on them.
#include <gtest/gtest.h>

#include <chrono>

#include "TestSupport.h"

using namespace kxtest;

namespace {

TEST(RunProcess, CapturesBothOutputsAndTheExitStatus) {
    const auto run = RunProcess({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_EQ(run.out, "out\n");
    EXPECT_EQ(run.err, "err\n");
}

TEST(RunProcess, RunsInTheWorkingFolderWithNoInput) {
    TempDir dir;
    dir.Write("here.txt", "x");
    const auto run = RunProcess({"sh", "-c", "ls; cat"}, dir.path());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, "here.txt\n");
}

TEST(RunProcess, AMissingProgramOrFolderIsReportedAsAShellWould) {
    EXPECT_EQ(RunProcess({"no-such-program-kambrix"}).exitStatus, 127);
    TempDir dir;
    EXPECT_EQ(RunProcess({"true"}, dir.path() + "no-such-folder").exitStatus, 126);
}

TEST(RunProcess, AProgramKilledBySignalGivesTheShellsStatus) {
    EXPECT_EQ(RunProcess({"sh", "-c", "kill -9 $$"}).exitStatus, 128 + 9);
}

// The limit counts processor time, so a loaded machine does not stop a sound run: a busy program is
// stopped when it has worked for its limit, long before the wall-clock backstop.
TEST(RunProcess, AProgramPastItsProcessorTimeIsStopped) {
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunProcess({"sh", "-c", "while :; do :; done"}, "", 1, 120);
    EXPECT_EQ(run.exitStatus, -2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST(RunProcess, AProgramThatWaitsIsStoppedByTheWallClock) {
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunProcess({"sleep", "30"}, "", 1, 2);
    EXPECT_EQ(run.exitStatus, -2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(RunProcess, TheProcessorLimitIsNotCountedOnTheWall) {
    const auto run = RunProcess({"sleep", "2"}, "", 1, 60);
    EXPECT_EQ(run.exitStatus, 0);
}

} // namespace
