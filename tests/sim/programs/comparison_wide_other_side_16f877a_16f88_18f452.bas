' A comparison of an expression of 16-bit operands with a DWORD, a FLOAT or a constant of 65536 or
' more works the expression as an assignment into a DWORD does, its last step in 32 bits: 40000 * 2
' is 80000, not the 14464 left in 16 bits. The wide value may be a literal, a CON, a SYMBOL, a hexadecimal number, a
' DWORD or FLOAT variable, on either side, in IF, WHILE and UNTIL. Each hit sets one bit of a flag
' byte; HITS counts the IFs that hold by plain arithmetic, MISSES those that hold only in 16 bits.
' device: 16F877A 16F88 18F452
' end: FINISH
' cycles: 200000
' expect: RIGHT = 127
' expect: LEFT = 31
' expect: MISSES = 0
' expect: LOOPS = 3
' expect: UNTILS = 2
DEVICE 16F877A
BIGC CON 70000
SYMBOL LIM = 70000
DIM W1 AS WORD, W2 AS WORD, D1 AS DWORD, F1 AS FLOAT
DIM RIGHT AS BYTE, LEFT AS BYTE, MISSES AS BYTE, LOOPS AS BYTE, UNTILS AS BYTE
W1 = 40000 : W2 = 30000 : D1 = 70000 : F1 = 50000.0
RIGHT = 0 : LEFT = 0 : MISSES = 0 : LOOPS = 0 : UNTILS = 0
' The wide value on the right.
IF W1 * 2 > 70000 THEN RIGHT.0 = 1
IF W1 + W2 = 70000 THEN RIGHT.1 = 1
IF W1 * 2 > BIGC THEN RIGHT.2 = 1
IF W1 * 2 >= LIM THEN RIGHT.3 = 1
IF W1 * 2 > $11170 THEN RIGHT.4 = 1
IF W1 * 2 > D1 THEN RIGHT.5 = 1
IF W1 * 2 > F1 THEN RIGHT.6 = 1
' The wide value on the left.
IF 69999 < W1 + W2 THEN LEFT.0 = 1
IF BIGC < W1 * 2 THEN LEFT.1 = 1
IF D1 < W1 * 2 THEN LEFT.2 = 1
IF F1 < W1 * 2 THEN LEFT.3 = 1
IF D1 = W1 + W2 THEN LEFT.4 = 1
' Comparisons that hold only if the expression were cut to 16 bits.
IF W1 * 2 < 70000 THEN INC MISSES
IF W1 * 2 = 14464 + 65536 THEN ELSE INC MISSES
IF D1 > W1 + W2 THEN INC MISSES
' WHILE and UNTIL: W2 grows by 2000 until W1 + W2 passes 70000 (30000 to 36000: three passes).
WHILE W1 + W2 < 76000
  W2 = W2 + 2000 : INC LOOPS
WEND
W2 = 26000
REPEAT
  W2 = W2 + 2000 : INC UNTILS
UNTIL W1 + W2 >= BIGC
FINISH:
GOTO FINISH
