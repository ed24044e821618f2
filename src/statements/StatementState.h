// State of the assignment, loop and data-table statements that lives for one pass.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct StatementState {
    std::vector<std::string> EdataTable; // EEPROM data entries (at most 1024)
    bool DataTablePresent = false;
    bool DataEndPlaced = false;
    std::string DataEndLabel; // "Dat@end" and a number: placed before the first statement after the table
    std::string DataReaderLabel; // "Dat@rd" and a number: the routine that returns the next table byte
    // 16-bit core: a byte of the table not yet written, since each row of DB bytes fills whole
    // program words and a lone last byte would be followed by a pad byte.
    std::string DataPendingByte;
    // 16-bit core: the odd last byte of an LDATA or CDATA statement, waiting for a next statement of
    // the same kind to fill its program word, so that one table written as several statements
    // holds its bytes one after the other; PlacedPendingStatement names its statement.
    std::string PlacedPendingByte;
    std::string PlacedPendingStatement;
    bool CdataPresent = false;
    bool LdataPresent = false;
    // The GOSUB lines of the pass on the 12-bit core: each places a return stub at the top of
    // program memory, which the program's code must not reach.
    uint32_t GosubStubCount = 0;
    // 12-bit core: a RETURN has written the pop of the GOSUB stack under its label, which the
    // RETURNs after it jump to.
    bool ReturnPopPlaced = false;
    // The file markers (F1_SOF ...) the FILE_REF lines of the pass have written: each stands once.
    std::set<std::string, std::less<>> FileMarkers;
    // The missing font table of the graphic LCD has been reported in this pass: later graphic PRINTs
    // compile no items and say nothing more.
    bool FontTableReported = false;
    // The labels and macro names met so far in the pass (from pass 2 on): a label and a macro of one
    // name are refused at whichever of the two lines comes second, since the assembler would read
    // the label's line as a call of the macro.
    std::set<std::string, std::less<>> LabelsMet;
    std::set<std::string, std::less<>> MacrosMet;
    // The program's names that its assembler text defines again on a later line, with the line and
    // file of the program's declaration: that assembler line is refused, naming it.
    std::map<std::string, std::pair<uint32_t, std::string>, std::less<>> RedefinedByAssembler;
    // A cblock of the program's assembler text is open: its lines name RAM bytes.
    bool AssemblerCblockOpen = false;
    // The #IF, #IFDEF and #IFNDEF blocks open at the line: a name may be defined on each of their
    // ways, of which the assembler takes one.
    uint32_t AssemblerConditionDepth = 0;
    // The last label whose address an operand or an expression loaded: a program-memory read of a
    // table past 64K gives the table pointer's upper byte from it.
    std::string AddressedLabel;
    // Pass 4: the places whose fit only the assembler's addresses show, with their BASIC lines, so
    // that a misfit is told at the line (Placement_checks.h).
    struct CallSite {
        std::string target; // a label, or a constant address in decimal
        uint32_t line;      // counted from 1
        std::string file;
    };
    std::vector<CallSite> CallSites; // 12-bit core: CALL and SCALL of a name
    struct OrgSite {
        size_t asmLine; // the Org's index in the assembler text, then its line in the .ASM file from 1
        uint32_t address;
        uint32_t line;
        std::string file;
    };
    std::vector<OrgSite> OrgSites;
    // BRANCH entries whose label the assembler finds on another code page: the `error` line's index in
    // the assembler text, then its line in the .ASM file from 1.
    struct BranchSite {
        size_t asmLine;
        std::string label;
        uint32_t line;
        std::string file;
    };
    std::vector<BranchSite> BranchSites;
    // Jump tables that the assembler moves up to a 256-word block (the lower half of a 512-word page
    // on the 12-bit core) when they would stand across one: the label the table starts at and its
    // length in words.
    struct TableSite {
        std::string label;
        uint32_t words;
        uint32_t line;
        std::string file;
        bool jumpsInPage = false; // a short BRANCH's Gotos, which reach only their own code page
    };
    std::vector<TableSite> TableSites;
};
