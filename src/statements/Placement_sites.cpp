/*
 * Appends sites to the lists in c.stmt during the WriteOutput pass and does nothing in other
 * passes, so callers need no pass test.
 */
#include "statements/Placement_sites.h"

#include "Compiler.h"

void NoteCallSite(Compiler& c, const std::string& target) {
    // The stored line counts from 1: a CurrentSourceLine of 0 is noted as 1.
    if (c.PassNumber == PassKind::WriteOutput) c.stmt.CallSites.push_back({target, c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName});
}

void NoteOrgSite(Compiler& c, uint32_t address) {
    // The size is the index the next appended line gets, so call this before writing the Org: with
    // 10 lines present, it notes 10.
    if (c.PassNumber == PassKind::WriteOutput)
        c.stmt.OrgSites.push_back({c.out.asmlist.size(), address, c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName});
}

void NoteTableSite(Compiler& c, const std::string& label, uint32_t words, bool jumpsInPage) {
    if (c.PassNumber == PassKind::WriteOutput)
        c.stmt.TableSites.push_back({label, words, c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName, jumpsInPage});
}

void NoteBranchSite(Compiler& c, const std::string& label) {
    // Likewise, a line written between this call and the error line would leave asmLine pointing
    // at the wrong one.
    if (c.PassNumber == PassKind::WriteOutput)
        c.stmt.BranchSites.push_back({c.out.asmlist.size(), label, c.cur.CurrentSourceLine + 1, c.cur.CurrentFileName});
}
