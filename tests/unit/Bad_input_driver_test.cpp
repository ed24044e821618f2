// Bad input and failing tools at the driver: never a success, never a HEX file after a failure,
// always a result file that says why, and no assembler left running.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"
#include "driver/Assembler.h"
#include "driver/Driver.h"
#include "files/File_names.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

std::string Repeat(const std::string& line, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += line;
    return text;
}

// A stand-in for the assembler: a shell script in dir with the given body.
std::string FakeAssembler(const TempDir& dir, const std::string& body) {
    const std::string path = dir.Write("fake-assembler", "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

bool ProcessAlive(pid_t pid) { return kill(pid, 0) == 0; }

// Waits up to the given time for the assembler stand-in to note its process id in dir.
pid_t WaitForPidFile(const TempDir& dir, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = dir.Exists("assembler.pid") ? dir.Read("assembler.pid") : std::string();
        if (!text.empty() && text.back() == '\n') return static_cast<pid_t>(std::stol(text));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

bool GoneWithin(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (ProcessAlive(pid)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// ---- no HEX file after a failure -------------------------------------------------------------------

TEST(BadInput, CodeThatDoesNotFitLeavesNoHexFile) {
    TempDir dir;
    const auto out = CompileText(dir, "DEVICE 16F84\nDIM X AS WORD\nDIM Y AS WORD\n" + Repeat("X = X + Y\n", 400));
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device."}));
    EXPECT_FALSE(dir.Exists("PROG.HEX"));
    EXPECT_FALSE(dir.Exists("PROG.hex"));
}

// The result file becomes unwritable only once the assembler has made the HEX file.
TEST(BadInput, UnwritableResultFileLeavesNoHexFile) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "' x\n"), BuildDir());
    const std::string gpasm = FindProgram("gpasm");
    ASSERT_FALSE(gpasm.empty());
    c.paths.AssemblerProgram = FakeAssembler(dir, "\"" + gpasm + "\" \"$@\" && mkdir -p PROG.TVR/occupied\n");
    c.ui.MessageBox = [](const std::string&) {};
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
    EXPECT_TRUE(dir.Exists("PROG.ASM")); // the assembler ran: its HEX file was made, then removed
    EXPECT_FALSE(dir.Exists("PROG.HEX"));
    EXPECT_FALSE(dir.Exists("PROG.hex"));
    EXPECT_FALSE(dir.Exists("PROG.cod"));
}

// ---- what an earlier run left ---------------------------------------------------------------------

// r05: a failed run leaves nothing of the run before it that a simulator or a programmer could
// load: every output is this run's or gone.
TEST(BadInput, AFailedRunLeavesNoOutputOfTheRunBefore) {
    const std::string good = "DEVICE 16F877A\nDIM X AS BYTE\nX = 1\n";
    const std::vector<std::string> outputs = {"PROG.ASM", "PROG.TVQ", "PROG.HEX", "PROG.cod", "PROG.lst", "PROG.TVR"};
    struct Failure {
        const char* what;
        std::string source;
        std::vector<std::string> left; // this run's own files
    };
    const Failure failures[] = {
        {"compile error", good + "X = = 1\n", {"PROG.TVR"}},
        {"assembler error", good + "@ Bogus 3\n", {"PROG.ASM", "PROG.TVQ", "PROG.TVR", "PROG.err"}},
    };
    for (const Failure& f : failures) {
        TempDir dir;
        const auto first = CompileText(dir, good);
        ASSERT_TRUE(first.succeeded) << first.ResultText();
        for (const std::string& name : outputs) ASSERT_TRUE(dir.Exists(name)) << name;
        const auto second = CompileText(dir, f.source);
        EXPECT_FALSE(second.succeeded) << f.what;
        std::vector<std::string> all = outputs;
        all.insert(all.end(), {"PROG.err", "PROG.hex"});
        for (const std::string& name : all) {
            const bool own = std::find(f.left.begin(), f.left.end(), name) != f.left.end();
            EXPECT_EQ(dir.Exists(name), own) << f.what << ": " << name;
        }
        if (dir.Exists("PROG.ASM")) {
            // The program's own assembler names are written in one spelling.
            EXPECT_NE(dir.Read("PROG.ASM").find("BOGUS 3"), std::string::npos) << f.what;
        }
    }
}

// An earlier output that cannot be removed would be read as this run's: the run stops first.
TEST(BadInput, AnEarlierOutputThatCannotBeRemovedStopsTheRun) {
    TempDir dir;
    fs::create_directories(dir.path() + "PROG.cod/occupied");
    const auto out = CompileText(dir, "DEVICE 16F877A\nNOP\n");
    EXPECT_EQ(out.exitStatus, ExitCouldNotRun);
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "\tUnable to Remove " + dir.path() + "PROG.cod of an earlier run. Make sure it's not Write Protected"}));
    EXPECT_FALSE(dir.Exists("PROG.ASM"));
}

