#include "driver/Driver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Compiler.h"
#include "control/Compares.h"
#include "driver/Assembler.h"
#include "driver/Assembler_spelling.h"
#include "driver/Code_measure.h"
#include "driver/Placement_checks.h"
#include "driver/Device_files.h"
#include "files/Device_file_marks.h"
#include "emit/Ram_banks.h"
#include "files/File_names.h"
#include "frontend/Line_loop.h"
#include "frontend/Messages.h"
#include "frontend/Source_loader.h"
#include "library/Library_writers.h"
#include "symbols/Gosub_nesting.h"
#include "symbols/Handler_work_bytes.h"
#include "symbols/LibraryRequests.h"
#include "symbols/Operands.h"
#include "symbols/Settings.h"
#include "symbols/Symbol_tables.h"
#include "symbols/System_variables.h"
#include "symbols/Variable_arranger.h"

const char* const kSupportFiles[6] = {"REG_LD14.INC", "REG_LD16.INC", "DIV32_SRC.INC", "FL14SC.INC", "FLM_SRC.INC", "FLM_TRIG.INC"};

void DerivePaths(Compiler& c, const std::string& sourceFile, const std::string& compilerFolder) {
    auto& p = c.paths;
    p.SourceFilePath = sourceFile;
    // Absolute, as are the INC files' paths in the library file: the assembler runs in the
    // source's folder, where a path relative to ours would point elsewhere.
    p.CompilerFolder = compilerFolder.empty() ? compilerFolder : AbsolutePath(compilerFolder);
    if (!p.CompilerFolder.empty() && p.CompilerFolder.back() != '/') p.CompilerFolder += '/';
    p.IncFolder = p.CompilerFolder + "INC/";
    p.DefaultsFolder = p.IncFolder + "DEFAULTS/";
    p.ResultFilePath = ChangeExtension(sourceFile, ".TVR");
    p.AsmFilePath = ChangeExtension(sourceFile, ".ASM");
    p.HexFilePath = ChangeExtension(sourceFile, ".HEX");
    p.LibraryFilePath = ChangeExtension(sourceFile, ".TVQ");
    // gpasm names its outputs after the .ASM with lower-case extensions.
    p.ListingFilePath = ChangeExtension(sourceFile, ".lst");
    p.ErrorFilePath = ChangeExtension(sourceFile, ".err");
    p.AssemblerHexPath = ChangeExtension(sourceFile, ".hex");
    p.CodFilePath = ChangeExtension(sourceFile, ".cod");
}

void ResetPassState(Compiler& c) {
    auto& cur = c.cur;
    cur.CurrentLineIndex = 0;
    cur.RefusedContinuationLine = UINT32_MAX;
    cur.LineLimit = kLineStoreLimit;
    c.out.asmlist.clear();
    c.out.ProgramAssemblerLines.clear();
    c.out.ProgramAssemblerText.clear();
    c.out.ProgramTextSites.clear();
    c.out.AssemblerLoopDepth = 0;
    c.out.JumpSitesWritten = 0;
    c.out.JumpSites.clear();
    c.out.LastDivision = {};
    c.symbols.VariableBytesUsed = 0;
    // The output pass keeps the table of the reporting pass, and what it refused.
    if (c.PassNumber != PassKind::WriteOutput) {
        c.symbols.RamBytesRefused = 0;
        c.symbols.RamRefusedRows.clear();
    }
    c.msg.WarningIssued = false;
    ResetRamBankState(c);
    ResetSettings(c);
    ResetLibraryRequests(c);
    c.stmt = StatementState{};
    // The debug hook's enabled flag too: pass 4 must not start with the flag a last ENABLE DEBUG of
    // pass 3 left on, before any ON DEBUG of its own.
    c.decl = DeclarationState{};
    StartHandlerWorkPass(c);
    c.counters = LabelCounters{};
    ResetConditionState(c);
    c.msg.ErrorOnLine = false;
    // What the scanner, the literal readers and the expression readers leave between reads.
    c.lit = LiteralBuffers{};
    c.arrayIndex = ArrayIndexState{};
    ResetExprState(c);
    c.cur.ItemCount = 0;
    if (!c.device.DeviceLoaded && c.PassNumber > PassKind::Collect) {
        c.device.DeviceName = DefaultDeviceName(c.device.CoreBits());
        c.device.DeviceNameCopy = c.device.DeviceName;
        c.device.DeviceLoaded = true;
    }
    // Port flags are only ever set here, never cleared.
    if (c.device.PortLayout == 1) c.device.HasPortB = true;
    if (c.device.PortLayout == 2) c.device.HasPortA = c.device.HasPortB = true;
    if (c.device.PortLayout == 3) c.device.HasPortA = c.device.HasPortB = c.device.HasPortC = true;
    cur.LinePos = 0;
}

