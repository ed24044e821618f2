// The driver: support files, the passes, the assembler text's frame and the result file.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/Device_file_marks.h"
#include "TestSupport.h"
#include "driver/Driver.h"
#include "frontend/Messages.h"

using namespace kxtest;
namespace fs = std::filesystem;

namespace {

// With no DEVICE statement in the source, the result still opens with "16F84,", so that is the
// device a program gets by default. The test then checks both outputs of a good compilation, the
// result lines and the frame around the assembler text.
TEST(Driver, CommentOnlyProgramCompilesToAHexFileForTheDefaultDevice) {
    TempDir dir;
    const auto out = CompileText(dir, "' nothing but a comment\n\n");
    ASSERT_TRUE(out.succeeded) << out.ResultText();
    EXPECT_EQ(out.exitStatus, ExitSuccess);
    // ASSERT rather than EXPECT: it leaves the test at once, so the reads of result[0] to
    // result[2] below cannot run past the end of a short result.
    ASSERT_GE(out.result.size(), 3u);
    // rfind with start position 0 can match only at the front, so a value of 0 means "begins
    // with". The same idiom checks the beginnings of result lines further down.
    EXPECT_EQ(out.result[0].rfind("16F84,", 0), 0u) << out.result[0];
    EXPECT_EQ(out.result[0].back(), ',');
    EXPECT_EQ(out.result[1].rfind("\tPROGRAM COMPILED OK. ", 0), 0u);
    EXPECT_NE(out.result[1].find(" Words used"), std::string::npos);
    EXPECT_NE(out.result[2].find(" Variables used in the DEFAULT 16F84 from a possible "), std::string::npos);
    EXPECT_TRUE(dir.Exists("PROG.HEX"));

    // Ten lines make both reads below valid: the header comparison takes the first nine, and the
    // check for END reads the last line but one.
    ASSERT_GE(out.asmText.size(), 10u);
    const std::vector<std::string> head = {";*******************************************************",
                                           ";*                 Code Produced by the                *",
                                           ";*             KAMBRIX Compiler. Version 2.1.3         *",
                                           ";*******************************************************",
                                           "\tNOLIST",
                                           "",
                                           "\t#include \"PROG.TVQ\" ",
                                           "",
                                           "\tLIST"};
    EXPECT_EQ(std::vector<std::string>(out.asmText.begin(), out.asmText.begin() + 9), head);
    // END is the last statement, yet the last entry is an empty string, so END is looked for at
    // size() - 2 and not at back().
    EXPECT_EQ(out.asmText[out.asmText.size() - 2], "\tEND");
    EXPECT_EQ(out.asmText.back(), "");
    EXPECT_TRUE(out.AsmContains("F1_SOF equ $ ; PROG.BAS"));
}

TEST(Driver, MissingSupportFileStopsBeforeLoading) {
    TempDir dir;
    fs::create_directories(dir.path() + "compiler/INC");
    // Three support files are present, each holding just the last line IncludeFileLastLine gives
    // for it. That is enough for the compilation to complain of the absent FL14SC.INC and not of
    // these.
    for (const char* name : {"REG_LD14.INC", "REG_LD16.INC", "DIV32_SRC.INC"})
        dir.Write(std::string("compiler/INC/") + name, IncludeFileLastLine(name) + "\n");
    CompileOptions options;
    options.compilerFolder = dir.path() + "compiler/";
    const auto out = CompileText(dir, "' x\n", options);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.exitStatus, ExitCouldNotRun);
    const std::vector<std::string> expected = {"ERROR", "Cannot find file 'FL14SC.INC'!. Make sure it is present in the compiler's INC folder"};
    EXPECT_EQ(out.result, expected);
    EXPECT_FALSE(dir.Exists("PROG.ASM"));
}

