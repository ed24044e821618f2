' A quotient and a remainder of the same operands in statements one after the other take one
' division; a result stored over an operand, another divisor or a label between them (which a jump
' reaches after the dividend has changed) make the second division again. The values, as plain
' arithmetic gives them: 12345 // 10 = 5 and / 10 = 1234; 12345 // 100 = 45 into W1, then 45 / 10 = 4; 999 // 7 = 5,
' then at the label 999 / 7 = 142 and, jumped to with 700, 700 / 7 = 100; 253 // 10 = 3 and / 10 = 25;
' 500 / 9 = 55, 500 // 9 = 5, 500 / 9 = 55 again; 500 // 9 then 500 / 11 = 45.
' device: 16F877A 18F452 16F505
' expect: R = 5
' expect: Q = 1234
' expect: W1 = 700
' expect: Q2 = 4
' expect: R2 = 5
' expect: Q3 = 100
' expect: FIRST = 142
' expect: BR = 3
' expect: BQ = 25
' expect: Q4 = 55
' expect: R4 = 5
' expect: Q5 = 55
' expect: R6 = 5
' expect: Q6 = 45
DEVICE 16F877A
DIM W1 AS WORD, W2 AS WORD, Q AS WORD, R AS WORD, Q2 AS WORD, R2 AS WORD, Q3 AS WORD, FIRST AS WORD
DIM Q4 AS WORD, R4 AS WORD, Q5 AS WORD, R6 AS WORD, Q6 AS WORD
DIM B1 AS BYTE, B2 AS BYTE, BR AS BYTE, BQ AS BYTE
W1 = 12345
R = W1 // 10 : Q = W1 / 10
W1 = W1 // 100 : Q2 = W1 / 10
B1 = 0 : W1 = 999
R2 = W1 // 7
AGAIN:
Q3 = W1 / 7
IF B1 = 0 THEN FIRST = Q3 : B1 = 1 : W1 = 700 : GOTO AGAIN
B2 = 253
BR = B2 // 10 : BQ = B2 / 10
W2 = 500
Q4 = W2 / 9 : R4 = W2 // 9 : Q5 = W2 / 9
R6 = W2 // 9 : Q6 = W2 / 11
END
