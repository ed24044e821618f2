' A program that divides by a variable needs the 16-bit division routine anyway; its few divisions
' by constants of one byte then take that routine too rather than a second one. The values, as
' plain arithmetic gives them: 65535 / 300 = 218 rest 135, 40000 / 7 = 5714 rest 2, 65535 / 10 =
' 6553 into a BYTE (its low byte, 153), 65535 // 100 = 35, 256 / 255 = 1 rest 1, and the one BYTE
' division, 250 / 7 = 35 rest 5.
' device: 16F877A 18F452 16F505
' expect: Q = 218
' expect: R = 135
' expect: Q2 = 5714
' expect: R2 = 2
' expect: QB = 153
' expect: RB = 35
' expect: Q3 = 1
' expect: R3 = 1
' expect: BQ = 35
' expect: BR = 5
DEVICE 16F877A
DIM X AS WORD, V AS WORD, Q AS WORD, R AS WORD, Q2 AS WORD, R2 AS WORD, Q3 AS WORD, R3 AS WORD
DIM QB AS BYTE, RB AS BYTE, B AS BYTE, BQ AS BYTE, BR AS BYTE
X = 65535 : V = 300
Q = X / V : R = X // V
QB = X / 10 : RB = X // 100
X = 40000 : Q2 = X / 7 : R2 = X // 7
X = 256 : Q3 = X / 255 : R3 = X // 255
B = 250 : BQ = B / 7 : BR = B // 7
END