namespace {

void RedrawProgress(Compiler& c) {
    if (c.ui.Progress) c.ui.Progress(c);
}

void FailSetup(Compiler& c) {
    c.cur.LineLimit = 10;
    c.drv.GaugeMax = 10;
    c.drv.CompileFailed = true;
}

void ClearProgramTables(Compiler& c) {
    c.labels = LabelTable{};
    c.macros = MacroTable{};
    ResetGosubNesting(c);
}

// The numbers behind the RAM refusal, counted as the result file counts the variables of a program
// that fits: the bytes the variables, the library's work bytes and the reserved bytes take (those
// placed, with those the full RAM turned away), and the bytes the part has. Where they add up to no
// more than the part has, its banks, reserved bytes and AT variables leave no run of free RAM long
// enough for some array or multi-byte variable.
std::string RamShortage(const Compiler& c) {
    const auto& t = c.symbols;
    // The arrangement of the rehearsal pass, which refuses no row for the full RAM, counts every
    // byte; the pass that reports may have declared fewer work bytes once rows were refused.
    const uint32_t needed = std::max(t.VariableBytesUsed + t.SystemVariableBytes + t.RamBytesRefused, t.Plan.bytes);
    const uint32_t has = c.device.AvailableRam;
    const std::string numbers = std::to_string(needed) + " bytes of RAM needed. The " + c.device.DeviceName + " has " + std::to_string(has);
    if (needed > has) return "\t'" + numbers + ".'";
    return "\t'" + numbers + ", but not in runs long enough for every array and multi-byte variable.'";
}

void AfterPassChecks(Compiler& c) {
    auto& memo = c.msg.ErrorMemo;
    if (c.cur.MisplacedBlockFlag) {
        const std::string& word = c.cur.StatementWord;
        std::string opening = "IF";
        if (word == "WEND") opening = "WHILE";
        else if (word == "UNTIL") opening = "REPEAT";
        else if (word == "NEXT") opening = "FOR";
        else if (word == "ENDSELECT") opening = "SELECT";
        c.out.asmlist.clear();
        memo.push_back(ErrorLineAt(c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName,
                                   "Misplaced or Incorrect '" + word + "'. Also check its corresponding " + opening + " Command"));
        c.msg.WarningIssued = false;
        ++c.msg.ErrorCount;
    }
    if (c.symbols.TooManyVariables) {
        // The mistakes of the program's lines stay, first, beside the refusal of the whole: the
        // warnings, reminders and the declarations refused one by one for the full RAM go.
        std::erase_if(memo, [](const std::string& line) { return !line.starts_with("Error at Line ["); });
        c.out.asmlist.clear();
        memo.push_back("Not enough user RAM for all the variables used. Reduce the amount, or switch to a larger device.");
        memo.push_back(RamShortage(c));
        c.msg.WarningIssued = false;
        ++c.msg.ErrorCount;
    }
    if (!c.labels.DuplicateLabels.empty()) {
        c.out.asmlist.clear();
        ++c.msg.ErrorCount;
        // Each in the file it stands in, with its name: a repeat inside an INCLUDE file is found
        // there, not at the same line number of the main file.
        for (const DuplicateLabel& repeat : c.labels.DuplicateLabels)
            memo.push_back(ErrorLineAt(repeat.line, repeat.file, "Duplicate Label Name Found '" + repeat.name + "'"));
    }
}

// The code-fit check's rule: code of `used` words (bytes on the 16-bit core) leaves the device's
// last word free.
bool CodeCannotFit(const Compiler& c, uint64_t used) {
    const uint32_t size = c.device.ProgramMemorySize;
    return size > 0 && used >= size - 1;
}

// The floating-point package placed high sits above the lowered size, inside the device.
uint32_t DeviceCodeSize(const Compiler& c) {
    return c.device.ProgramMemorySize + (c.drv.FloatPackageHigh ? kHighFloatPackageWords : 0);
}

// The assembler's files were not written in full (a full disk): no image is kept, and the run could
// not be done rather than the program being at fault.
void RemoveHexFiles(Compiler& c);

void ReportUnfinishedAssemblerFiles(Compiler& c, const std::string& why) {
    c.drv.AssemblerFailure = why;
    c.msg.ErrorMemo.push_back(why);
    c.msg.ErrorMemo.push_back("ASSEMBLER ERROR/s! HEX file NOT created");
    c.drv.AssemblerErrorsFound = true;
    c.drv.CouldNotRun = true;
    ++c.msg.ErrorCount;
    RemoveHexFiles(c);
}

// Writes the .ASM, the library file, and runs the assembler.
void Output(Compiler& c) {
    auto& memo = c.msg.ErrorMemo;
    if (std::string why; !WriteTextLines(c.paths.AsmFilePath, c.out.asmlist, &why)) {
        if (c.ui.MessageBox) c.ui.MessageBox(UnwritableFileMessage(c.paths.AsmFilePath, why));
        memo.push_back("Unable to Create Assembler file " + c.paths.AsmFilePath + ": " + why);
        ++c.msg.ErrorCount;
        c.drv.CouldNotRun = true;
        return;
    }
    // A line holds one instruction at most: a text of fewer lines than the device has room for fits
    // whatever its lines are, and its words are counted only when they might not.
    const uint64_t wordSize = c.device.core == Core::Bits18 ? 2 : 1;
    const bool mightNotFit = CodeCannotFit(c, c.out.asmlist.size() * wordSize);
    const uint64_t fewestWords = mightNotFit ? FewestProgramWords(c, c.out.asmlist) : 0;
    PlaceOrgSitesInAsmFile(c, c.out.asmlist);
    std::vector<std::string> asmText = std::move(c.out.asmlist);
    c.out.asmlist.clear();

    if (c.device.core == Core::Bits12) {
        const uint32_t size = WriteLibraryFile12(c);
        if (size > 256) {
            c.out.asmlist.clear();
            memo.clear();
            memo.push_back("The Library has exceeded the first 256 bytes of memory by " + std::to_string(size - 256) +
                           " Words. Reduce the amount of commands, or switch to a 14-bit device.");
            ++c.msg.ErrorCount;
            c.msg.WarningIssued = false;
            c.drv.AssemblerRan = false;
            return;
        }
    } else if (c.device.core == Core::Bits14) {
        c.drv.FloatPackageHigh = false;
        const uint32_t size = WriteLibraryFile14(c);
        if (size > 2048) {
            c.out.asmlist.clear();
            memo.clear();
            memo.push_back("The Library has exceeded PAGE 0 by " + std::to_string(size - 2048) +
                           " Words. Reduce the amount of commands, or switch to a 16-bit device.");
            ++c.msg.ErrorCount;
            c.msg.WarningIssued = false;
            c.drv.AssemblerRan = false;
            return;
        }
        if (c.drv.FloatPackageHigh) ReportWarning(c, 0, "Floating point library located in high memory");
    } else {
        WriteLibraryFile16(c);
    }
    if (c.msg.ErrorCount > 0) {
        c.drv.AssemblerRan = false;
        return;
    }
    if (std::string why; !SpellProgramAssembler(c, asmText, why)) {
        if (c.ui.MessageBox) c.ui.MessageBox(UnwritableFileMessage(c.paths.AsmFilePath, why));
        memo.push_back("Unable to Create Assembler file " + c.paths.AsmFilePath + ": " + why);
        ++c.msg.ErrorCount;
        c.drv.CouldNotRun = true;
        return;
    }

    // A program known to be too big is not given to the assembler: its time grows faster than the
    // program, and the answer is known already. The code-fit check below reports it.
    if (const uint64_t fewest = fewestWords * wordSize; CodeCannotFit(c, fewest)) {
        c.drv.CodeUsed = static_cast<uint32_t>(std::min<uint64_t>(fewest, UINT32_MAX));
        return;
    }
    if (c.paths.StopBeforeAssembler) return;
    // The assembler may take minutes on a long program: the progress line says who is working.
    c.drv.MessageLabel = "ASSEMBLING WITH GPASM";
    RedrawProgress(c);
    c.drv.AssemblerRan = RunAssembler(c);
    const bool errorLines = c.drv.AssemblerRan && CountAssemblerErrors(c) == 2;
    // The exit status and the hex file decide as well: the error file alone can miss a failure.
    const bool failed = !c.drv.AssemblerRan || errorLines || c.drv.AssemblerExitStatus != 0 || !FileExists(c.paths.AssemblerHexPath);
    // A CALL the core cannot make is a fault of its BASIC line, whether the assembler refused it (a
    // paged call) or built a call 256 words short (a plain one).
    if (c.drv.AssemblerRan && RefuseCallsPastReach(c)) return;
    if (!failed) {
        if (const std::string cut = IncompleteHexReason(c); !cut.empty()) return ReportUnfinishedAssemblerFiles(c, cut);
    }
    if (failed) {
        if (const std::string cut = UnwrittenAssemblerFileReason(c); c.drv.AssemblerRan && !cut.empty())
            return ReportUnfinishedAssemblerFiles(c, cut);
        if (c.drv.AssemblerRan) CountAssemblerErrors(c);
        // Too big for the memory below the reset word and the GOSUB return stubs, or spilled past
        // the end of program memory: the code-fit check below reports it.
        if (c.drv.AssemblerRan && (CodeReachedTopWords(c) || ListingShowsCodePastProgramMemory(c, DeviceCodeSize(c)))) {
            c.drv.CodeUsed = c.device.ProgramMemorySize;
            NoteTablesPastEnd(c);
            return;
        }
        if (c.drv.AssemblerRan && RefuseOrgOverlaps(c)) return;
        if (c.drv.AssemblerRan && RefuseBranchesPastPage(c)) return;
        if (c.drv.AssemblerRan && RefuseProgramTextErrors(c)) return;
        // Without error lines the reason must still reach the result file: a crash, a silent
        // failure or a missing HEX file would otherwise read as an empty error report.
        const std::string full = FullDiskReason(c.paths.AssemblerHexPath);
        if (c.drv.AssemblerFailure.empty() && !errorLines && !full.empty()) {
            c.drv.AssemblerFailure = "\tThe assembler could not write its files beside " + c.paths.AsmFilePath + ": " + full;
            c.drv.CouldNotRun = true;
        }
        if (c.drv.AssemblerFailure.empty() && !errorLines)
            c.drv.AssemblerFailure = c.drv.AssemblerExitStatus != 0
                                         ? "\tThe assembler ended with status " + std::to_string(c.drv.AssemblerExitStatus) + " and reported no error"
                                         : "\tThe assembler wrote no HEX file";
        if (!c.drv.AssemblerFailure.empty()) memo.push_back(c.drv.AssemblerFailure);
        if (c.drv.AssemblerNotStarted) c.drv.CouldNotRun = true;
        c.drv.AssemblerErrorsFound = true;
        memo.push_back("ASSEMBLER ERROR/s! HEX file NOT created");
        ++c.msg.ErrorCount;
        return;
    }
    if (c.paths.AssemblerHexPath != c.paths.HexFilePath && std::rename(c.paths.AssemblerHexPath.c_str(), c.paths.HexFilePath.c_str()) != 0) {
        memo.push_back("Unable to Create HEX file " + c.paths.HexFilePath);
        ++c.msg.ErrorCount;
        c.drv.CouldNotRun = true;
        return;
    }
    if (!ReadCodeSize(c)) {
        if (const std::string full = FullDiskReason(c.paths.ListingFilePath); !full.empty())
            return ReportUnfinishedAssemblerFiles(c, "\tThe assembler could not write " + c.paths.ListingFilePath + " in full: " + full);
        memo.push_back("ASSEMBLER ERROR/s! The listing file " + c.paths.ListingFilePath + " gives no code size");
        c.drv.AssemblerErrorsFound = true;
        ++c.msg.ErrorCount;
        return;
    }
    if (CodePastProgramMemory(c, DeviceCodeSize(c))) {
        c.drv.CodeUsed = c.device.ProgramMemorySize;
        NoteTablesPastEnd(c);
    }
}

// Each pass starts from the symbol rows of the device's registers: the variables are placed again
// on what the pass before learned.
void RebuildSymbolRows(Compiler& c) {
    c.symbols.rows.clear();
    RegisterHardwareRegisters(c);
}

// Pass 1 reads the device file of the default device, so that a program without DEVICE still has
// registers to name; the DEVICE statement of pass 1 chooses the device of the later passes.
bool StartCollectPass(Compiler& c) {
    c.device.DeviceName = DefaultDeviceName(c.device.CoreBits());
    c.device.EepromDataAddress = 8448;
    LoadDeviceInfo(c);
    c.device.PortLayout = 1;
    RebuildSymbolRows(c);
    return true;
}

// The failure message when the chosen device has no device file.
void ReportUnknownDevice(Compiler& c) {
    c.msg.ErrorMemo.clear();
    c.out.asmlist.clear();
    c.drv.DeviceLabel = "Unknown";
    ++c.msg.ErrorCount;
    FailSetup(c);
    const std::string unknown = "'" + c.device.DeviceName + "' PICmicro device not recognised by the compiler";
    // Named at its DEVICE line; the default device of a program without one has no line.
    if (c.device.DeviceStatementMissing) c.msg.ErrorMemo.push_back("\t" + unknown + ".");
    else c.msg.ErrorMemo.push_back(ErrorLineAt(c.device.DeviceStatementLine, c.device.DeviceStatementFile, unknown));
    if (IsEnhancedMidRangeName(c.device.DeviceName))
        c.msg.ErrorMemo.push_back("\tEnhanced mid-range devices (12F1xxx, 16F1xxx) are not supported: choose a classic 14-bit or a 16-bit core device.");
}

// A device with one of its two files in the INC folder is a device the compiler knows: the other one
// missing, or a description that cannot be read, is a damaged INC folder that no change to the
// program mends (the compilation could not run). False when that is not so.
bool ReportDamagedDeviceFiles(Compiler& c, bool described) {
    const std::string& device = c.device.DeviceName;
    if (device.find_first_of("/\\") != std::string::npos) return false;
    const std::string description = DeviceFileName(device, ".INF");
    const std::string include = DeviceFileName(device, ".tvm");
    const auto includePath = FindFileNoCase(c.paths.IncFolder, include);
    const auto descriptionPath = FindFileNoCase(c.paths.IncFolder, description);
    // Both files there: each must be whole. A description cut short may still give usable
    // parameters, and an include cut short would reach the assembler.
    std::string damaged, damage;
    if (includePath && descriptionPath && described) {
        damage = DamagedFileReason(*descriptionPath, kDeviceDescriptionLastLine);
        damaged = description;
        if (damage.empty()) {
            damage = DamagedFileReason(*includePath, IncludeFileLastLine(FileNamePart(*includePath)));
            damaged = include;
        }
        if (damage.empty()) return false;
    } else if (described == includePath.has_value()) {
        return false;
    }
    c.msg.ErrorMemo.clear();
    c.out.asmlist.clear();
    c.drv.DeviceLabel = device;
    FailSetup(c);
    c.drv.CouldNotRun = true;
    if (!damage.empty()) {
        c.msg.ErrorMemo.push_back("The device file '" + damaged + "' in the compiler's INC folder is damaged: " + damage +
                                  ". Make it again with the compiler's build");
        ++c.msg.ErrorCount;
    } else if (CheckIncFolderFile(c, described ? include : description)) {
        c.msg.ErrorMemo.push_back("Cannot read file '" + description + "'!. Make sure it is the device file the compiler's build made");
        ++c.msg.ErrorCount;
    }
    return true;
}

// Pass 2 is the rehearsal of pass 3: of its own registration it keeps only the RAM that it reserves
// (the bank ends it lowers for the context-save and USB bytes); its rows are those pass 3 starts
// from, so that the layout it ends with is the one pass 3 is compiled on. It has no plan before it.
bool StartSilentPass(Compiler& c) {
    const bool described = LoadDeviceInfo(c);
    if (ReportDamagedDeviceFiles(c, described)) return false;
    if (!described) {
        ReportUnknownDevice(c);
        return false;
    }
    MeasureGosubNesting(c);
    RebuildSymbolRows(c);
    RegisterSystemVariablesPass2(c);
    RebuildSymbolRows(c);
    RegisterSystemVariablesPass3(c);
    c.symbols.Plan = LayoutPlan{};
    ArrangeVariables(c);
    return true;
}

// The layout that the variables of the pass just compiled will have: the next pass declares them on
// it.
void PlanNextPass(Compiler& c) { c.symbols.Plan = PlanOfTable(c); }

// The compiler's work bytes of the pass before stay declared, in the order it declared them: what
// pass 3 declares grows from run to run, so its layout settles even where a statement takes more
// work bytes on one layout than on another (an array that crosses a bank on one and not on the
// other would otherwise move back and forth).
std::vector<SymbolRow> WorkRowsOfPassBefore(const Compiler& c) {
    std::vector<SymbolRow> rows;
    for (const SymbolRow& row : c.symbols.rows)
        if (row.Kind == KindWorkRegister || row.Kind == KindSystemVariable) rows.push_back(row);
    return rows;
}

bool StartReportPass(Compiler& c) {
    c.symbols.TooManyVariables = false;
    c.symbols.RowsOfPassBefore = c.symbols.rows;
    const std::vector<SymbolRow> carried = WorkRowsOfPassBefore(c);
    RebuildSymbolRows(c);
    RegisterSystemVariablesPass3(c);
    ArrangeVariables(c);
    for (const SymbolRow& row : carried) {
        if (c.symbols.rows.Find(row.Name)) continue;
        Operand entry;
        entry.type = row.Type;
        entry.asmName = row.AsmName;
        AddSymbol(c, true, row.Name, row.Kind, row.Listed, entry);
    }
    return true;
}

// The failure message when the system variables overflow the RAM they must share a bank in.
void ReportSystemVariableOverflow(Compiler& c) {
    c.msg.ErrorMemo.clear();
    c.out.asmlist.clear();
    c.drv.DeviceLabel = c.device.DeviceName;
    ++c.msg.ErrorCount;
    FailSetup(c);
    const uint32_t available = c.device.core == Core::Bits18 ? c.device.AccessBankEnd - c.device.AccessBankStart + 1
                                                             : c.device.BankRamRanges[0].end - c.device.BankRamRanges[0].start + 1;
    c.msg.ErrorMemo.push_back("\t'Too many SYSTEM variables. " + std::to_string(available) + " available. " +
                              std::to_string(c.symbols.SystemVariableOverflow) + " used.'");
}

// Pass 3 checked its statements on the addresses of the plan. When the variables it declared take
// other places (a statement declared other work bytes on the planned addresses than on the earlier
// ones), its checks were made on a layout the code will not have: it runs again on the new plan. A
// pass with errors fails anyway, and its error paths may declare less.
bool ReportPassOnOtherLayout(Compiler& c) {
    if (c.msg.ErrorCount > 0) return false;
    LayoutPlan plan = PlanOfTable(c);
    const bool moved = FirstMovedRow(c, plan).has_value();
    c.symbols.Plan = std::move(plan);
    return moved;
}

// The code of pass 4 is written on the layout pass 3 checked, or not at all.
bool LayoutAsChecked(Compiler& c) {
    if (c.msg.ErrorCount > 0) return true;
    const auto moved = FirstMovedRow(c, PlanOfTable(c));
    if (!moved) return true;
    c.msg.ErrorMemo.clear();
    c.out.asmlist.clear();
    ++c.msg.ErrorCount;
    FailSetup(c);
    c.msg.ErrorMemo.push_back("\tInternal error: the variables do not settle in RAM (" + *moved +
                              " after the errors were checked). No code is written for them");
    return false;
}

// Pass 4 keeps the symbol table of pass 3 and writes the assembler text: the banner, the library
// include, then the variable equates.
bool StartOutputPass(Compiler& c) {
    EmitAsmLine(c, ";*******************************************************");
    EmitAsmLine(c, ";*                 Code Produced by the                *");
    EmitAsmLine(c, ";*             KAMBRIX Compiler. Version 2.1.3         *");
    EmitAsmLine(c, ";*******************************************************");
    EmitAsmLine(c, "\tNOLIST");
    EmitAsmLine(c, LibraryIncludeLine(c));
    EmitAsmLine(c, "\tLIST");
    if (!LayoutAsChecked(c)) return false;
    if (!ArrangeVariables(c)) {
        ReportSystemVariableOverflow(c);
        return false;
    }
    WriteVariableEquates(c);
    return true;
}

// A work byte that a statement declared only in the last pass got no RAM of its own: the code would
// share another variable's byte, so the compilation fails rather than produce it. After errors the
// last pass may run on other addresses than the one before it, and nothing is produced anyway.
void ReportLateRamRows(Compiler& c) {
    if (c.msg.ErrorCount > 0) return;
    for (const std::string& name : c.symbols.LateRamRows) {
        c.msg.ErrorMemo.push_back("Internal error: " + name + " is first declared while the assembler text is written and has no RAM of its own");
        ++c.msg.ErrorCount;
    }
}

void FinishOutputPass(Compiler& c) {
    ReportLateRamRows(c);
    CheckHandlerBytesSettled(c);
    if (JumpedLibraryCodeAtProgramEnd(c)) EmitAsmLine(c, "\tJ@later");
    EmitAsmLine(c, "\tEND\r\n");
    c.cur.LinePos = c.cur.LineLength;
    c.cur.LastLineIndex = c.cur.CurrentLineIndex;
    c.source.workfile.clear();
}

// The pipeline: each pass restarts what its row names, prepares its tables (false: the run ends
// with the error that prepare reported), compiles every line and finishes. A pass that stops
// early (a cancel, the line limit) ends the passes after it.
struct PassRow {
    PassKind pass;
    const char* caption;     // the progress line's status
    bool restartsCrystal;    // back to 4 MHz until DECLARE XTAL, with no PLL multiplied in
    bool restartsErrorCount; // pass 4 keeps the count of pass 3
    bool (*prepare)(Compiler&);
    void (*finish)(Compiler&); // may be null
    bool (*runAgain)(Compiler&); // may be null: true when the pass must be compiled once more
};

// Runs of the reporting pass before its layout must have settled: each run after the first follows
// a statement that chose other work bytes on other addresses, which a valid program does only near
// a bank edge.
constexpr int kReportPassRuns = 4;

constexpr PassRow kPasses[] = {
    {PassKind::Collect, "COMPILING PASS 1", true, true, StartCollectPass, nullptr, nullptr},
    {PassKind::CompileSilent, "COMPILING PASS 2", true, true, StartSilentPass, PlanNextPass, nullptr},
    {PassKind::ReportErrors, "COMPILING PASS 3", false, true, StartReportPass, nullptr, ReportPassOnOtherLayout},
    {PassKind::WriteOutput, "CREATING MNEMONICS", false, false, StartOutputPass, FinishOutputPass, nullptr},
};

// Saves the message list as the result file; a failure to write it is an error of its own, and the
// file there, an earlier run's, is no report of this one.
bool SaveResult(Compiler& c) {
    std::string why;
    if (WriteTextLines(c.paths.ResultFilePath, c.msg.ErrorMemo, &why)) return true;
    if (c.ui.MessageBox) c.ui.MessageBox(UnwritableFileMessage(c.paths.ResultFilePath, why));
    c.drv.CouldNotRun = true;
    c.drv.ResultUnsaved = true;
    return false;
}

// A failed run leaves no program image, whatever failed: a programmer must never find a HEX file
// to burn, nor a simulator a .cod file to load.
void RemoveHexFiles(Compiler& c) {
    RemoveFileIfPresent(c.paths.HexFilePath);
    RemoveFileIfPresent(c.paths.AssemblerHexPath);
    RemoveFileIfPresent(c.paths.CodFilePath);
}

// The files a run writes, its own and the assembler's.
std::vector<const std::string*> OutputPaths(const Compiler& c) {
    const auto& p = c.paths;
    return {&p.ResultFilePath, &p.AsmFilePath,       &p.LibraryFilePath, &p.HexFilePath,
            &p.AssemblerHexPath, &p.ListingFilePath, &p.ErrorFilePath,   &p.CodFilePath};
}

// The first file of the program that is one of the outputs (the source named PROG.ASM, a link to
// PROG.ASM, an INCLUDE of PROG.lst): the run would remove or overwrite it. Empty when none is.
std::string ProgramFileAmongOutputs(const Compiler& c) {
    for (const ProgramFile& file : c.source.ProgramFiles) {
        for (const std::string* output : OutputPaths(c)) {
            if (!SameFileOrName(file.path, *output)) continue;
            if (!file.namedIn.empty())
                return ErrorLineAt(file.line, file.namedIn,
                                   "Include file " + file.name + " is " + *output + ", a file the compiler writes for this program. Give it another name");
            if (UpperAscii(file.path) == UpperAscii(*output))
                return "The source " + file.path + " has the name of a file the compiler writes. Give it another extension, such as .BAS";
            return "The source " + file.path + " is " + *output + " (through a link or a second name), a file the compiler writes. Keep the program in a file of its own";
        }
    }
    return std::string();
}

// Nothing an earlier run of the program left may be read as this run's result: a simulator would
// load the old .cod, a programmer the old HEX. An output that cannot be removed (a write-protected
// folder) is emptied where it can be written. One message line for each that was not removed;
// none when all are gone.
std::vector<std::string> RemoveEarlierOutputs(const Compiler& c) {
    std::vector<std::string> kept;
    for (const std::string* path : OutputPaths(c)) {
        if (RemoveFileIfPresent(*path)) continue;
        if (EmptyRegularFile(*path))
            kept.push_back("\tUnable to Remove " + *path + " of an earlier run; it was emptied instead. Make sure the folder is not Write Protected");
        else
            kept.push_back("\tUnable to Remove " + *path + " of an earlier run. Make sure it's not Write Protected");
    }
    return kept;
}

// A double quote ends the path of the assembler's include line early, a line break splits it:
// the names of the library file and of the INC folder go into such lines.
bool AssemblerCannotInclude(const std::string& path) {
    for (const char ch : path)
        if (ch == '"' || static_cast<unsigned char>(ch) < ' ' || ch == '\x7F') return true;
    return false;
}

// Before anything is compiled: the outputs of an earlier run removed, and the names that go into
// the assembler text usable there. False, with the reason in the message list, when the run
// cannot go on.
bool PrepareOutputs(Compiler& c) {
    if (const std::vector<std::string> kept = RemoveEarlierOutputs(c); !kept.empty()) {
        c.msg.ErrorMemo.insert(c.msg.ErrorMemo.end(), kept.begin(), kept.end());
        return false;
    }
    if (AssemblerCannotInclude(FileNamePart(c.paths.LibraryFilePath))) {
        c.msg.ErrorMemo.push_back("\tThe file name " + c.paths.SourceFilePath +
                                  " holds a double quote or a control character, which the assembler cannot take in an include line. Rename the file");
        return false;
    }
    if (AssemblerCannotInclude(c.paths.IncFolder)) {
        c.msg.ErrorMemo.push_back("\tThe compiler's folder " + c.paths.CompilerFolder +
                                  " holds a double quote or a control character, which the assembler cannot take in an include line. Move the compiler");
        return false;
    }
    return true;
}

// A support file cut short (a failed copy, a full disk when it was installed) would reach the
// assembler as errors in lines the user never wrote: it is named here instead.
bool CheckSupportFileWhole(Compiler& c, const std::string& name) {
    const auto path = FindFileNoCase(c.paths.IncFolder, name);
    const std::string damage = path ? DamagedFileReason(*path, IncludeFileLastLine(name)) : "it cannot be found";
    if (damage.empty()) return true;
    c.msg.ErrorMemo.push_back("The support file '" + name + "' in the compiler's INC folder is damaged: " + damage + ". Install the INC folder again");
    ++c.msg.ErrorCount;
    return false;
}

bool FinalStep(Compiler& c) {
    auto& memo = c.msg.ErrorMemo;
    if (c.msg.ErrorCount == 0 && !c.drv.CancelFlag) {
        c.drv.MessageLabel = c.msg.WarningIssued ? "COMPILED WITH WARNINGS" : "COMPILED OK";
        const bool saved = SaveResult(c);
        memo.clear();
        if (!saved) RemoveHexFiles(c);
        return saved;
    }
    RemoveHexFiles(c);
    c.drv.CompileFailed = true;
    if (c.drv.AssemblerErrorsFound) {
        c.drv.MessageLabel = "ASSEMBLER ERRORS";
        memo.insert(memo.begin(), "ASSEMBLER ERROR");
    } else {
        c.drv.MessageLabel = "THERE ARE ERRORS";
        memo.insert(memo.begin(), "ERROR");
    }
    RemoveFileIfPresent(c.paths.ListingFilePath);
    c.drv.GaugePos = c.drv.GaugeMax;
    // Without a result file the report is made from the messages (after the status line).
    if (!SaveResult(c)) c.drv.UnsavedReport.assign(memo.begin() + 1, memo.end());
    memo.clear();
    RedrawProgress(c);
    return false;
}

// One compilation from the source to the result file. False when it failed or was cancelled.
bool CompileOnce(Compiler& c) {
    c.drv.AssemblerErrorsFound = false;
    c.drv.CompileFailed = false;
    c.drv.CancelFlag = false;
    c.drv.ResultUnsaved = false;
    c.drv.UnsavedReport.clear();
    // A folder is no program, and the names derived from it (".ASM", ".TVR" inside the folder)
    // belong to no program either: nothing is written or removed there.
    if (FileNamePart(c.paths.SourceFilePath).empty() || IsFolder(c.paths.SourceFilePath)) {
        c.drv.CompileFailed = true;
        c.drv.CouldNotRun = true;
        c.drv.ResultUnsaved = true; // what stands at the result file's name is no report of this run
        if (c.ui.MessageBox) c.ui.MessageBox("The source " + c.paths.SourceFilePath + " is a folder, not a BASIC program file");
        return false;
    }
    c.drv.MessageLabel = "LOADING PROGRAM FILES";
    RedrawProgress(c);
    c.out.asmlist.clear();
    ClearProgramTables(c);
    c.drv.HardwareInterruptUsed = false;
    // Loaded before the old outputs are removed: the files the program is read from are known
    // only then, and none of them may be removed or overwritten.
    const bool loaded = LoadSource(c);
    if (const std::string clash = ProgramFileAmongOutputs(c); !clash.empty()) {
        c.drv.CompileFailed = true;
        c.drv.CouldNotRun = true;
        // The program's own file may stand at the result file's name (P.TVR compiled): it is no
        // report of this run, and its lines are no messages.
        c.drv.ResultUnsaved = true;
        if (c.ui.MessageBox) c.ui.MessageBox(clash);
        return false;
    }
    if (!PrepareOutputs(c)) {
        ++c.msg.ErrorCount;
        c.drv.CouldNotRun = true;
        return FinalStep(c);
    }

    for (const char* name : kSupportFiles) {
        if (!CheckIncFolderFile(c, name) || !CheckSupportFileWhole(c, name)) {
            c.drv.CompileFailed = true;
            c.drv.CouldNotRun = true;
            return FinalStep(c);
        }
    }

    if (!loaded) {
        ++c.msg.ErrorCount;
        FailSetup(c);
        // The program itself not read (missing, unreadable, too large): nothing was compiled.
        if (c.source.workfile.empty()) c.drv.CouldNotRun = true;
        c.msg.ErrorMemo.push_back(c.drv.LoadErrorText);
        return FinalStep(c);
    }

    c.device.DeviceStatementMissing = true;
    c.cur.LastLineIndex = static_cast<uint32_t>(c.source.workfile.size() - 2);
    c.device.DeviceLoaded = false;
    c.need.NeedDiv32 = false;
    c.need.NeedDv32w = false;
    c.drv.Div32Named = false;
    c.drv.UsartSendNamed = false;
    c.drv.PinAboveByteAddress = false;

    bool completed = true;
    for (const PassRow& row : kPasses) {
        // A cancel ends the run at once: the passes after it would compile the whole program for
        // nothing, which on a long program looks like a cancel that does not work.
        if (!completed || c.drv.CancelFlag) break;
        for (int run = 1;; ++run) {
            c.PassNumber = row.pass;
            ResetPassState(c);
            if (row.restartsCrystal) {
                c.XtalMHz = 4;
                c.PllXtalMHz = 0;
            }
            if (row.restartsErrorCount) c.msg.ErrorCount = 0;
            c.drv.MessageLabel = row.caption;
            if (!row.prepare(c)) return FinalStep(c);
            completed = CompileProgramLines(c);
            if (row.finish) row.finish(c);
            if (!completed || !row.runAgain || run == kReportPassRuns || !row.runAgain(c)) break;
        }
    }

    AfterPassChecks(c);

    if (c.msg.ErrorCount == 0 && c.device.DeviceLoaded && !c.drv.CancelFlag) {
        c.drv.DeviceLabel = c.device.DeviceName;
        Output(c);
    }

    if (CodeCannotFit(c, c.drv.CodeUsed)) {
        c.out.asmlist.clear();
        c.msg.ErrorMemo.clear();
        // A table moved past the end is named at its line; otherwise no line is to blame.
        if (c.drv.TablesPastEnd.empty())
            c.msg.ErrorMemo.push_back("The program code does not fit in the PICmicro. Reduce the program size, or switch to a larger device.");
        else
            c.msg.ErrorMemo = c.drv.TablesPastEnd;
        ++c.msg.ErrorCount;
        c.msg.WarningIssued = false;
    }
    if (c.msg.ErrorCount == 0 && !c.drv.CancelFlag) AppendSuccessTail(c);
    if (c.drv.CancelFlag) {
        c.msg.ErrorMemo.clear();
        c.msg.ErrorMemo.push_back("ERROR");
        c.msg.ErrorMemo.push_back("\tCompilation Cancelled!");
        SaveResult(c);
        RemoveFileIfPresent(c.paths.ListingFilePath);
        RemoveHexFiles(c);
        return false;
    }
    return FinalStep(c);
}

} // namespace

