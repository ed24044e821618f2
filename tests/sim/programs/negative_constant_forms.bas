' A negative constant counts by its value, however it is written: -5, -(5), (-5), ~4, ~(4), (0 - 5),
' a CON of -5 and a SYMBOL of -5 are the one -5, compared with a BYTE, a WORD and a BYTE element as
' its two's complement at their width, in IF, ELSEIF, WHILE, UNTIL and SELECT CASE (values and
' comparisons), and in the lists of LOOKUP, LOOKDOWN, LOOKUPL and LOOKDOWNL (a WORD list holds -1
' as 65535). Each of the eight forms counts once in RB, RW and RE; the forms of -4 match none (RN).
' (negative_constant_forms_dword.bas compares a DWORD.)
' device: 16F877A 18F452 16F505
' expect: RB = 8
' expect: RW = 8
' expect: RE = 8
' expect: RN = 0
' expect: RS = 4
' expect: N1 = 4
' expect: N2 = 4
' expect: RL1 = 65535
' expect: RL2 = 65531
' expect: P1 = 1
' expect: P2 = 2
' expect: P3 = 255
' expect: P4 = 1
DEVICE 16F877A
DIM B1 AS BYTE, W1 AS WORD, W2 AS WORD, BA[2] AS BYTE
DIM RB AS BYTE, RW AS BYTE, RE AS BYTE, RN AS BYTE, RS AS BYTE, N1 AS BYTE, N2 AS BYTE
DIM RL1 AS WORD, RL2 AS WORD, P1 AS BYTE, P2 AS BYTE, P3 AS BYTE, P4 AS BYTE
KN CON -5
SYMBOL SN = -5
B1 = 251 : W1 = 65531 : BA[1] = 251
RB = 0 : RW = 0 : RE = 0 : RN = 0 : RS = 0 : N1 = 0 : N2 = 0
IF B1 = -5 THEN RB = RB + 1
IF B1 = -(5) THEN RB = RB + 1
IF B1 = (-5) THEN RB = RB + 1
IF B1 = ~4 THEN RB = RB + 1
IF B1 = ~(4) THEN RB = RB + 1
IF B1 = (0 - 5) THEN RB = RB + 1
IF B1 = KN THEN RB = RB + 1
IF SN = B1 THEN RB = RB + 1
IF W1 = -5 THEN RW = RW + 1
IF W1 = -(5) THEN RW = RW + 1
IF W1 = (-5) THEN RW = RW + 1
IF W1 = ~4 THEN RW = RW + 1
IF W1 = ~(4) THEN RW = RW + 1
IF W1 = (0 - 5) THEN RW = RW + 1
IF W1 = KN THEN RW = RW + 1
IF SN = W1 THEN RW = RW + 1
IF BA[1] = -5 THEN RE = RE + 1
IF BA[1] = -(5) THEN RE = RE + 1
IF BA[1] = (-5) THEN RE = RE + 1
IF BA[1] = ~4 THEN RE = RE + 1
IF BA[1] = ~(4) THEN RE = RE + 1
IF BA[1] = (0 - 5) THEN RE = RE + 1
IF BA[1] = KN THEN RE = RE + 1
IF SN = BA[1] THEN RE = RE + 1
IF B1 = -(4) THEN RN = RN + 1
IF W1 = ~(3) THEN RN = RN + 1
IF B1 <> KN THEN RN = RN + 1
IF B1 = 0 THEN
  RN = RN + 1
ELSEIF B1 = ~(4) THEN
  RS = RS + 1
ENDIF
SELECT B1
  CASE ~(4) : RS = RS + 1
END SELECT
SELECT W1
  CASE 3, KN : RS = RS + 1
END SELECT
SELECT BA[1]
  CASE = (0 - 5) : RS = RS + 1
END SELECT
W2 = 65535
WHILE W2 <> KN
  W2 = W2 - 1 : N1 = N1 + 1
WEND
W2 = 65535
REPEAT
  W2 = W2 - 1 : N2 = N2 + 1
UNTIL W2 = -(5)
RL1 = LOOKUPL 1, [3, -(1), 400]
RL2 = LOOKUPL 2, [3, 400, KN]
P1 = LOOKDOWNL W1, [3, ~(4), 400]
P2 = LOOKDOWN B1, [0, 1, (0 - 5)]
P3 = LOOKUP 1, [3, -(1)]
P4 = LOOKDOWNL 65535, [3, -1, 400]
END