// A compiler folder whose INC folder holds the built one's files but one, given the text when
// there is one, left out when there is none.
class IncFolderWithout {
public:
    IncFolderWithout(const std::string& name, const std::string* text) {
        const fs::path inc = fs::path(folder_.path()) / "INC";
        fs::create_directory(inc);
        // The named entry is skipped instead of linked and overwritten later, because writing
        // through a symlink would change the built INC folder itself. The loop sees top-level
        // entries only, so a subfolder such as USB is linked, or left out, as a whole. BuildDir()
        // has to be absolute: a relative link target would be resolved from the temporary folder.
        for (const auto& entry : fs::directory_iterator(fs::path(BuildDir()) / "INC"))
            if (entry.path().filename() != name) fs::create_symlink(entry.path(), inc / entry.path().filename());
        // A null pointer and an empty string differ here: null leaves the file missing, while a
        // pointer to "" creates a file with nothing in it.
        if (text) folder_.Write("INC/" + name, *text);
    }
    const std::string& path() const { return folder_.path(); }

private:
    TempDir folder_;
};

// r11: a device file missing from the INC folder is a damaged installation, which no change to the
// program mends: the compilation could not run (exit 3), and the message names the file. A name
// that is no device at all is the program's error.
TEST(Driver, AMissingDeviceFileCouldNotRunAndNamesIt) {
    // The file can be opened but holds no device data, which separates the "Cannot read file"
    // message from the "Cannot find file" one.
    const std::string unusable = "nothing a device is made of\n";
    struct Case {
        const char* device; // empty: no DEVICE statement
        const char* file;
        const std::string* text; // null: the file is missing
        ExitStatus exit;
        std::string message;
    };
    const auto missing = [](const std::string& name) { return "Cannot find file '" + name + "'!. Make sure it is present in the compiler's INC folder"; };
    // Eight rows take away a .tvm or .INF file, one replaces an .INF with unusable text, and the
    // last names an unknown device. Only that last row expects ExitErrors and a message with a
    // source line, since there the program is at fault and not the INC folder.
    const Case cases[] = {
        {"16F877A", "P16F877A.tvm", nullptr, ExitCouldNotRun, missing("P16F877A.tvm")},
        {"16F877A", "P16F877A.INF", nullptr, ExitCouldNotRun, missing("P16F877A.INF")},
        {"12F509", "P12F509.tvm", nullptr, ExitCouldNotRun, missing("P12F509.tvm")},
        {"16F57", "P16F57.INF", nullptr, ExitCouldNotRun, missing("P16F57.INF")},
        {"18F452", "P18F452.tvm", nullptr, ExitCouldNotRun, missing("P18F452.tvm")},
        {"18F4520", "P18F4520.INF", nullptr, ExitCouldNotRun, missing("P18F4520.INF")},
        {"RF509AF", "RF509AF.tvm", nullptr, ExitCouldNotRun, missing("RF509AF.tvm")},
        {"", "P16F84.INF", nullptr, ExitCouldNotRun, missing("P16F84.INF")},
        {"16F628A", "P16F628A.INF", &unusable, ExitCouldNotRun,
         "Cannot read file 'P16F628A.INF'!. Make sure it is the device file the compiler's build made"},
        {"16F9999", "P16F9999.INF", nullptr, ExitErrors,
         "Error at Line [1]\tIn file [PROG.BAS]\t\t*** '16F9999' PICmicro device not recognised by the compiler! ***"},
    };
    for (const Case& k : cases) {
        // Built anew for each row and declared before the compilation, so the folder stays in
        // place until CompileText has returned.
        const IncFolderWithout compiler(k.file, k.text);
        TempDir dir;
        CompileOptions options;
        options.compilerFolder = compiler.path();
        // *k.device is the terminating zero for an empty name, so that row compiles without a
        // DEVICE line and needs P16F84.INF, the default device's file. In the other rows DEVICE is
        // the first line, which is why the unknown 16F9999 is reported at Line [1].
        const std::string device = *k.device ? "DEVICE " + std::string(k.device) + "\n" : "";
        const auto out = CompileText(dir, device + "DIM X AS BYTE\nX = 1\n", options);
        EXPECT_EQ(out.exitStatus, k.exit) << k.file;
        // The whole vector is compared, so a second message following from the first failure would
        // fail the row too.
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", k.message})) << k.file;
        EXPECT_FALSE(dir.Exists("PROG.ASM")) << k.file;
    }
}