// ---- the program's own files ----------------------------------------------------------------------

// What a folder holds: each entry's name with its text, or with "-> target" for a link.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) contents[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            contents[name] = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            contents[name] = "(folder)";
        }
    }
    return contents;
}

struct OwnFileCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // name, text
    std::vector<std::pair<std::string, std::string>> links; // name, the file it links to ("=" first: a second name of it)
    const char* source;
    std::string message; // the refusal; '@' stands for the folder's path
};

class ProgramFileNamedAsAnOutput : public ::testing::TestWithParam<OwnFileCase> {};

// r03: a file the program is read from that resolves to a file the run removes or writes (through a
// link, a second name, the case of its letters or a relative path) is refused before anything is
// removed or written: the folder stays exactly as it was, earlier outputs included.
TEST_P(ProgramFileNamedAsAnOutput, IsRefusedAndNothingIsRemovedOrWritten) {
    const OwnFileCase& k = GetParam();
    TempDir dir;
    dir.Write("P.HEX", ":00000001FF\n");
    dir.Write("P.cod", "an earlier run's symbols\n");
    fs::create_directories(dir.path() + "sub");
    for (const auto& [name, text] : k.files) dir.Write(name, text);
    for (const auto& [name, target] : k.links) {
        if (target[0] == '=') fs::create_hard_link(dir.path() + target.substr(1), dir.path() + name);
        else fs::create_symlink(target, dir.path() + name);
    }
    const auto before = FolderContents(dir.path());
    Compiler c;
    DerivePaths(c, dir.path() + k.source, BuildDir());
    std::string box;
    c.ui.MessageBox = [&box](const std::string& text) { box += text; };
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
    std::string expected = k.message;
    for (size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, dir.path());
    EXPECT_EQ(box, expected);
    EXPECT_EQ(FolderContents(dir.path()), before);
}

const std::string kOwnProgram = "DEVICE 16F877A\nDIM X AS BYTE\nX = 1\n";

// P.BAS naming the file at line 2, and the file, which holds a statement.
std::vector<std::pair<std::string, std::string>> IncludeOf(const std::string& named, const std::string& onDisk) {
    return {{"P.BAS", "DEVICE 16F877A\nINCLUDE \"" + named + "\"\n"}, {onDisk, "NOP\n"}};
}

std::string IncludeRefusal(const std::string& file, int line, const std::string& name, const std::string& output) {
    return "Error at Line [" + std::to_string(line) + "]\tIn file [" + file + "]\t\t*** Include file " + name + " is @" + output +
           ", a file the compiler writes for this program. Give it another name! ***";
}

