' STR and STRN on the 14-bit core: a list of a string (with a backslash and a run of equal
' characters), variables of each type, a constant and an array element filling an array to its last
' element; copies of a whole array and of its first n elements (five of six: a loop on the 16-bit
' core); STRN of a string one shorter than the array (its zero in the last element) and of a
' zero-terminated copy, whose zero stays inside.
' device: 16F877A
' end: FINISH
' cycles: 20000
' expect: A0 = 92
' expect: A1 = 120
' expect: A2 = 120
' expect: A3 = 7
' expect: A4 = 44
' expect: A5 = 1
' expect: A6 = 9
' expect: A7 = 3
' expect: C0 = 1
' expect: C1 = 2
' expect: C2 = 3
' expect: C3 = 0
' expect: N0 = 1
' expect: N1 = 2
' expect: N2 = 99
' expect: Z0 = 72
' expect: Z2 = 0
' expect: ZLAST = 0
' expect: Y0 = 72
' expect: Y1 = 105
' expect: Y2 = 0
' expect: YLAST = 88
' expect: L0 = 1
' expect: L4 = 5
' expect: L5 = 99
' expect: G7 = 8
' expect: G8 = 99
' expect: H0 = 72
' expect: H4 = 111
' expect: H5 = 0
' expect: H6 = 77
' expect: E0 = 0
' expect: E1 = 77
DEVICE 16F877A
DIM ARR[8] AS BYTE
DIM SRC[3] AS BYTE
DIM DST[4] AS BYTE
DIM ZS[3] AS BYTE
DIM YS[4] AS BYTE
DIM B AS BYTE
DIM W AS WORD
DIM T AS BIT
DIM A0 AS BYTE
DIM A1 AS BYTE
DIM A2 AS BYTE
DIM A3 AS BYTE
DIM A4 AS BYTE
DIM A5 AS BYTE
DIM A6 AS BYTE
DIM A7 AS BYTE
DIM C0 AS BYTE
DIM C1 AS BYTE
DIM C2 AS BYTE
DIM C3 AS BYTE
DIM N0 AS BYTE
DIM N1 AS BYTE
DIM N2 AS BYTE
DIM Z0 AS BYTE
DIM Z2 AS BYTE
DIM ZLAST AS BYTE
DIM Y0 AS BYTE
DIM Y1 AS BYTE
DIM Y2 AS BYTE
DIM YLAST AS BYTE
DIM LSRC[6] AS BYTE
DIM LDST[6] AS BYTE
DIM L0 AS BYTE
DIM L4 AS BYTE
DIM L5 AS BYTE
DIM GS[9] AS BYTE
DIM GD[9] AS BYTE
DIM HS[10] AS BYTE
DIM HD[10] AS BYTE
DIM ED[10] AS BYTE
DIM G7 AS BYTE
DIM G8 AS BYTE
DIM H0 AS BYTE
DIM H4 AS BYTE
DIM H5 AS BYTE
DIM H6 AS BYTE
DIM E0 AS BYTE
DIM E1 AS BYTE
B = 7 : W = 300 : T = 1
SRC[0] = 1 : SRC[1] = 2 : SRC[2] = 3
STR ARR = "\xx", B, W, T, 9, SRC[2]
A0 = ARR[0] : A1 = ARR[1] : A2 = ARR[2] : A3 = ARR[3] : A4 = ARR[4] : A5 = ARR[5] : A6 = ARR[6] : A7 = ARR[7]
DST[3] = 0
STR DST = STR SRC
C0 = DST[0] : C1 = DST[1] : C2 = DST[2] : C3 = DST[3]
DST[2] = 99
STR DST = STR SRC\2
N0 = DST[0] : N1 = DST[1] : N2 = DST[2]
ZS[2] = 55
STRN ZS = "Hi"
Z0 = ZS[0] : Z2 = ZS[2]
YS[3] = 88
STRN YS = STRN ZS
Y0 = YS[0] : Y1 = YS[1] : Y2 = YS[2] : YLAST = YS[3]
ZS[2] = 7
ZS[0] = 5 : ZS[1] = 6
STRN ZS = STR SRC\2
ZLAST = ZS[2]
STR LSRC = 1, 2, 3, 4, 5, 6
LDST[5] = 99
STR LDST = STR LSRC\5
L0 = LDST[0] : L4 = LDST[4] : L5 = LDST[5]
STR GS = 1, 2, 3, 4, 5, 6, 7, 8, 9
GD[8] = 99
STR GD = STR GS\8
G7 = GD[7] : G8 = GD[8]
STRN HS = "Hello"
HD[6] = 77
STRN HD = STRN HS
H0 = HD[0] : H4 = HD[4] : H5 = HD[5] : H6 = HD[6]
HS[0] = 0
ED[0] = 5 : ED[1] = 77
STRN ED = STRN HS
E0 = ED[0] : E1 = ED[1]
FINISH: GOTO FINISH