// The first lines of a file of the built INC folder, as a copy cut short leaves it.
std::string FirstLinesOfIncFile(const std::string& name, size_t count) {
    const auto lines = ReadLines(BuildDir() + "INC/" + name);
    std::string text;
    // A count beyond the end of the file returns the whole file, which would no longer be cut
    // short. The counts passed in must therefore stay below the length of the file they cut.
    for (size_t n = 0; n < count && n < lines.size(); ++n) text += lines[n] + "\n";
    return text;
}

// A damaged support or device file is named with what is wrong with it, and the compilation could
// not run (exit 3): a file cut short would otherwise compile with missing registers, or reach the
// assembler as errors in lines the user never wrote.
TEST(Driver, ADamagedSupportFileCouldNotRunAndSaysWhatIsWrong) {
    const auto cutShort = [](const std::string& last) { return "it does not end with its last line \"" + last + "\" (cut short, or changed)"; };
    // Support and device files get different advice: a support file is to be installed again, a
    // device file made again by the build. The name of the file and the description of the damage
    // are worded alike in both.
    const auto support = [](const std::string& name, const std::string& what) {
        return "The support file '" + name + "' in the compiler's INC folder is damaged: " + what + ". Install the INC folder again";
    };
    const auto device = [](const std::string& name, const std::string& what) {
        return "The device file '" + name + "' in the compiler's INC folder is damaged: " + what + ". Make it again with the compiler's build";
    };
    struct Case {
        const char* file;
        std::string text;
        std::string message;
    };
    // The row with 1000 lines plus "garbage" expects the same message as the row cut after 40, so
    // what counts is the last line and not how much of the file is left. An empty file has a
    // wording of its own.
    const Case cases[] = {
        {"P16F877A.INF", FirstLinesOfIncFile("P16F877A.INF", 60), device("P16F877A.INF", cutShort("** END OF DEVICE FILE **"))},
        {"P16F877A.tvm", FirstLinesOfIncFile("P16F877A.tvm", 40), device("P16F877A.tvm", cutShort("; end of P16F877A.tvm"))},
        {"P16F877A.tvm", FirstLinesOfIncFile("P16F877A.tvm", 1000) + "garbage\n", device("P16F877A.tvm", cutShort("; end of P16F877A.tvm"))},
        {"DIV32_SRC.INC", FirstLinesOfIncFile("DIV32_SRC.INC", 30), support("DIV32_SRC.INC", cutShort("; end of DIV32_SRC.INC"))},
        {"FLM_SRC.INC", "", support("FLM_SRC.INC", "it is empty")},
    };
    for (const Case& k : cases) {
        // The address of k.text is never null, so the damaged file is written even for the row
        // whose text is empty.
        const IncFolderWithout compiler(k.file, &k.text);
        TempDir dir;
        CompileOptions options;
        options.compilerFolder = compiler.path();
        // Naming the 16F877A makes the device files damaged in the first three rows the ones this
        // program needs.
        const auto out = CompileText(dir, "DEVICE 16F877A\nDIM X AS DWORD\nX = X / 7\n", options);
        EXPECT_EQ(out.exitStatus, ExitCouldNotRun) << k.file;
        EXPECT_EQ(out.result, (std::vector<std::string>{"ERROR", k.message})) << k.file;
        EXPECT_FALSE(dir.Exists("PROG.ASM")) << k.file;
    }
    // A support file that is no file at all: here a folder in its place.
    {
        // Passing null leaves the name free. With the symlink in place, the folder could not be
        // created under the same name.
        const IncFolderWithout compiler("DIV32_SRC.INC", nullptr);
        fs::create_directory(compiler.path() + "INC/DIV32_SRC.INC");
        TempDir dir;
        CompileOptions options;
        options.compilerFolder = compiler.path();
        const auto out = CompileText(dir, "DEVICE 18F452\nDIM X AS DWORD\nX = X / 7\n", options);
        EXPECT_EQ(out.exitStatus, ExitCouldNotRun);
        ASSERT_EQ(out.result.size(), 2u) << out.ResultText();
        // A folder in the file's place is reported as a file that cannot be found, not as a
        // damaged one.
        EXPECT_EQ(out.result[1], "Cannot find file 'DIV32_SRC.INC'!. Make sure it is present in the compiler's INC folder");
    }
    // The USB folder missing, for a program of a USB part: the files it names are the compiler's.
    {
        const IncFolderWithout compiler("USB", nullptr);
        TempDir dir;
        CompileOptions options;
        options.compilerFolder = compiler.path();
        const auto out = CompileText(dir, "DEVICE 16C745\nXTAL = 24\nDECLARE USB_DESCRIPTOR \"HID_DESC.ASM\"\nUSBINIT\n", options);
        EXPECT_EQ(out.exitStatus, ExitCouldNotRun);
        // The one line is looked for anywhere in the result, so the test does not fix what else is
        // reported beside it.
        EXPECT_TRUE(out.HasResultLine("Cannot find USB_DEFS.INC file. Make sure it's in the INC/USB folder")) << out.ResultText();
    }
}