std::string SourceRefusal(const std::string& output) {
    return "The source @P.BAS is @" + output + " (through a link or a second name), a file the compiler writes. Keep the program in a file of its own";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFileNamedAsAnOutput,
    ::testing::Values(
        OwnFileCase{"SourceLinkedToTheAsmFile", {{"P.ASM", kOwnProgram}}, {{"P.BAS", "P.ASM"}}, "P.BAS", SourceRefusal("P.ASM")},
        OwnFileCase{"SourceASecondNameOfTheListing", {{"P.lst", kOwnProgram}}, {{"P.BAS", "=P.lst"}}, "P.BAS", SourceRefusal("P.lst")},
        OwnFileCase{"AnOutputLinkedToTheSource", {{"P.BAS", kOwnProgram}}, {{"P.TVQ", "P.BAS"}}, "P.BAS", SourceRefusal("P.TVQ")},
        OwnFileCase{"SourceNamedAsAnOutputInOtherCase", {{"P.asm", kOwnProgram}}, {}, "P.asm",
                    "The source @P.asm has the name of a file the compiler writes. Give it another extension, such as .BAS"},
        OwnFileCase{"IncludeOfTheListing", IncludeOf("P.lst", "P.lst"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.LST", "P.lst")},
        OwnFileCase{"IncludeOfTheLibraryFile", IncludeOf("P.TVQ", "P.TVQ"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.TVQ", "P.TVQ")},
        OwnFileCase{"IncludeOfTheSymbolFile", IncludeOf("P.cod", "P.cod"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.COD", "P.cod")},
        OwnFileCase{"IncludeOfTheErrorFile", IncludeOf("P.err", "P.err"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.ERR", "P.err")},
        OwnFileCase{"IncludeOfTheAssemblersHex", IncludeOf("P.hex", "P.hex"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.HEX", "P.HEX")},
        OwnFileCase{"IncludeOfTheHexFile", IncludeOf("P.HEX", "P.HEX"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.HEX", "P.HEX")},
        OwnFileCase{"IncludeOfTheAsmFile", IncludeOf("P.ASM", "P.ASM"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.ASM", "P.ASM")},
        OwnFileCase{"IncludeOfTheResultFile", IncludeOf("P.TVR", "P.TVR"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.TVR", "P.TVR")},
        OwnFileCase{"IncludeInOtherCase", IncludeOf("p.LST", "P.lst"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "P.LST", "P.lst")},
        OwnFileCase{"IncludeByARelativePath", IncludeOf("sub/../P.lst", "P.lst"), {}, "P.BAS", IncludeRefusal("P.BAS", 2, "SUB/../P.LST", "P.lst")},
        OwnFileCase{"IncludeOfALinkToAnOutput", IncludeOf("RESULT.INC", "P.TVR"), {{"RESULT.INC", "P.TVR"}}, "P.BAS",
                    IncludeRefusal("P.BAS", 2, "RESULT.INC", "P.TVR")},
        OwnFileCase{"IncludeInsideAnInclude",
                    {{"P.BAS", "DEVICE 16F877A\nINCLUDE \"PARTS.INC\"\n"}, {"PARTS.INC", "NOP\nINCLUDE \"P.err\"\n"}, {"P.err", "NOP\n"}},
                    {},
                    "P.BAS",
                    IncludeRefusal("PARTS.INC", 2, "P.ERR", "P.err")},
        // The first failure stops the loading, not the search for the files the program names.
        OwnFileCase{"IncludeAfterAMissingOne",
                    {{"P.BAS", "DEVICE 16F877A\nINCLUDE \"MISSING.INC\"\nINCLUDE \"P.lst\"\n"}, {"P.lst", "NOP\n"}},
                    {},
                    "P.BAS",
                    IncludeRefusal("P.BAS", 3, "P.LST", "P.lst")}),
    [](const ::testing::TestParamInfo<OwnFileCase>& info) { return std::string(info.param.name); });

// Names that only look like the outputs are the program's own: they compile.
TEST(BadInput, IncludesNamedLikeButNotAsTheOutputsCompile) {
    TempDir dir;
    CompileOptions options;
    options.extraFiles = {{"P.lst", "NOP\n"}, {"PROG.LST.INC", "NOP\n"}};
    const auto out = CompileText(dir, "DEVICE 16F877A\nINCLUDE \"P.lst\"\nINCLUDE \"PROG.LST.INC\"\n", options);
    EXPECT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_EQ(dir.Read("P.lst"), "NOP\n");
}

// ---- the result file's last line ------------------------------------------------------------------

// 41.4: a tool that counts lines must find every message, whatever the outcome.
TEST(BadInput, TheResultFileEndsWithALineBreakAfterEveryOutcome) {
    struct Outcome {
        const char* what;
        std::string source;
        void (*setUp)(Compiler& c, const TempDir& dir);
        ExitStatus exit;
        std::vector<std::pair<const char*, const char*>> files = {}; // beside the program
    };
    const auto none = [](Compiler&, const TempDir&) {};
    const Outcome outcomes[] = {
        {"success", "DEVICE 16F877A\nNOP\n", none, ExitSuccess},
        {"compile errors", "DEVICE 16F877A\nX = = 1\n", none, ExitErrors},
        // The program's own assembler text is told at its line; a file that its included file
        // takes in is the assembler's to report.
        {"assembler errors", "DEVICE 16F877A\n#INCLUDE \"OUTER.INC\"\n", none, ExitAssemblerErrors,
         {{"OUTER.INC", "\t#include \"INNER.INC\"\n"}, {"INNER.INC", "\tBogus 3\n"}}},
        {"assembler text refused", "DEVICE 16F877A\n@ Bogus 3\n", none, ExitErrors},
        {"no assembler", "DEVICE 16F877A\nNOP\n", [](Compiler& c, const TempDir& d) { c.paths.AssemblerProgram = d.path() + "no-gpasm"; },
         ExitCouldNotRun},
        {"cancelled", "DEVICE 16F877A\nNOP\n", [](Compiler& c, const TempDir&) { c.ui.CancelRequested = [] { return true; }; }, ExitCancelled},
        {"a support file missing", "NOP\n", [](Compiler& c, const TempDir& d) { DerivePaths(c, c.paths.SourceFilePath, d.path() + "empty/"); },
         ExitCouldNotRun},
        {"no source file", "", [](Compiler& c, const TempDir& d) { DerivePaths(c, d.path() + "NONE.BAS", BuildDir()); }, ExitCouldNotRun},
    };
    for (const Outcome& o : outcomes) {
        TempDir dir;
        Compiler c;
        for (const auto& [name, text] : o.files) dir.Write(name, text);
        DerivePaths(c, dir.Write("PROG.BAS", o.source), BuildDir());
        c.ui.MessageBox = [](const std::string&) {};
        o.setUp(c, dir);
        const bool succeeded = CompileProgram(c);
        if (!succeeded) FillReport(c);
        EXPECT_EQ(CompilationExitStatus(c, succeeded), o.exit) << o.what;
        std::ifstream in(c.paths.ResultFilePath, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(text.size(), 2u) << o.what;
        EXPECT_EQ(text.back(), '\n') << o.what;
    }
}

// ---- the source file -----------------------------------------------------------------------------

TEST(BadInput, CrOnlyLineEndsAreLineEnds) {
    TempDir dir;
    const auto ok = CompileText(dir, "DIM X AS BYTE\rX = 5\rPORTB = X\r");
    ASSERT_TRUE(ok.succeeded) << ok.ResultText();
    EXPECT_TRUE(ok.AsmContains("X = 5"));
    EXPECT_TRUE(ok.AsmContains("PORTB = X"));
    TempDir dir2;
    const auto bad = CompileText(dir2, "DIM X AS BYTE\r\nX = 5\rX = 1 2 3\nX = 6\r\n");
    EXPECT_EQ(bad.result, (std::vector<std::string>{"ERROR", "Error at Line [3]\tIn file [PROG.BAS]\t\t*** Unrecognised characters ' 2 3 '! ***"}));
}

TEST(BadInput, LinesPastTheLimitAreRefusedNotDropped) {
    TempDir dir;
    const auto atLimit = CompileText(dir, "DIM X AS BYTE\n" + Repeat("\n", 99997) + "X = 1\n");
    ASSERT_TRUE(atLimit.succeeded) << atLimit.ResultText();
    EXPECT_TRUE(atLimit.AsmContains("X = 1"));
    TempDir dir2;
    const auto over = CompileText(dir2, "DIM X AS BYTE\n" + Repeat("\n", 99998) + "X = 1 2 3\n");
    EXPECT_EQ(over.result, (std::vector<std::string>{
                               "ERROR", "\tThe program is too long: with its INCLUDE files it has 100000 lines, and at most 99999 can be compiled"}));
}

TEST(BadInput, FolderAsTheSourceWritesNothing) {
    TempDir dir;
    fs::create_directories(dir.path() + "folder");
    for (const std::string& source : {dir.path() + "folder", dir.path() + "folder/"}) {
        Compiler c;
        DerivePaths(c, source, BuildDir());
        std::string box;
        c.ui.MessageBox = [&box](const std::string& text) { box = text; };
        EXPECT_FALSE(CompileProgram(c)) << source;
        EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
        EXPECT_NE(box.find("is a folder, not a BASIC program file"), std::string::npos) << box;
        EXPECT_TRUE(fs::is_empty(dir.path() + "folder")) << source;
        EXPECT_FALSE(dir.Exists("folder.TVR"));
    }
}

struct SourceCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
};

class SpecialSource : public ::testing::TestWithParam<SourceCase> {};

// Not read at all: a FIFO would wait for a writer, a device may never end.
TEST_P(SpecialSource, IsRefusedAtOnceWithTheReason) {
    TempDir dir;
    const std::string path = dir.path() + "PROG.BAS";
    GetParam().make(path);
    const auto start = std::chrono::steady_clock::now();
    Compiler c;
    DerivePaths(c, path, BuildDir());
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(ReadLines(dir.path() + "PROG.TVR"), (std::vector<std::string>{"ERROR", "\tThe source file " + path + " " + GetParam().why + "!"}));
    EXPECT_FALSE(dir.Exists("PROG.ASM"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialSource,
    ::testing::Values(SourceCase{"Fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, "is not a regular file"},
                      SourceCase{"LinkToAnEndlessDevice", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
                      SourceCase{"OverTheSizeLimit", [](const std::string& p) { std::ofstream(p) << "' x\n"; fs::resize_file(p, (16u << 20) + 1); },
                                 "is larger than the 16 MB allowed"}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

// A file saved as UTF-16, in either byte order, with or without its byte-order mark, is named as
// such with what to do, as the main file and as an INCLUDE file: never read as garbage lines.
TEST(BadInput, AFileSavedAsUtf16IsNamedAsSuch) {
    const std::string program = "DEVICE 16F877A\nDIM X AS BYTE\nX = 1\n";
    const auto utf16 = [&program](bool bigEndian, bool mark) {
        std::string text = mark ? (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
        for (const char ch : program) text += bigEndian ? std::string{'\0', ch} : std::string{ch, '\0'};
        return text;
    };
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {true, false}) {
            const std::string what = std::string(bigEndian ? "big-endian" : "little-endian") + (mark ? " with its mark" : " without a mark");
            TempDir dir;
            const std::string path = dir.Write("PROG.BAS", utf16(bigEndian, mark));
            Compiler c;
            DerivePaths(c, path, BuildDir());
            EXPECT_FALSE(CompileProgram(c)) << what;
            EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun) << what;
            EXPECT_EQ(ReadLines(dir.path() + "PROG.TVR"),
                      (std::vector<std::string>{"ERROR", "\tThe source file " + path + " is saved as UTF-16: save it as UTF-8 or ASCII!"}))
                << what;

            TempDir dir2;
            dir2.Write("U16.INC", utf16(bigEndian, mark));
            const auto out = CompileText(dir2, "DEVICE 16F877A\n' first\nINCLUDE \"U16.INC\"\n");
            EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "Error at Line [3]\tIn file [PROG.BAS]\t\t*** Include file U16.INC is saved as "
                                                                     "UTF-16: save it as UTF-8 or ASCII! ***"}))
                << what;
        }
    }
}

// Include files are looked for as regular files only: a FIFO of that name is not waited on.
TEST(BadInput, FifoAsAnIncludeIsNotWaitedOn) {
    TempDir dir;
    mkfifo((dir.path() + "PIPE.INC").c_str(), 0644);
    const auto out = CompileText(dir, "INCLUDE \"PIPE.INC\"\n");
    EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", "Error at Line [1]\tIn file [PROG.BAS]\t\t*** Include file PIPE.INC Cannot be found! ***"}));
}

// The assembler runs in the source's folder, so the library file must be named so that it is found
// from there, whatever path the program was given by.
TEST(BadInput, ProgramInAnotherFolderCompilesByRelativePath) {
    TempDir dir;
    fs::create_directories(dir.path() + "sub dir/deeper");
    dir.Write("sub dir/P.BAS", "DIM X AS BYTE\nX = 3\n");
    dir.Write("sub dir/deeper/Q.BAS", "' nothing\n");
    const auto run = RunProcess({KambrixExecutable(), "sub dir/P.BAS", "-q"}, dir.path());
    EXPECT_EQ(run.exitStatus, ExitSuccess) << run.err;
    EXPECT_TRUE(dir.Exists("sub dir/P.HEX"));
    const auto up = RunProcess({KambrixExecutable(), "../deeper/Q.BAS", "-q"}, dir.path() + "sub dir/deeper");
    EXPECT_EQ(up.exitStatus, ExitSuccess) << up.err;
    EXPECT_TRUE(dir.Exists("sub dir/deeper/Q.HEX"));
}

// ---- the assembler failing -----------------------------------------------------------------------

struct AssemblerCase {
    const char* name;
    const char* body;
    ExitStatus exit;
    const char* why;
    // Only the case that never ends waits out the limit; the others get room for a slow, loaded machine.
    int timeLimitSeconds = 30;
};

class FailingAssembler : public ::testing::TestWithParam<AssemblerCase> {};

TEST_P(FailingAssembler, GivesItsReasonInTheResultFile) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "' x\n"), BuildDir());
    c.paths.AssemblerProgram = FakeAssembler(dir, GetParam().body);
    c.drv.AssemblerTimeLimitSeconds = GetParam().timeLimitSeconds;
    c.ui.MessageBox = [](const std::string&) {};
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), GetParam().exit);
    FillReport(c);
    EXPECT_EQ(ReadLines(c.paths.ResultFilePath), (std::vector<std::string>{"ASSEMBLER ERRORS", GetParam().why}));
    EXPECT_FALSE(dir.Exists("PROG.HEX"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingAssembler,
    ::testing::Values(AssemblerCase{"Crashes", "kill -SEGV $$\n", ExitAssemblerErrors, "\tThe assembler was stopped by signal 11 (Segmentation fault)"},
                      AssemblerCase{"WritesNoHex", "exit 0\n", ExitAssemblerErrors, "\tThe assembler wrote no HEX file"},
                      AssemblerCase{"FailsSilently", "exit 4\n", ExitAssemblerErrors, "\tThe assembler ended with status 4 and reported no error"},
                      AssemblerCase{"NeverEnds", "exec sleep 30\n", ExitAssemblerErrors,
                                    "\tThe assembler did not finish within 1 seconds and was stopped", 1}),
    [](const ::testing::TestParamInfo<AssemblerCase>& info) { return std::string(info.param.name); });

// While the assembler runs the progress line names it, and at the end it gives the outcome: a
// line that stood at the last pass's 100 % looked like a hang.
TEST(BadInput, TheProgressLineNamesTheAssemblerWhileItRuns) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "DEVICE 16F877A\nNOP\n"), BuildDir());
    const std::string gpasm = FindProgram("gpasm");
    ASSERT_FALSE(gpasm.empty());
    c.paths.AssemblerProgram = FakeAssembler(dir, "touch assembling\n\"" + gpasm + "\" \"$@\"\nstatus=$?\nsleep 0.3\nrm assembling\nexit $status\n");
    std::set<std::string> whileAssembling;
    c.ui.Progress = [&](const Compiler& cc) {
        if (dir.Exists("assembling")) whileAssembling.insert(cc.drv.MessageLabel);
    };
    ASSERT_TRUE(CompileProgram(c)) << dir.Read("PROG.TVR");
    EXPECT_EQ(whileAssembling, std::set<std::string>{"ASSEMBLING WITH GPASM"});
    EXPECT_EQ(c.drv.MessageLabel, "COMPILED OK");
}

// r12: the time limit grows with the program, so a long program is not stopped at the limit of a
// short one (here the stand-in takes 3 s against a base of 1 s, and ends without a HEX file).
TEST(BadInput, ALongProgramGetsMoreTimeInTheAssembler) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "DEVICE 18F452\nDIM W AS WORD\nDIM B AS BYTE\n" + Repeat("W = W * 3 + B\n", 150)), BuildDir());
    c.paths.AssemblerProgram = FakeAssembler(dir, "sleep 3\n");
    c.drv.AssemblerTimeLimitSeconds = 1;
    c.ui.MessageBox = [](const std::string&) {};
    EXPECT_FALSE(CompileProgram(c));
    FillReport(c);
    EXPECT_EQ(ReadLines(c.paths.ResultFilePath), (std::vector<std::string>{"ASSEMBLER ERRORS", "\tThe assembler wrote no HEX file"}));
}

// r12: a program whose own instructions already overflow the device is refused as too big before
// the assembler runs; one whose surplus the assembler skips is not.
TEST(BadInput, AProgramKnownTooBigIsNotAssembled) {
    const std::pair<const char*, std::string> programs[] = {
        {"16F84", "DIM X AS WORD\nDIM Y AS WORD\n" + Repeat("X = X + Y\n", 400)},
        {"18F1220", "DIM W AS WORD\nDIM B AS BYTE\n" + Repeat("W = W * 3 + B\n", 200)},
    };
    for (const auto& [device, body] : programs) {
        TempDir dir;
        Compiler c;
        DerivePaths(c, dir.Write("PROG.BAS", "DEVICE " + std::string(device) + "\n" + body), BuildDir());
        c.paths.AssemblerProgram = FakeAssembler(dir, "touch assembler.ran\nexit 1\n");
        EXPECT_FALSE(CompileProgram(c)) << device;
        EXPECT_EQ(CompilationExitStatus(c, false), ExitErrors) << device;
        EXPECT_EQ(ReadLines(c.paths.ResultFilePath),
                  (std::vector<std::string>{"ERROR", "The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device."}))
            << device;
        EXPECT_FALSE(dir.Exists("assembler.ran")) << device;
    }
    TempDir dir;
    const auto skipped = CompileText(dir, "DEVICE 16F84\nDIM X AS WORD\nDIM Y AS WORD\n@ if 0\n" + Repeat("X = X + Y\n", 400) + "@ endif\nX = 1\n");
    EXPECT_TRUE(skipped.succeeded) << skipped.ResultText();
}

TEST(BadInput, AssemblerThatCannotBeExecutedCouldNotRun) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "' x\n"), BuildDir());
    c.paths.AssemblerProgram = dir.Write("not-executable", "#!/bin/sh\n");
    c.ui.MessageBox = [](const std::string&) {};
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
    FillReport(c);
    const auto result = ReadLines(c.paths.ResultFilePath);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[1], "\tUnable to Find the assembler " + c.paths.AssemblerProgram + ", or it is not executable. Make sure gputils is installed");
}

TEST(BadInput, CancelWhileTheAssemblerRunsStopsIt) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "' x\n"), BuildDir());
    c.paths.AssemblerProgram = FakeAssembler(dir, "echo $$ > assembler.pid\nexec sleep 60\n");
    // Cancel only once the whole pid line is written: the shell creates the file before echo fills it, and a
    // cancel in between would stop the assembler before it ever named itself.
    c.ui.CancelRequested = [&dir] {
        const std::string text = dir.Exists("assembler.pid") ? dir.Read("assembler.pid") : std::string();
        return !text.empty() && text.back() == '\n';
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(ReadLines(c.paths.ResultFilePath), (std::vector<std::string>{"ERROR", "\tCompilation Cancelled!"}));
    const pid_t assembler = WaitForPidFile(dir, std::chrono::seconds(1));
    ASSERT_GT(assembler, 0);
    EXPECT_FALSE(ProcessAlive(assembler));
}

// The kambrix program with a stand-in gpasm first on PATH that never ends; stopped by the signal.
void AssemblerDiesWithKambrix(int signal, bool cancelled) {
    TempDir dir;
    fs::create_directories(dir.path() + "bin");
    const std::string fake = dir.Write("bin/gpasm", "#!/bin/sh\necho $$ > ../assembler.pid\nexec sleep 60\n");
    chmod(fake.c_str(), 0755);
    dir.Write("run/PROG.BAS", "' x\n");
    const std::string path = "PATH=" + dir.path() + "bin:/usr/bin:/bin";
    const std::string exe = KambrixExecutable();
    const std::string runFolder = dir.path() + "run";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(runFolder.c_str()) != 0) _exit(126);
        execl("/usr/bin/env", "env", path.c_str(), exe.c_str(), "PROG.BAS", "-m", static_cast<char*>(nullptr));
        _exit(127);
    }
    const pid_t assembler = WaitForPidFile(dir, std::chrono::seconds(60));
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_GT(assembler, 0);
    EXPECT_TRUE(GoneWithin(assembler, std::chrono::seconds(10)));
    if (cancelled) {
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), ExitCancelled);
        EXPECT_EQ(ReadLines(dir.path() + "run/PROG.TVR"), (std::vector<std::string>{"ERROR", "\tCompilation Cancelled!"}));
    }
}

