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

    // Routines of the 12-bit library.
    bool NeedTEb = false;          // t@eb: byte = W
    bool NeedTEw = false;          // t@ew: word = W
    bool NeedTE = false;           // t@e: word = word
    bool NeedTGeb = false;         // t@geb, t@gew, t@ge: >=
    bool NeedTGew = false;
    bool NeedTGe = false;
    bool NeedTGtb = false;         // t@gtb, t@gtw, t@gt: >
    bool NeedTGtw = false;
    bool NeedTGt = false;
    bool NeedTLeb = false;         // t@leb, t@lew, t@le: <=
    bool NeedTLew = false;
    bool NeedTLe = false;
    bool NeedTLtb = false;         // t@ltb, t@ltw, t@lt: <
    bool NeedTLtw = false;
    bool NeedTLt = false;
    bool NeedTSt = false;          // t@st: the comparison the entries share
    bool NeedMax = false;          // MAX (compares through t@lt)
    bool NeedMin = false;          // MIN (compares through t@gt)
    bool NeedABit = false;         // a@bit: one bit of a bit array
    bool NeedC2Fb = false;         // c2@fb: the carry into a bit of a bit array
    bool NeedFindAddress = false;  // find@address: an element of an array across RAM banks
    bool NeedFindAddressW = false; // find@addressw: the same for a WORD array
    bool NeedConvBit = false;      // c@bt: bit number to mask
    bool NeedDcd = false;          // dc@d (DCD)
    bool NeedNcd = false;          // nc@d (NCD of a byte)
    bool NeedNcdW = false;         // ncd@w, ncd@p (NCD of a word)
    bool NeedVG = false;           // v@g: jump to a computed address in any code page
    bool NeedGoSub = false;        // go@sub: push onto the GOSUB stack
    bool NeedClR = false;          // cl@r (CLEAR)
    bool NeedPGen = false;         // p@gen, p@gen2: pin number to port and mask
    bool NeedPGen2 = false;
    bool NeedCPin = false;         // c@pin
    bool NeedToggle = false;       // t@gl
    bool NeedHighN = false;        // high@n, b@hi
    bool NeedBHi = false;
    bool NeedLowN = false;         // low@n, b@lo
    bool NeedBLo = false;
    bool NeedInput = false;        // input, i@bi
    bool NeedIBi = false;
    bool NeedOutput = false;       // output, out@t, o@bi
    bool NeedOutT = false;
    bool NeedOBi = false;
    bool NeedWakeRestore = false;  // start-up: back into a sleep routine after a watchdog wake-up
};

struct Compiler;
// Clears every per-pass request flag; the once-per-compilation and never-cleared flags stay.
void ResetLibraryRequests(Compiler& c);