// The result holds the heading and one error, and the report holds the same error without the
// heading. A failed INCLUDE must therefore not set off further messages.
TEST(Driver, FailedIncludeIsTheOnlyError) {
    TempDir dir;
    const auto out = CompileText(dir, "INCLUDE \"MISSING.INC\"\n");
    EXPECT_EQ(out.exitStatus, ExitErrors);
    const std::vector<std::string> expected = {"ERROR", "Error at Line [1]\tIn file [PROG.BAS]\t\t*** Include file MISSING.INC Cannot be found! ***"};
    EXPECT_EQ(out.result, expected);
    EXPECT_EQ(out.report, std::vector<std::string>{"Error at Line [1]\tIn file [PROG.BAS]\t\t*** Include file MISSING.INC Cannot be found! ***"});
}

TEST(Driver, MissingSourceFileWritesAnErrorResult) {
    TempDir dir;
    Compiler c;
    // The compiler is driven directly here because CompileText is given a source text, while this
    // case needs a source path with no file behind it. The result file still gets its name from
    // that path, ABSENT.TVR for ABSENT.BAS.
    DerivePaths(c, dir.path() + "ABSENT.BAS", BuildDir());
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
    const auto result = ReadLines(dir.path() + "ABSENT.TVR");
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0], "ERROR");
    EXPECT_EQ(result[1], "\tCannot open the source file " + dir.path() + "ABSENT.BAS!");
}

TEST(Driver, StaleOutputsOfAnEarlierRunAreNeverReadAsThisRunsResult) {
    TempDir dir;
    // The old result has the form of a successful one, a device name followed by commas. If it
    // survived a run that fails, a reader would take it for this run's success.
    dir.Write("PROG.TVR", "16F84,10,0,\n");
    dir.Write("PROG.hex", ":00000001FF\n");
    // Both spellings are planted because they are two separate files on a case-sensitive file
    // system, and both have to be gone afterwards.
    dir.Write("PROG.HEX", ":00000001FF\n");
    CompileOptions options;
    options.assemble = false;
    const auto out = CompileText(dir, "' x\n", options);
    EXPECT_EQ(out.exitStatus, ExitCouldNotRun); // no assembler to run
    EXPECT_EQ(out.result[0], "ASSEMBLER ERRORS");
    EXPECT_FALSE(dir.Exists("PROG.hex"));
    EXPECT_FALSE(dir.Exists("PROG.HEX"));
}

