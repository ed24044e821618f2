' A "-" or "~" written before a number is applied in the element's own width: -3 into a WORD
' element is 65533, not the byte 253, whether the index is a constant, a variable or an expression,
' with or without a blank after the sign; into a BYTE element it is the byte. A prefix before an
' expression with a blank after it still applies to the whole first operand.
' device: 16F505 16F877A 18F452
' end: FINISH
' cycles: 20000
' expect: R0 = 65533
' expect: R1 = 65428
' expect: R2 = 65531
' expect: R3 = 65526
' expect: R4 = 65533
' expect: R5 = 65527
' expect: B0 = 253
' expect: B1 = 254
DEVICE 16F505
DIM AW[6] AS WORD
DIM AB[2] AS BYTE
DIM IX AS BYTE
DIM X AS WORD
DIM R0 AS WORD
DIM R1 AS WORD
DIM R2 AS WORD
DIM R3 AS WORD
DIM R4 AS WORD
DIM R5 AS WORD
DIM B0 AS BYTE
DIM B1 AS BYTE
X = 10
AW[0] = -3
AW[1] = ~107
IX = 2
AW[IX] = -5
AW[IX + 1] = ~9
AW[4] = - 3
AW[5] = - X + 1
AB[0] = -3
AB[IX - 1] = ~1
R0 = AW[0] : R1 = AW[1] : R2 = AW[2] : R3 = AW[3] : R4 = AW[4] : R5 = AW[5]
B0 = AB[0] : B1 = AB[1]
FINISH: GOTO FINISH
