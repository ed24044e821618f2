' BRANCH and BRANCHL on the 12-bit core, whose computed jumps reach only the first 256 words of each
' 512-word page: a table in the upper half of a page must move to the start of the next one. Indexes in range, at the last label and past the list, a WORD whose low byte is in range,
' an expression, a BIT against a single label, and BRANCHL into the second code page.
' device: 12F509
' end: FINISH
' cycles: 20000
' expect: B0 = 10
' expect: B2 = 12
' expect: B3 = 99
' expect: W257 = 99
' expect: W1 = 11
' expect: E2 = 12
' expect: T0 = 10
' expect: T1 = 99
' expect: L1 = 21
' expect: L3 = 99
' expect: LT1 = 21
DEVICE 12F509
DIM I AS BYTE
DIM WI AS WORD
DIM TI AS BIT
DIM R AS BYTE
DIM B0 AS BYTE
DIM B2 AS BYTE
DIM B3 AS BYTE
DIM W257 AS BYTE
DIM W1 AS BYTE
DIM E2 AS BYTE
DIM T0 AS BYTE
DIM T1 AS BYTE
DIM L1 AS BYTE
DIM L3 AS BYTE
DIM LT1 AS BYTE
I = 0 : GOSUB BYBYTE : B0 = R
I = 2 : GOSUB BYBYTE : B2 = R
I = 3 : GOSUB BYBYTE : B3 = R
WI = 257 : GOSUB BYWORD : W257 = R
WI = 1 : GOSUB BYWORD : W1 = R
I = 1 : GOSUB BYEXPR : E2 = R
TI = 0 : GOSUB BYBIT : T0 = R
TI = 1 : GOSUB BYBIT : T1 = R
I = 1 : GOSUB LONGBYTE : L1 = R
I = 3 : GOSUB LONGBYTE : L3 = R
TI = 1 : GOSUB LONGBIT : LT1 = R
FINISH: JUMP FINISH

BYWORD: R = 99
BRANCH WI, [N0, N1, N2]
RETURN
BYEXPR: R = 99
BRANCH I + 1, [N0, N1, N2]
RETURN
BYBIT: R = 99
BRANCH TI, [N0]
RETURN
LONGBYTE: R = 99
BRANCHL I, [F0, F1, F2]
RETURN
LONGBIT: R = 99
BRANCHL TI, [F0, F1, F2]
RETURN
N0: R = 10 : RETURN
N1: R = 11 : RETURN
N2: R = 12 : RETURN

' This BRANCH stands in the upper half of the first 512-word page.
ORG $180
BYBYTE: R = 99
BRANCH I, [M0, M1, M2]
RETURN
' The table moved to the next page, where its labels must be.
M0: R = 10 : RETURN
M1: R = 11 : RETURN
M2: R = 12 : RETURN

ORG $300
F0: R = 20 : RETURN
F1: R = 21 : RETURN
F2: R = 22 : RETURN
