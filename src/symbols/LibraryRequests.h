// One request flag per run-time library routine, set by the generators and by #ENABLE and
// read by the library writers.
#pragma once

struct LibraryRequests {
    // Cleared once per compilation (before pass 1), not per pass.
    bool NeedDiv32 = false;
    bool NeedDv32w = false;
    // Never cleared.
    bool NeedFreqoutOneTone = false;
    bool NeedFpAsin = false;
    bool NeedFpAcos = false;
};

struct Compiler;
// Clears every per-pass request flag; the once-per-compilation and never-cleared flags stay.
void ResetLibraryRequests(Compiler& c);
