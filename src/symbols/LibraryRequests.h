// One request flag per run-time library routine, set by the generators and by #ENABLE and
// read by the library writers. The writers set further flags while they write, for the routines
// that a written routine calls.
#pragma once

struct LibraryRequests {
    // Cleared once per compilation (before pass 1), not per pass.
    bool NeedDiv32 = false;
    bool NeedDv32w = false;
    // Never cleared.
    bool NeedFreqoutOneTone = false;
    bool NeedFpAsin = false;
    bool NeedFpAcos = false;

    // Cleared at the start of every pass.
    bool NeedFin = false;          // common exit i@nt, i@nt2
    bool NeedDig = false;          // dig, d@b
    bool NeedDig32 = false;        // dig@32, d@b32
    bool NeedLongDivide = false;   // l@div and l@mod
    bool NeedLongModulus = false;  // l@mod: written with l@div
    bool NeedDivide = false;       // d@vd, d@vd2
    bool NeedLongMultiply = false; // al@mul
    bool NeedMultiply = false;     // m@py
    bool NeedSnooze = false;       // sn@ze (NAP)
    bool NeedSleep = false;        // dl@s, dl@sw (SLEEP)
    bool NeedDelayms = false;      // dl@ms, dly@w
    bool NeedDelayus = false;      // dl@us, dlus@w
    bool NeedHserialInit = false;  // start-up: hardware serial port
    bool NeedMsspInit = false;     // start-up: I2C master port
    bool NeedHrsout = false;
    bool NeedHrsin = false;
    bool NeedHsPar = false;        // hardware serial parity
    bool NeedPrint = false;
    bool NeedEdataTable = false;   // EEPROM data written by EDATA
    bool NeedByteToFloat = false;  // FLO@0832U
    bool NeedWordToFloat = false;  // FLO@1632U
    bool NeedDwordToFloat = false; // FLO@3232S
    bool NeedFloatToDword = false; // INT@3232
    bool NeedMax = false;          // mx@, the MAX function
    bool NeedMin = false;          // mn@, the MIN function
    bool NeedTaeqb32 = false;      // TAEQB@32: FLOAT equality
    bool NeedTageb32 = false;      // TAGEB@32: FLOAT >= and <=
    bool NeedTagtb32 = false;      // TAGTB@32: FLOAT > and <
    bool NeedTE = false;           // t@e: two words equal
    bool NeedTEb = false;          // t@eb: two bytes
    bool NeedTEw = false;          // t@ew: a word and a byte
    bool NeedTGe = false;          // t@ge ...
    bool NeedTGeb = false;
    bool NeedTGew = false;
    bool NeedTGt = false;          // t@gt ...
    bool NeedTGtb = false;
    bool NeedTGtw = false;
    bool NeedTLe = false;          // t@le ...
    bool NeedTLeb = false;
    bool NeedTLew = false;
    bool NeedTLt = false;          // t@lt ...
    bool NeedTLtb = false;
    bool NeedTLtw = false;
    bool NeedTSt = false;          // t@st: the shared unsigned 16-bit test
    bool NeedFindAddress = false;  // find@address: linear RAM address to FSR and IRP
    bool NeedFindAddressW = false; // find@addressw (12-bit core)
    bool NeedPutArray = false;     // put@array, put@arrayw
    bool NeedGetArray = false;     // get@array, get@arrayW
    bool NeedPutWarray = false;    // put@warray, put@warrayw
    bool NeedGetWarray = false;    // get@warray, get@warrayw
};

struct Compiler;
// Clears every per-pass request flag; the once-per-compilation and never-cleared flags stay.
void ResetLibraryRequests(Compiler& c);
