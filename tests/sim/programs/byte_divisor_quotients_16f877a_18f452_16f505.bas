' A WORD or BYTE divided by a constant of one byte (3, 7, 10, 100, 254, 255) and by variables,
' quotient and remainder into BYTE, WORD and BIT destinations, summed over dividends from 0 to 65535
' (WCHK) and from 0 to 255 (BCHK); the sums are those of plain arithmetic, a quotient into a BYTE
' adding its low byte (65535 / 10 adds 6553 mod 256 = 153), SQ255 summing the quotients by 255 and
' by 254. With this many divisions by constants the program takes the 16-by-8 routine for them
' beside the 16-bit one that X / VW needs. A BYTE by a variable holding 0 gives 255 and the dividend
' back; a WORD by the constant 0 gives 0 (a warning) and // 0 the dividend, 12345 cut to a byte, 57.
' device: 16F877A 18F452 16F505
' expect: BQ3 = 341
' expect: BQV = 145
' expect: BRV = 19
' expect: BQ10 = 100
' expect: BR10 = 34
' expect: BQ100 = 8
' expect: BQ255 = 1
' expect: BR255 = 779
' expect: NB = 8
' expect: SV = 18741
' expect: SQ3 = 15702
' expect: SQ7 = 34813
' expect: SR3 = 10
' expect: SR7 = 33
' expect: SVR = 91
' expect: SQ10 = 1328
' expect: SR10 = 44
' expect: SQ100 = 2434
' expect: SQ255 = 1909
' expect: SR100 = 324
' expect: SR255 = 964
' expect: ZQ = 255
' expect: ZR = 100
' expect: ZW = 0
' expect: ZB = 57
DEVICE 16F877A
DIM X AS WORD, VW AS WORD, QW AS WORD, RW AS WORD, ZW AS WORD
DIM B AS BYTE, V AS BYTE, QB AS BYTE, RB AS BYTE, NB AS BYTE, ZQ AS BYTE, ZR AS BYTE, ZB AS BYTE
DIM BT AS BIT
DIM SQ3 AS WORD, SQ7 AS WORD, SQ10 AS WORD, SQ100 AS WORD, SQ255 AS WORD, SV AS WORD
DIM SR3 AS BYTE, SR7 AS BYTE, SR10 AS BYTE, SR100 AS WORD, SR255 AS WORD, SVR AS BYTE
DIM BQ10 AS BYTE, BR10 AS BYTE, BQ3 AS WORD, BR255 AS WORD, BQ100 AS BYTE, BQ255 AS BYTE, BQV AS BYTE, BRV AS BYTE
VW = 13 : V = 7
X = 0 : GOSUB WCHK
X = 1 : GOSUB WCHK
X = 9 : GOSUB WCHK
X = 10 : GOSUB WCHK
X = 255 : GOSUB WCHK
X = 256 : GOSUB WCHK
X = 65535 : GOSUB WCHK
X = 65534 : GOSUB WCHK
X = 1000 : GOSUB WCHK
X = 12345 : GOSUB WCHK
X = 40000 : GOSUB WCHK
X = 32768 : GOSUB WCHK
X = 511 : GOSUB WCHK
X = 25500 : GOSUB WCHK
B = 0 : GOSUB BCHK
B = 1 : GOSUB BCHK
B = 9 : GOSUB BCHK
B = 10 : GOSUB BCHK
B = 255 : GOSUB BCHK
B = 254 : GOSUB BCHK
B = 200 : GOSUB BCHK
B = 128 : GOSUB BCHK
B = 77 : GOSUB BCHK
B = 100 : GOSUB BCHK
V = 0 : ZQ = B / V : ZR = B // V
X = 12345 : ZW = X / 0 : ZB = X // 0
END

WCHK:
QW = X / 3 : SQ3 = SQ3 + QW
RW = X // 3 : SR3 = SR3 + RW
RB = X // 7 : QW = X / 7
SQ7 = SQ7 + QW : SR7 = SR7 + RB
QB = X / 10 : RB = X // 10
SQ10 = SQ10 + QB : SR10 = SR10 + RB
QW = X / 100 : SQ100 = SQ100 + QW
RB = X // 100 : SR100 = SR100 + RB
QW = X / 255 : SQ255 = SQ255 + QW
QW = X / 254 : SQ255 = SQ255 + QW
RW = X // 255 : SR255 = SR255 + RW
BT = X / 3 : IF BT = 1 THEN INC NB
QW = X / VW : RB = X // VW
SV = SV + QW : SVR = SVR + RB
RETURN

BCHK:
QB = B / 10 : RB = B // 10
BQ10 = BQ10 + QB : BR10 = BR10 + RB
QW = B / 3 : BQ3 = BQ3 + QW
RW = B // 255 : BR255 = BR255 + RW
QB = B / 100 : BQ100 = BQ100 + QB
QB = B / 255 : BQ255 = BQ255 + QB
QB = B / V : RB = B // V
BQV = BQV + QB : BRV = BRV + RB
RETURN
