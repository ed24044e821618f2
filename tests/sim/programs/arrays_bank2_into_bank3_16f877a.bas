' A WORD array that starts in bank 2 and runs into bank 3 (AR, from address 359), reached by a
' variable index: every element lands in its own place, read back through its own symbol, and the
' bytes of bank 0 at the array's address less 256 keep their values.
' device: 16F877A
' end: FINISH
' cycles: 20000
' expect: Q0 = 1234
' expect: Q1 = 1235
' expect: Q4 = 1238
' expect: P60 = 60
' expect: P61 = 61
' expect: P62 = 62
' expect: RW = 1236
DEVICE 16F877A
DIM PAD1[200] AS BYTE
DIM PAD2[52] AS BYTE
DIM AR[5] AS WORD
DIM IX AS BYTE
DIM V AS WORD
DIM Q0 AS WORD
DIM Q1 AS WORD
DIM Q4 AS WORD
DIM P60 AS BYTE
DIM P61 AS BYTE
DIM P62 AS BYTE
DIM RW AS WORD
FOR IX = 55 TO 70 : PAD1[IX] = IX : NEXT
FOR IX = 0 TO 4
V = IX + 1234
AR[IX] = V
NEXT
Q0 = AR[0] : Q1 = AR[1] : Q4 = AR[4]
P60 = PAD1[60] : P61 = PAD1[61] : P62 = PAD1[62]
IX = 2 : RW = AR[IX]
FINISH: GOTO FINISH