// A clean compilation is measured on its assembly, and when that shows shorter forms that hold (no
// page bits in a program that lies in page 0, short jumps and branches on the 16-bit core), the
// program is compiled once more from the start with them. Every change only takes words away, so
// the measure still holds; should the second assembly show otherwise, the program is compiled a
// third time as it was first.
bool CompileProgram(Compiler& c) {
    const Compiler start = c;
    const bool compiled = CompileOnce(c);
    CodeMeasure measure;
    if (!compiled || !MeasureForShorterCode(c, measure)) return compiled;
    c = start;
    c.drv.measure = std::move(measure);
    if (CompileOnce(c) && CodeStillAsMeasured(c)) return true;
    if (c.drv.CancelFlag) return false;
    c = start;
    return CompileOnce(c);
}

std::string ProgressDeviceName(const Compiler& c) {
    if (!c.drv.DeviceLabel.empty()) return c.drv.DeviceLabel;
    // Until pass 1 reads the program's DEVICE line it runs on the default device's registers, a
    // device the program may never have chosen: none is shown rather than that one.
    if (c.PassNumber <= PassKind::Collect && c.device.DeviceStatementMissing) return "";
    return c.device.DeviceName;
}

ExitStatus CompilationExitStatus(const Compiler& c, bool succeeded) {
    if (c.drv.CancelFlag) return ExitCancelled;
    if (c.drv.CouldNotRun) return ExitCouldNotRun;
    if (succeeded) return ExitSuccess;
    if (c.drv.AssemblerErrorsFound) return ExitAssemblerErrors;
    return ExitErrors;
}