TEST(Driver, MissingAssemblerCouldNotRunAndTheResultFileSaysWhy) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "' x\n"), BuildDir());
    // Set after DerivePaths, so that nothing derived there can replace the path of the assembler
    // that does not exist.
    c.paths.AssemblerProgram = dir.path() + "no-such-assembler";
    std::string box;
    c.ui.MessageBox = [&box](const std::string& text) { box = text; };
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_NE(box.find("Unable to Find"), std::string::npos);
    // The file is read before FillReport is called, because that call replaces its contents:
    // CompileProgram leaves the heading "ASSEMBLER ERROR", and FillReport writes "ASSEMBLER
    // ERRORS" followed by the reason.
    const auto saved = ReadLines(c.paths.ResultFilePath);
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved[0], "ASSEMBLER ERROR");
    EXPECT_EQ(saved.back(), "ASSEMBLER ERROR/s! HEX file NOT created");
    EXPECT_EQ(CompilationExitStatus(c, false), ExitCouldNotRun);
    FillReport(c);
    const std::string why = "\tUnable to Find the assembler " + dir.path() + "no-such-assembler, or it is not executable. Make sure gputils is installed";
    EXPECT_EQ(ReadLines(c.paths.ResultFilePath), (std::vector<std::string>{"ASSEMBLER ERRORS", why}));
}

TEST(Driver, CancelGivesTheCancelledResult) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "' a\n' b\n' c\n"), BuildDir());
    // Answers yes from the first poll on, so the compilation stops before an assembler file is
    // left behind.
    c.ui.CancelRequested = [] { return true; };
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), ExitCancelled);
    const std::vector<std::string> expected = {"ERROR", "\tCompilation Cancelled!"};
    EXPECT_EQ(ReadLines(c.paths.ResultFilePath), expected);
    // A cancelled run has an empty report: the cancellation shows in the result file and the exit
    // status, not as an error of the program.
    EXPECT_TRUE(FillReport(c).empty());
    EXPECT_FALSE(fs::exists(c.paths.AsmFilePath));
}

// The stray ENDIF stands between two comment lines, so the reported Line [2] shows that lines are
// counted from 1 and that comment lines count.
TEST(Driver, MisplacedClosingWordEndsTheCompilationAfterPass3) {
    TempDir dir;
    const auto out = CompileText(dir, "' first\nENDIF\n' third\n");
    EXPECT_EQ(out.exitStatus, ExitErrors);
    const std::vector<std::string> expected = {
        "ERROR", "Error at Line [2]\tIn file [PROG.BAS]\t\t*** Misplaced or Incorrect 'ENDIF'. Also check its corresponding IF Command! ***"};
    EXPECT_EQ(out.result, expected);
    EXPECT_FALSE(dir.Exists("PROG.ASM"));
}

TEST(Driver, MisplacedClosingWordsNameTheirOpeningWord) {
    // Each pair holds the closing word and the opening word its message must name: a lone WEND,
    // for example, has to point at WHILE. ENDIF is covered by the test above.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ELSE", "IF"}, {"ELSEIF", "IF"}, {"WEND", "WHILE"}, {"UNTIL", "REPEAT"}, {"NEXT", "FOR"}, {"ENDSELECT", "SELECT"}};
    for (const auto& [word, opening] : cases) {
        TempDir dir;
        const auto out = CompileText(dir, word + "\n");
        ASSERT_EQ(out.result.size(), 2u) << word;
        EXPECT_NE(out.result[1].find("Misplaced or Incorrect '" + word + "'. Also check its corresponding " + opening + " Command!"),
                  std::string::npos)
            << out.result[1];
    }
}

