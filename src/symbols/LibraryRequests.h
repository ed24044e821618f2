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
    bool NeedABit = false;         // a@bit: one bit of a bit array
    bool NeedC2Fb = false;         // c2@fb: the carry into that bit
    bool NeedConvBit = false;      // c@bt: bit number to mask
    bool NeedDig = false;          // dig, d@b
    bool NeedDig32 = false;        // dig@32, d@b32
    bool NeedLongDivide = false;   // l@div and l@mod
    bool NeedLongModulus = false;  // l@mod: written with l@div
    bool NeedDivide = false;       // d@vd, d@vd2
    bool NeedLongMultiply = false; // al@mul
    bool NeedMultiply = false;     // m@py
    bool NeedGoSub = false;        // go@sub: push onto the GOSUB stack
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
    bool NeedHserial2Init = false; // start-up: second hardware serial port
    bool NeedHrsout2 = false;
    bool NeedHrsin2 = false;
    bool NeedHsPar2 = false;       // second hardware serial port's parity

    // Bit arrays, DCD and NCD.
    bool NeedDcd = false;     // dc@d
    bool NeedNcd = false;     // nc@d
    bool NeedNcdW = false;    // ncd@w, ncd@p

    // The floating-point package: one request per routine that its include files assemble.
    bool NeedFpSub = false;
    bool NeedFpAdd = false;
    bool NeedFpDivide = false;
    bool NeedFpMultiply = false;
    bool NeedFpSqr = false;
    bool NeedFpSin = false;
    bool NeedFpCos = false;
    bool NeedFpTan = false;
    bool NeedFpAtan = false;
    bool NeedFpLog = false;
    bool NeedFpLog10 = false;
    bool NeedFloatPackage = false;     // FLM_SRC.INC
    bool NeedFloatTrigInclude = false; // FLM_TRIG.INC

    // Routines of the 12-bit library.
    bool NeedFindAddress = false;  // find@address: an element of an array across RAM banks
    bool NeedFindAddressW = false; // find@addressw: the same for a WORD array
    bool NeedVG = false;           // v@g: jump to a computed address in any code page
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
    bool NeedPutArray = false;     // put@array, put@arrayw
    bool NeedGetArray = false;     // get@array, get@arrayW
    bool NeedPutWarray = false;    // put@warray, put@warrayw
    bool NeedGetWarray = false;    // get@warray, get@warrayw
};

struct Compiler;
// Clears every per-pass request flag; the once-per-compilation and never-cleared flags stay.
void ResetLibraryRequests(Compiler& c);
