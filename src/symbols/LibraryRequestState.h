// One request flag per run-time library routine, include file, code variant or start-up
// initialisation, named Need and what it requests. A generator that emits a call to a routine
// requests it (RequestRoutine, LibraryRequests.h: the flag and the routine's work bytes); #ENABLE
// requests by routine name; the library writer of the core family reads the flags after pass 4 and
// writes the flagged routines, setting further flags for the routines that a written routine calls.
// A flag that means nothing to a core's writer is ignored.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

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
    bool NeedDivide8 = false;      // d@vd8
    bool NeedDivideByByte = false; // d@vdb: a WORD by a divisor of one byte
    bool NeedLongMultiply = false; // al@mul
    bool NeedMultiply = false;     // m@py
    bool NeedGoSub = false;        // go@sub: push onto the GOSUB stack
    bool NeedSnooze = false;       // sn@ze (NAP)
    bool NeedSleep = false;        // dl@s, dl@sw (SLEEP)
    bool NeedSendIdle = false;     // hs@idl: the USARTs' last bytes shifted out before a Sleep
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
    bool NeedAbs = false;
    bool NeedAbs32 = false;
    bool NeedAbsW = false;
    bool NeedAdin = false;
    bool NeedBHi = false;
    bool NeedBLo = false;
    bool NeedBox = false;
    bool NeedBSht = false;
    bool NeedBstart = false;
    bool NeedBusin = false;
    bool NeedBusinb = false;
    bool NeedBusout = false;
    bool NeedBusoutb = false;
    bool NeedButton = false;
    bool NeedCerase = false;
    bool NeedChRcv = false;
    bool NeedChSnd = false;
    bool NeedChSndToArray = false;
    bool NeedCircle = false;
    bool NeedClR = false;
    bool NeedClRLow = false; // 12-bit: cl@r0, the bank-0 bytes below 16 first
    bool NeedCos = false;
    bool NeedCounter = false;
    bool NeedCounterCore = false;
    bool NeedCPin = false;
    bool NeedCread = false;
    bool NeedCstr = false;
    bool NeedCwrite = false;
    bool NeedDcd = false;
    bool NeedDtmfout = false;
    bool NeedDwordToFloat = false; // FLO@3232S
    bool NeedBDec = false;                 // b@dec: the 12-bit BUSOUT's decimal printer
    bool NeedBDec2b = false;               // b@dec2b
    bool NeedSroCursor = false;            // sro@cur: SEROUT's AT with a variable line or column
    bool NeedEread = false;
    bool NeedEwrite = false;
    bool NeedFindAddress = false;
    bool NeedFindAddressW = false;
    bool NeedFloatPackage = false;
    bool NeedFloatToDword = false; // INT@3232
    bool NeedFloatTrigInclude = false;
    bool NeedFlSt = false;
    bool NeedFpAdd = false;
    bool NeedFpAtan = false;
    bool NeedFpCos = false;
    bool NeedFpDisplay = false;
    bool NeedFpDivide = false;
    bool NeedFpLog = false;
    bool NeedFpLog10 = false;
    bool NeedFpMultiply = false;
    bool NeedFpSin = false;
    bool NeedFpSqr = false;
    bool NeedFpSub = false;
    bool NeedFpTan = false;
    bool NeedFreqout = false;
    bool NeedGetArray = false;
    bool NeedGetWarray = false;
    bool NeedGlcdCls = false;
    bool NeedGlcdCursor = false;
    bool NeedGlcdDrawMode = false;
    bool NeedGlcdFontNumber = false;
    bool NeedGlcdInverse = false;
    bool NeedGlcdOr = false;
    bool NeedGlcdXor = false;
    bool NeedHbrestart = false;
    bool NeedHbstart = false;
    bool NeedHbusin = false;
    bool NeedHbusinb = false;
    bool NeedHbusout = false;
    bool NeedHbusoutb = false;
    bool NeedHighN = false;
    bool NeedHpwm = false;
    bool NeedHrsin2 = false;
    bool NeedHrsin2Core = false;
    bool NeedHrsin2Timeout = false;
    bool NeedHrsinCore = false;
    bool NeedHrsinTimeout = false;
    bool NeedHrsout2 = false;
    bool NeedHserial2Init = false;
    bool NeedHsPar2 = false;
    bool NeedIBi = false;
    bool NeedInBin = false;
    bool NeedInBin32 = false;
    bool NeedInDec = false;
    bool NeedInDec32 = false;
    bool NeedInHex = false;
    bool NeedInHex32 = false;
    bool NeedInFinish = false;   // in@bnf: the end shared by the 16-bit number readers
    bool NeedInFinish32 = false; // in@bnf32: the same for the 32-bit ones
    bool NeedInkey = false;
    bool NeedInput = false;
    bool NeedIPp0 = false;
    bool NeedLcdCheckPage = false;
    bool NeedLcdCls = false;
    bool NeedLcdCrs = false;
    bool NeedLcdCursor = false;
    bool NeedLcdGetbyte = false;
    bool NeedLcdGetpos = false;
    bool NeedLcdPixel = false;
    bool NeedLcdPlot = false;
    bool NeedLcdPutbyte = false;
    bool NeedLcdReadbyte = false;
    bool NeedLcdSetup = false;
    bool NeedLcdStrobe = false;
    bool NeedLeftshift = false;
    bool NeedLeftshift32 = false;
    bool NeedLine = false;
    bool NeedLookupl = false;
    bool NeedLowN = false;
    bool NeedMax = false; // mx@, the MAX function
    bool NeedMaxB = false;
    bool NeedMaxMin = false;
    bool NeedMaxMinJoin = false;
    bool NeedMaxW = false;
    bool NeedMin = false; // mn@, the MIN function
    bool NeedMinB = false;
    bool NeedMinW = false;
    bool NeedMul8x8 = false;
    bool NeedMultipleBankStrOut = false;
    bool NeedNcd = false;
    bool NeedNcdW = false;
    bool NeedNegate = false;
    bool NeedNegate32 = false;
    bool NeedOBi = false;
    bool NeedOread = false;
    bool NeedOutbin = false;
    bool NeedOutbin32 = false;
    bool NeedOutBinb = false;
    bool NeedOutdec = false;
    bool NeedOutdec32 = false;
    bool NeedOutDecb = false;
    bool NeedOuthex = false;
    bool NeedOuthex32 = false;
    bool NeedOutHexb = false;
    bool NeedOutput = false;
    bool NeedOutsbin = false;
    bool NeedOutsbin32 = false;
    bool NeedOutSbinb = false;
    bool NeedOutsdec = false;
    bool NeedOutsdec32 = false;
    bool NeedOutSdecb = false;
    bool NeedOutshex = false;
    bool NeedOutshex32 = false;
    bool NeedOutShexb = false;
    bool NeedOutSign = false;
    bool NeedOutSign32 = false;
    bool NeedOutT = false;
    bool NeedOwPresence = false;
    bool NeedOwreset1 = false;
    bool NeedOwreset2 = false;
    bool NeedOwrite = false;
    bool NeedOwRst = false;
    bool NeedPGen = false;
    bool NeedPGen2 = false;
    bool NeedPlot8 = false;
    bool NeedPot = false;
    bool NeedPotCore = false;
    bool NeedPrDec = false;
    bool NeedPrDec2b = false;
    bool NeedPulsin = false;
    bool NeedPulsinCore = false;
    bool NeedPulsout = false;
    bool NeedPulsoutCore = false;
    bool NeedPutArray = false;
    bool NeedPutWarray = false;
    bool NeedPwm = false;
    bool NeedPwmN = false;
    bool NeedRandom = false;
    bool NeedRcin = false;
    bool NeedRcinCore = false;
    bool NeedRDec = false;
    bool NeedRDec2b = false;
    bool NeedReadit = false;
    bool NeedReadStatus = false;
    bool NeedRep = false;
    bool NeedReverse = false;
    bool NeedReverse32 = false;
    bool NeedRightshift = false;
    bool NeedRightshift32 = false;
    bool NeedRsin = false;
    bool NeedRsinSt = false;
    bool NeedRsinto = false;
    bool NeedRsout = false;
    bool NeedSendIt = false;
    bool NeedHexDigit = false; // h@dig: asked for by the hexadecimal output routines
    bool NeedSerin = false;
    bool NeedSerout = false;
    bool NeedShin = false;
    bool NeedShout = false;
    bool NeedSin = false;
    bool NeedSingleBankStrOut = false;
    bool NeedSombSt = false;
    bool NeedSound = false;
    bool NeedSound2 = false;
    bool NeedToneScale = false; // fr@scl: a frequency made a phase step, for FREQOUT and SOUND2
    bool NeedSqR = false;
    bool NeedSqr32 = false;
    bool NeedSqrl = false;
    bool NeedSrDly = false;
    bool NeedSrinF = false;
    bool NeedSrinFt = false;
    bool NeedSrinS = false;
    bool NeedSrinSd = false;
    bool NeedSrinT = false;
    bool NeedSroF = false;
    bool NeedSroGf = false;
    bool NeedSroT = false;
    bool NeedSroX = false;
    bool NeedSTg = false;
    bool NeedTaeqb32 = false; // TAEQB@32: FLOAT equality
    bool NeedTageb32 = false; // TAGEB@32: FLOAT >= and <=
    bool NeedTagtb32 = false; // TAGTB@32: FLOAT > and <
    bool NeedTE = false; // t@e: two words equal
    bool NeedTEb = false; // t@eb: two bytes
    bool NeedTEw = false; // t@ew: a word and a byte
    bool NeedTGe = false; // t@ge ...
    bool NeedTGeb = false;
    bool NeedTGew = false;
    bool NeedTGt = false; // t@gt ...
    bool NeedTGtb = false;
    bool NeedTGtw = false;
    bool NeedTLe = false; // t@le ...
    bool NeedTLeb = false;
    bool NeedTLew = false;
    bool NeedTLt = false; // t@lt ...
    bool NeedTLtb = false;
    bool NeedTLtw = false;
    bool NeedTSt = false;          // t@st: the shared unsigned 16-bit test

    // Bit arrays, DCD and NCD.

    // The floating-point package: one request per routine that its include files assemble.

    // Routines of the 12-bit library.
    bool NeedVG = false;           // v@g: jump to a computed address in any code page
    bool NeedToggle = false;       // t@gl
    bool NeedWakeRestore = false;  // start-up: back into a sleep routine after a watchdog wake-up
    bool NeedValbin32 = false;
    bool NeedValdec32 = false;
    bool NeedValhex32 = false;
    bool NeedXin = false;
    bool NeedXinNoTimeout = false;
    bool NeedZeroCross = false; // x@zn: the wait for a zero crossing of XIN and XOUT
    bool NeedXInsl = false;
    bool NeedXOtlt = false;
    bool NeedXout = false;
    bool NeedUsb = false; // the USB support files at 1800h and the USB interrupt vector (14-bit cores)
    bool NeedXZn = false;
};

// The pass before's use of m@py, carried into the next pass: a product that inline code can make
// takes the inline form only while nothing else needs the routine and the inline forms together
// stay shorter than the routine they spare. Pass 1 compiles no code, so pass 2 starts from none.
struct RoutineChoices {
    bool MultiplyNeededBefore = false;
    uint32_t MultiplyInlineExcessBefore = 0;
    uint32_t MultiplyInlineExcess = 0; // words the inline products of this pass take over their calls
    // Likewise for mul@8x8, which a BYTE times a constant below 256 calls unless shifts and adds make it.
    bool ByteMultiplyNeededBefore = false;
    uint32_t ByteMultiplyInlineExcessBefore = 0;
    uint32_t ByteMultiplyInlineExcess = 0;
    // Likewise for d@vd: a division by a constant of one byte takes d@vdb unless d@vd is there for
    // other divisions or routines (and these divisions are too few to outweigh a second routine).
    bool DivideNeededBefore = false;
    uint32_t ByteDivisorCallsBefore = 0;
    bool DivideNeeded = false;       // d@vd called for a divisor that is no constant of one byte, in this pass
    uint32_t ByteDivisorCalls = 0;   // the calls of this pass that divide by a constant of one byte
};
