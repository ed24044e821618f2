' LOOKUPL and LOOKDOWNL on the 14-bit core: entries that are WORD and BYTE variables (one in a
' high RAM bank), bits that are set and clear, a label, constants and a string; indexes in range,
' past the list and a WORD whose low byte is in range; a constant index; the value form; LOOKDOWNL
' with each relation, a BIT search value, a value not found, and a DWORD value above 65535 whose
' low WORD equals an entry.
' device: 16F877A
' end: FINISH
' cycles: 100000
' expect: R0 = 1234
' expect: R1 = 55
' expect: R2OK = 1
' expect: R3 = 1000
' expect: R4 = 1
' expect: R5 = 0
' expect: R6 = 65
' expect: R7 = 777
' expect: RW257 = 777
' expect: RHIGH = 4321
' expect: RK = 1000
' expect: RV = 55
' expect: RB = 210
' expect: D1 = 1
' expect: DGT = 2
' expect: DLT = 0
' expect: DGE = 1
' expect: DNE = 1
' expect: DVAR = 0
' expect: DBIT = 1
' expect: DNONE = 77
' expect: DWIDE = 77
' expect: DWLT = 0
' expect: DWLOW = 1
DEVICE 16F877A
DIM I AS BYTE
DIM WI AS WORD
DIM TI AS BIT
DIM VB AS BYTE
DIM VW AS WORD
DIM HW AS WORD AT $1A0
DIM FLAGS AS BYTE
DIM R AS WORD
DIM LBL AS WORD
DIM R0 AS WORD
DIM R1 AS WORD
DIM R2OK AS BYTE
DIM R3 AS WORD
DIM R4 AS WORD
DIM R5 AS WORD
DIM R6 AS WORD
DIM R7 AS WORD
DIM RW257 AS WORD
DIM RHIGH AS WORD
DIM RK AS WORD
DIM RV AS WORD
DIM RB AS BYTE
DIM D1 AS BYTE
DIM DGT AS BYTE
DIM DLT AS BYTE
DIM DGE AS BYTE
DIM DNE AS BYTE
DIM DVAR AS BYTE
DIM DBIT AS BYTE
DIM DNONE AS BYTE
DIM DV AS DWORD
DIM DWIDE AS BYTE
DIM DWLT AS BYTE
DIM DWLOW AS BYTE
VB = 55 : VW = 1234 : HW = 4321 : FLAGS = 8
I = 0 : GOSUB FETCH : R0 = R
I = 1 : GOSUB FETCH : R1 = R
I = 2 : GOSUB FETCH : LBL = TARGET
R2OK = 0
IF R = LBL THEN R2OK = 1
I = 3 : GOSUB FETCH : R3 = R
I = 4 : GOSUB FETCH : R4 = R
I = 5 : GOSUB FETCH : R5 = R
I = 6 : GOSUB FETCH : R6 = R
I = 7 : GOSUB FETCH : R7 = R
WI = 257 : R = 777 : LOOKUPL WI, [VW, VB], R : RW257 = R
WI = 1 : LOOKUPL WI, [VB, HW], RHIGH
LOOKUPL 1, [5, 1000], RK
I = 0 : RV = LOOKUPL I, [VB, VW]
I = 1 : LOOKUPL I, [VW, 1234], RB
WI = 2000 : LOOKDOWNL WI, [1000, 2000, 3000], D1
WI = 2500 : LOOKDOWNL WI, > [1000, 2000, 3000], DGT
WI = 2500 : LOOKDOWNL WI, < [1000, 2000, 3000], DLT
WI = 2000 : LOOKDOWNL WI, => [1000, 2000, 3000], DGE
WI = 1000 : LOOKDOWNL WI, <> [1000, 2000, 3000], DNE
VW = 2500 : WI = 2500 : LOOKDOWNL WI, [VW, 2000], DVAR
TI = 1 : LOOKDOWNL TI, [5, 1], DBIT
DNONE = 77 : WI = 9 : LOOKDOWNL WI, [1000, 2000], DNONE
DV = 67536 : DWIDE = 77 : LOOKDOWNL DV, [1000, 2000], DWIDE
DWLT = 77 : LOOKDOWNL DV, < [1000, 2000], DWLT
DV = 2000 : LOOKDOWNL DV, [1000, 2000], DWLOW
FINISH: GOTO FINISH
TARGET: GOTO TARGET
FETCH: R = 777
LOOKUPL I, [VW, VB, TARGET, 1000, FLAGS.3, FLAGS.2, "A"], R
RETURN
