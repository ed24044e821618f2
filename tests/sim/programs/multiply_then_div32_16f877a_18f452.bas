' DIV32 divides the 32-bit product that the last multiplication left in the multiply routine's
' work bytes, so in a program that uses DIV32 every product, by a variable or by a constant that
' would otherwise be shifted inline or made by the hardware multiplier, goes through the routine.
'   1000 * 300 = 300000, / 7 = 42857; 1000 * 4 = 4000, / 3 = 1333;
'   200 * 16 = 3200, / 10 = 320; 200 * 1000 = 200000, / 1000 = 200
' device: 16F877A 18F452
' end: FINISH
' cycles: 200000
' expect: Q1 = 42857
' expect: Q2 = 1333
' expect: Q3 = 320
' expect: Q4 = 200
DEVICE 16F877A
DIM X AS BYTE
DIM W AS WORD
DIM P AS WORD
DIM Q1 AS WORD
DIM Q2 AS WORD
DIM Q3 AS WORD
DIM Q4 AS WORD
X = 200 : W = 1000
P = W * 300
Q1 = DIV32 7
P = W * 4
Q2 = DIV32 3
P = X * 16
Q3 = DIV32 10
P = X * W
Q4 = DIV32 1000
FINISH: JUMP FINISH