TEST(BadInput, InterruptWhileTheAssemblerRunsCancelsAndStopsIt) { AssemblerDiesWithKambrix(SIGINT, true); }

TEST(BadInput, KilledKambrixTakesItsAssemblerWithIt) { AssemblerDiesWithKambrix(SIGKILL, false); }


// The progress line names the program's device in every pass: pass 1 runs on the default
// device's registers, and a line that showed 16F84 there named a device the program never chose.
TEST(BadInput, TheProgressLineNamesTheProgramsDeviceFromPassOne) {
    for (const std::string device : {"16F877A", "18F452", "12F509"}) {
        TempDir dir;
        Compiler c;
        DerivePaths(c, dir.Write("PROG.BAS", "' a first line before the device\nDEVICE " + device + "\nDIM X AS BYTE\nX = 1\nX = X + 2\n"), BuildDir());
        std::set<std::string> shown;
        c.ui.Progress = [&](const Compiler& cc) { shown.insert(ProgressDeviceName(cc)); };
        ASSERT_TRUE(CompileProgram(c)) << dir.Read("PROG.TVR");
        // Empty only while the files load and pass 1 has not yet read the DEVICE line.
        EXPECT_EQ(shown, (std::set<std::string>{"", device})) << device;
    }
}

// A small file system of its own in the run's folder, unmounted at the end: a full disk that the
// compiler and the assembler meet as users do. Empty when this machine does not let the test mount.
class SmallDisk {
public:
    explicit SmallDisk(const TempDir& dir) : folder_(dir.path() + "disk/") {
        fs::create_directories(folder_);
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=256k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& folder() const { return folder_; }
    // Takes the room that is left, so that the next write fails with "No space left on device".
    void Fill() const {
        std::ofstream filler(folder_ + "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {}
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

// A full disk is named, with the system's reason, on the terminal and in the result file where that
// can still be written; nothing half-written stays behind, and the run could not be done (exit 3).
TEST(BadInput, AFullDiskNamesTheFileThatCouldNotBeWritten) {
    // The compiler's own .ASM: the disk is full before the compilation starts.
    {
        TempDir dir;
        SmallDisk disk(dir);
        if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a small file system";
        Compiler c;
        DerivePaths(c, disk.folder() + "PROG.BAS", BuildDir());
        std::ofstream(disk.folder() + "PROG.BAS") << "DEVICE 16F877A\nDIM X AS WORD\nX = X + 1\n";
        disk.Fill();
        std::vector<std::string> shown;
        c.ui.MessageBox = [&shown](const std::string& text) { shown.push_back(text); };
        EXPECT_FALSE(CompileProgram(c));
        EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "Unable to Create " + c.paths.AsmFilePath +
                                     ": No space left on device\r\nMake sure it's not Write Protected and that its disk has room");
        EXPECT_FALSE(FileExists(c.paths.AsmFilePath));
    }
    // The assembler's files: gpasm ends with status 0 when its writes fail, its HEX file empty.
    {
        TempDir dir;
        SmallDisk disk(dir);
        if (!disk.mounted()) GTEST_SKIP() << "this machine does not let the test mount a small file system";
        const std::string gpasm = FindProgram("gpasm");
        ASSERT_FALSE(gpasm.empty());
        Compiler c;
        DerivePaths(c, disk.folder() + "PROG.BAS", BuildDir());
        std::ofstream(disk.folder() + "PROG.BAS") << "DEVICE 16F877A\nDIM X AS WORD\nX = X + 1\n";
        c.paths.AssemblerProgram = FakeAssembler(dir, "cat /dev/zero > filler 2>/dev/null\n\"" + gpasm + "\" \"$@\"\n");
        c.ui.MessageBox = [](const std::string&) {};
        EXPECT_FALSE(CompileProgram(c));
        EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
        const std::vector<std::string> report = FillReport(c);
        EXPECT_NE(std::find(report.begin(), report.end(), "\tThe assembler could not write " + c.paths.AssemblerHexPath + " in full: No space left on device"),
                  report.end())
            << ::testing::PrintToString(report);
        EXPECT_FALSE(FileExists(c.paths.HexFilePath));
        EXPECT_FALSE(FileExists(c.paths.AssemblerHexPath));
    }
}

// A file-size limit (ulimit -f) met while a file is written is treated as a full disk: the run names
// the file and the system's reason ("File too large") and could not be done (exit 3), whether the
// compiler's own output or one of the assembler's files reached the limit; nothing is left that
// could be taken for a finished program.
TEST(BadInput, AFileSizeLimitNamesTheFileThatCouldNotBeWritten) {
    struct Case {
        const char* what;
        int limitBlocks;         // ulimit -f, in blocks of 1024 bytes
        std::string fileMessage; // the start of the line that names the file
    };
    // The library file (some 3 KB) does not fit 1 block; the listing (some 50 KB) does not fit 16.
    const Case cases[] = {
        {"the compiler's library file", 1, "Unable to Create "},
        {"an assembler file", 16, "\tThe assembler could not write "},
    };
    for (const Case& k : cases) {
        TempDir dir;
        dir.Write("P.BAS", "DEVICE 16F877A\nDIM X AS BYTE\nX = 1\nEND\n");
        const std::string command = "ulimit -f " + std::to_string(k.limitBlocks) + " && exec \"" + KambrixExecutable() + "\" P.BAS";
        const auto run = RunProcess({"/bin/sh", "-c", command}, dir.path());
        EXPECT_EQ(run.exitStatus, ExitCouldNotRun) << k.what << "\n" << run.err;
        const size_t named = run.err.find(k.fileMessage);
        EXPECT_NE(named, std::string::npos) << k.what << "\n" << run.err;
        if (named != std::string::npos) {
            EXPECT_NE(run.err.find(": File too large", named), std::string::npos) << k.what << "\n" << run.err;
        }
        EXPECT_FALSE(dir.Exists("P.HEX")) << k.what;
        EXPECT_FALSE(dir.Exists("P.hex")) << k.what;
    }
}

// gpasm's HEX file cut short, on a disk that is not full: no image is kept, and the result says why.
TEST(BadInput, AnAssemblerHexWithoutItsEndRecordIsNoProgram) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "DEVICE 16F877A\nDIM X AS WORD\nX = X + 1\n"), BuildDir());
    const std::string gpasm = FindProgram("gpasm");
    ASSERT_FALSE(gpasm.empty());
    c.paths.AssemblerProgram = FakeAssembler(dir, "\"" + gpasm + "\" \"$@\" || exit $?\nhead -n 1 PROG.hex > cut && mv cut PROG.hex\n");
    c.ui.MessageBox = [](const std::string&) {};
    EXPECT_FALSE(CompileProgram(c));
    const std::vector<std::string> report = FillReport(c);
    EXPECT_NE(std::find(report.begin(), report.end(), "\tThe assembler wrote an incomplete HEX file " + c.paths.AssemblerHexPath + " (it has no end record)"),
              report.end())
        << ::testing::PrintToString(report);
    EXPECT_FALSE(FileExists(c.paths.HexFilePath));
}

} // namespace
