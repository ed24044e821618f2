' A floating-point literal compared with an integer compares by its value in every shape of condition
' and on every core: the literal on the left, an expression on the other side, relations joined by AND
' and OR, a BIT, the condition of IF, ELSEIF, WHILE, UNTIL and a CASE range. Each A byte ends 1 when its
' relation held as its value says, 2 when it was read as an integer.
' device: 16F57 16F877A 18F452
' end: FIN
' cycles: 100000
' expect: A1 = 1
' expect: A2 = 1
' expect: A3 = 1
' expect: A4 = 1
' expect: A5 = 1
' expect: A6 = 1
' expect: A7 = 1
' expect: A8 = 1
' expect: A9 = 1
' expect: N = 3
DEVICE 16F877A
DIM RAW AS WORD
DIM B AS BYTE
DIM F AS BIT
DIM N AS BYTE
DIM A1 AS BYTE
DIM A2 AS BYTE
DIM A3 AS BYTE
DIM A4 AS BYTE
DIM A5 AS BYTE
DIM A6 AS BYTE
DIM A7 AS BYTE
DIM A8 AS BYTE
DIM A9 AS BYTE
RAW = 612 : B = 100 : F = 0
A1 = 2 : IF 612.5 > RAW THEN A1 = 1
A2 = 2 : IF RAW * 2 < 1224.5 THEN A2 = 1
A3 = 2 : IF RAW < 612.5 AND B > 99.5 THEN A3 = 1
A4 = 2 : IF RAW = 612.5 OR B <> 100.0 THEN A4 = 2 ELSE A4 = 1
A5 = 2 : IF F < 0.5 THEN A5 = 1
A6 = 2
IF B > 100.5 THEN
  A6 = 2
ELSEIF B < 100.5 THEN
  A6 = 1
ENDIF
' 2.5 counts B = 0, 1, 2: three turns.
B = 0
WHILE B < 2.5
  B = B + 1
  N = N + 1
WEND
A7 = 2
B = 0
REPEAT
  B = B + 1
UNTIL B >= 1.5
IF B = 2 THEN A7 = 1
A8 = 2
SELECT RAW
CASE 612.1 TO 613
  A8 = 2
CASE 611.5 TO 612.0
  A8 = 1
ENDSELECT
A9 = 2
SELECT RAW
CASE < 612.5
  A9 = 1
ENDSELECT
FIN: GOTO FIN
