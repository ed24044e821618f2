// What the progress window did between source lines, done for the terminal: redraw the progress
// and take a cancel request as the Cancel button took it.
#include "Compiler.h"
#include "frontend/Source_loader.h"

namespace {

void CancelClick(Compiler& c) {
    c.cur.CurrentLineIndex = c.cur.LineLimit; // the running pass ends after its current line
    c.drv.CancelFlag = true;
    c.out.asmlist.clear();
    c.drv.AssemblerRan = false;
}

} // namespace

void ProcessPendingMessages(Compiler& c) {
    if (!c.drv.CancelFlag && c.ui.CancelRequested && c.ui.CancelRequested()) CancelClick(c);
    if (c.ui.Progress) c.ui.Progress(c);
}
