' Every statement that draws labels of its own, in the body of a macro called three times: each call
' must get labels of its own (the body is expanded anew at every call) and compute what its arguments
' say. IF, FOR, WHILE, REPEAT, SELECT, a WORD compare, LOOKUP, GETBIT and SETBIT by a variable index,
' and EXITM inside a block, which leaves the body at run time. (macro_body_labels_dword.bas: DWORD.)
' device: 16F505 16F57 16F877A 18F452
' end: FIN
' cycles: 200000
' expect: I1 = 10
' expect: I2 = 4
' expect: I3 = 11
' expect: F1 = 10
' expect: F2 = 15
' expect: F3 = 1
' expect: W1 = 3
' expect: W2 = 2
' expect: W3 = 0
' expect: R1 = 1
' expect: R2 = 4
' expect: R3 = 8
' expect: S1 = 10
' expect: S2 = 20
' expect: S3 = 30
' expect: C1 = 1
' expect: C2 = 2
' expect: C3 = 2
' expect: L1 = 5
' expect: L2 = 9
' expect: L3 = 11
' expect: G1 = 1
' expect: G2 = 0
' expect: G3 = 1
' expect: B1 = 5
' expect: B2 = 132
' expect: B3 = 255
' expect: X1 = 1
' expect: X2 = 12
' expect: X3 = 1
DEVICE 16F877A
DIM T AS BYTE, K AS BYTE, S AS BYTE, N AS BYTE, IX AS BYTE
DIM WV AS WORD
DIM I1 AS BYTE, I2 AS BYTE, I3 AS BYTE, F1 AS BYTE, F2 AS BYTE, F3 AS BYTE
DIM W1 AS BYTE, W2 AS BYTE, W3 AS BYTE, R1 AS BYTE, R2 AS BYTE, R3 AS BYTE
DIM S1 AS BYTE, S2 AS BYTE, S3 AS BYTE, C1 AS BYTE, C2 AS BYTE, C3 AS BYTE
DIM L1 AS BYTE, L2 AS BYTE, L3 AS BYTE, G1 AS BYTE, G2 AS BYTE, G3 AS BYTE
DIM B1 AS BYTE, B2 AS BYTE, B3 AS BYTE, X1 AS BYTE, X2 AS BYTE, X3 AS BYTE
MIF MACRO V, RSLT
  BYTE_BYTE V, T
  IF T > 10 THEN
    T = 10
  ELSE
    T = T + 1
  ENDIF
  BYTE_BYTE T, RSLT
ENDM
MFOR MACRO V, RSLT
  BYTE_BYTE V, T
  S = 0
  FOR K = 1 TO T
    S = S + K
  NEXT
  BYTE_BYTE S, RSLT
ENDM
MWHILE MACRO V, RSLT
  BYTE_BYTE V, T
  N = 0
  WHILE T >= 3
    T = T - 3
    INC N
  WEND
  BYTE_BYTE N, RSLT
ENDM
MREPEAT MACRO V, RSLT
  BYTE_BYTE V, T
  N = 0
  REPEAT
    T = T >> 1
    INC N
  UNTIL T = 0
  BYTE_BYTE N, RSLT
ENDM
MSELECT MACRO V, RSLT
  BYTE_BYTE V, T
  SELECT T
    CASE 1
      N = 10
    CASE 2 TO 5
      N = 20
    CASE ELSE
      N = 30
  ENDSELECT
  BYTE_BYTE N, RSLT
ENDM
MWORD MACRO RSLT
  IF WV > 1000 AND WV < 2000 THEN N = 1 ELSE N = 2
  BYTE_BYTE N, RSLT
ENDM
MLOOK MACRO V, RSLT
  BYTE_BYTE V, T
  N = LOOKUP T, [5, 7, 9, 11]
  BYTE_BYTE N, RSLT
ENDM
MGET MACRO V, BITNO, RSLT
  BYTE_BYTE V, T
  NUM_BYTE BITNO, IX
  N = GETBIT T, IX
  BYTE_BYTE N, RSLT
ENDM
MSET MACRO V, BITNO
  NUM_BYTE BITNO, IX
  BYTE_BYTE V, T
  SETBIT T, IX
  BYTE_BYTE T, V
ENDM
MEXIT MACRO V, RSLT
  BYTE_BYTE V, T
  N = 1
  IF T > 100 THEN
    EXITM
  ENDIF
  N = T + 2
ENDM
NUM_BYTE 25, I1 : NUM_BYTE 3, I2 : NUM_BYTE 10, I3
MIF I1, I1
MIF I2, I2
MIF I3, I3
NUM_BYTE 4, F1 : NUM_BYTE 5, F2 : NUM_BYTE 1, F3
MFOR F1, F1
MFOR F2, F2
MFOR F3, F3
NUM_BYTE 10, W1 : NUM_BYTE 7, W2 : NUM_BYTE 2, W3
MWHILE W1, W1
MWHILE W2, W2
MWHILE W3, W3
NUM_BYTE 1, R1 : NUM_BYTE 8, R2 : NUM_BYTE 255, R3
MREPEAT R1, R1
MREPEAT R2, R2
MREPEAT R3, R3
NUM_BYTE 1, S1 : NUM_BYTE 4, S2 : NUM_BYTE 9, S3
MSELECT S1, S1
MSELECT S2, S2
MSELECT S3, S3
WV = 1500 : MWORD C1
WV = 999 : MWORD C2
WV = 2500 : MWORD C3
NUM_BYTE 0, L1 : NUM_BYTE 2, L2 : NUM_BYTE 3, L3
MLOOK L1, L1
MLOOK L2, L2
MLOOK L3, L3
NUM_BYTE 5, G1 : NUM_BYTE 5, G2 : NUM_BYTE 128, G3
MGET G1, 2, G1
MGET G2, 1, G2
MGET G3, 7, G3
NUM_BYTE 1, B1 : NUM_BYTE 128, B2 : NUM_BYTE 127, B3
MSET B1, 2
MSET B2, 2
MSET B3, 7
NUM_BYTE 200, X1 : NUM_BYTE 10, X2 : NUM_BYTE 150, X3
MEXIT X1, X1
X1 = N
MEXIT X2, X2
X2 = N
MEXIT X3, X3
X3 = N
FIN: GOTO FIN
