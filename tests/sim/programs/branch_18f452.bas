' BRANCH and BRANCHL on the 16-bit core: every index kind in range, at the last label and past the
' list (a WORD or DWORD index whose low byte would select a label is still past the list), a
' constant index, an expression, a BIT, an array element; tables across a 256-word boundary and a
' BRANCHL to labels beyond 64 Kbytes' reach of the short branches.
' device: 18F452
' end: FINISH
' cycles: 20000
' expect: B0 = 10
' expect: B2 = 12
' expect: B3 = 99
' expect: B255 = 99
' expect: W1 = 11
' expect: W256 = 99
' expect: W258 = 99
' expect: D65537 = 99
' expect: D2 = 12
' expect: K1 = 11
' expect: K7 = 99
' expect: E2 = 12
' expect: T0 = 10
' expect: T1 = 11
' expect: L0 = 20
' expect: L2 = 22
' expect: L3 = 99
' expect: LW256 = 99
' expect: LW1 = 21
' expect: LT1 = 21
' expect: LK2 = 22
' expect: AI = 12
DEVICE 18F452
DIM I AS BYTE
DIM WI AS WORD
DIM DI AS DWORD
DIM TI AS BIT
DIM R AS BYTE
DIM B0 AS BYTE
DIM B2 AS BYTE
DIM B3 AS BYTE
DIM B255 AS BYTE
DIM W1 AS BYTE
DIM W256 AS BYTE
DIM W258 AS BYTE
DIM D65537 AS BYTE
DIM D2 AS BYTE
DIM K1 AS BYTE
DIM K7 AS BYTE
DIM E2 AS BYTE
DIM T0 AS BYTE
DIM T1 AS BYTE
DIM L0 AS BYTE
DIM L2 AS BYTE
DIM L3 AS BYTE
DIM LW256 AS BYTE
DIM LW1 AS BYTE
DIM LT1 AS BYTE
DIM LK2 AS BYTE
DIM IDX[2] AS BYTE
DIM AI AS BYTE
I = 0 : GOSUB BYBYTE : B0 = R
I = 2 : GOSUB BYBYTE : B2 = R
I = 3 : GOSUB BYBYTE : B3 = R
I = 255 : GOSUB BYBYTE : B255 = R
WI = 1 : GOSUB BYWORD : W1 = R
WI = 256 : GOSUB BYWORD : W256 = R
WI = 258 : GOSUB BYWORD : W258 = R
DI = 65537 : GOSUB BYDWORD : D65537 = R
DI = 2 : GOSUB BYDWORD : D2 = R
GOSUB BYCONST : K1 = R
R = 99
BRANCH 7, [N0, N1, N2]
K7 = R
I = 1 : GOSUB BYEXPR : E2 = R
TI = 0 : GOSUB BYBIT : T0 = R
TI = 1 : GOSUB BYBIT : T1 = R
I = 0 : GOSUB LONGBYTE : L0 = R
I = 2 : GOSUB LONGBYTE : L2 = R
I = 3 : GOSUB LONGBYTE : L3 = R
WI = 256 : GOSUB LONGWORD : LW256 = R
WI = 1 : GOSUB LONGWORD : LW1 = R
TI = 1 : GOSUB LONGBIT : LT1 = R
GOSUB LONGCONST : LK2 = R
IDX[1] = 2 : GOSUB BYARR : AI = R
FINISH: JUMP FINISH

BYWORD: R = 99
BRANCH WI, [N0, N1, N2]
RETURN
BYDWORD: R = 99
BRANCH DI, [N0, N1, N2]
RETURN
BYCONST: R = 99
BRANCH 1, [N0, N1, N2]
RETURN
BYEXPR: R = 99
BRANCH I + 1, [N0, N1, N2]
RETURN
BYBIT: R = 99
BRANCH TI, [N0, N1]
RETURN
LONGBYTE: R = 99
BRANCHL I, [F0, F1, F2]
RETURN
LONGWORD: R = 99
BRANCHL WI, [F0, F1, F2]
RETURN
LONGBIT: R = 99
BRANCHL TI, [F0, F1, F2]
RETURN
LONGCONST: R = 99
BRANCHL 2, [F0, F1, F2]
RETURN
BYARR: R = 99
BRANCH IDX[1], [N0, N1, N2]
RETURN
N0: R = 10 : RETURN
N1: R = 11 : RETURN
N2: R = 12 : RETURN

' The table of this BRANCH straddles byte $800.
ORG $7D6
BYBYTE: R = 99
BRANCH I, [N0, N1, N2]
RETURN

ORG $6000
F0: R = 20 : RETURN
F1: R = 21 : RETURN
F2: R = 22 : RETURN