TEST(Driver, LongLinesAreCutWithAWarning) {
    TempDir dir;
    // The quote counts towards the limit: 1 + 249 is exactly 250 characters and passes, while 1 +
    // 250 is 251 and gets the warning.
    const std::string exact = "'" + std::string(249, 'x');
    const std::string over = "'" + std::string(250, 'x');
    // With three leading spaces and a tab behind it the line is 254 characters long, yet no
    // warning may come: the blanks around the text do not count towards the 250.
    const auto ok = CompileText(dir, "   " + exact + "\t\n");
    ASSERT_TRUE(ok.succeeded) << ok.ResultText();
    EXPECT_EQ(ok.result[1].rfind("\tPROGRAM COMPILED OK. ", 0), 0u);

    TempDir dir2;
    const auto warned = CompileText(dir2, "' a\n" + over + "\n");
    ASSERT_TRUE(warned.succeeded) << warned.ResultText();
    EXPECT_TRUE(warned.HasResultLine(
        "Warning! Line [2]\tIn file [PROG.BAS]\t\t*** Line longer than 250 characters. Any characters after 250 will be ignored! ***"));
    // The warning pushes the status line down by one, from index 1 in the run without warnings to
    // index 2 here.
    EXPECT_EQ(warned.result[2].rfind("\tPROGRAM COMPILED WITH WARNINGS. ", 0), 0u);
    EXPECT_EQ(warned.result.back(), "\tTHERE ARE WARNINGS!");
}

// An error that only the pass writing the code meets, with none reported before it, fails the
// compilation like any other: the result names it and no assembler text or HEX file is left. The
// terminal's poll between the lines raises it here, in that pass only.
TEST(Driver, AnErrorRaisedOnlyWhileTheCodeIsWrittenFailsTheCompilation) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "DIM X AS BYTE\nX = 1\nX = 2\n"), BuildDir());
    c.ui.CancelRequested = [&c] {
        // CurrentSourceLine counts from 0, so the value 1 is the line "X = 1", reported as Line
        // [2]. The test on PassNumber keeps the earlier passes free of errors, and returning false
        // lets the compilation run on instead of cancelling it.
        if (c.PassNumber == PassKind::WriteOutput && c.cur.CurrentSourceLine == 1) ReportError(c, 1, "Met in the last pass only");
        return false;
    };
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_EQ(CompilationExitStatus(c, false), ExitErrors);
    const std::vector<std::string> expected = {"ERROR", "Error at Line [2]\tIn file [PROG.BAS]\t\t*** Met in the last pass only! ***"};
    EXPECT_EQ(ReadLines(c.paths.ResultFilePath), expected);
    EXPECT_FALSE(fs::exists(c.paths.AsmFilePath));
    EXPECT_FALSE(fs::exists(c.paths.HexFilePath));
}

// The last pass meets again the errors the pass before it reported: each stays one line.
TEST(Driver, AnErrorOfBothPassesIsReportedOnce) {
    TempDir dir;
    const auto out = CompileText(dir, "DIM X AS BYTE\nX = \nX = 2\n");
    EXPECT_EQ(out.exitStatus, ExitErrors);
    // Two lines are the heading and one error. If the last pass added its own copy, there would be
    // three.
    ASSERT_EQ(out.result.size(), 2u) << out.ResultText();
    EXPECT_EQ(out.result[1].rfind("Error at Line [2]", 0), 0u) << out.result[1];
}

TEST(Driver, UnsavableResultFileIsAFailure) {
    TempDir dir;
    Compiler c;
    DerivePaths(c, dir.Write("PROG.BAS", "' x\n"), BuildDir());
    // The folder is given an entry of its own because an empty one could simply be removed to make
    // room. A folder with something in it resists both a plain remove and being opened for
    // writing.
    fs::create_directories(c.paths.ResultFilePath + "/occupied"); // a folder where the result file should go
    // The stub swallows the text of a message box: this test looks only at the return value and
    // the exit status.
    c.ui.MessageBox = [](const std::string&) {};
    EXPECT_FALSE(CompileProgram(c));
    EXPECT_NE(CompilationExitStatus(c, false), ExitSuccess);
}

} // namespace
