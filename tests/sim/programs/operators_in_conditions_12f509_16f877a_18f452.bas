' Products, quotients, remainders, digits and MAX/MIN compared directly in conditions and used in
' longer expressions, where a step's result stays in W or a temporary rather than a variable.
'   A = 12, B = 10, W = 1234:
'   A * B = 120 -> R1 bit 0; W / B = 123 -> bit 1; W // B = 4 -> bit 2; W DIG 2 = 2 -> bit 3;
'   A MAX B = 12 -> bit 4; A MIN B = 10 -> bit 5; W ** 60000 = 1129 -> bit 6; W */ 512 = 2468 -> bit 7
'   R2 = A * B + W / B - W // 7 = 120 + 123 - 2 = 241
'   R3 = (A + 1) * (B - 2) * 3 = 312; R4 = W / (A - 2) // 7 = 123 // 7 = 4
' device: 12F509 16F877A 18F452
' end: FINISH
' cycles: 200000
' expect: R1 = 255
' expect: R2 = 241
' expect: R3 = 312
' expect: R4 = 4
DEVICE 12F509
DIM A AS BYTE
DIM B AS BYTE
DIM W AS WORD
DIM R1 AS BYTE
DIM R2 AS WORD
DIM R3 AS WORD
DIM R4 AS BYTE
A = 12 : B = 10 : W = 1234 : R1 = 0
IF A * B = 120 THEN R1 = R1 + 1
IF W / B = 123 THEN R1 = R1 + 2
IF W // B = 4 THEN R1 = R1 + 4
IF W DIG 2 = 2 THEN R1 = R1 + 8
IF A MAX B = 12 THEN R1 = R1 + 16
IF A MIN B = 10 THEN R1 = R1 + 32
IF W ** 60000 = 1129 THEN R1 = R1 + 64
IF W */ 512 = 2468 THEN R1 = R1 + 128
R2 = A * B + W / B - W // 7
R3 = (A + 1) * (B - 2) * 3
R4 = W / (A - 2) // 7
FINISH: JUMP FINISH
