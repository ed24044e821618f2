#include "Compiler.h"

void ResetLibraryRequests(Compiler& c) {
    LibraryRequests fresh;
    fresh.NeedDiv32 = c.need.NeedDiv32;
    fresh.NeedDv32w = c.need.NeedDv32w;
    fresh.NeedFreqoutOneTone = c.need.NeedFreqoutOneTone;
    fresh.NeedFpAsin = c.need.NeedFpAsin;
    fresh.NeedFpAcos = c.need.NeedFpAcos;
    c.need = fresh;
}
