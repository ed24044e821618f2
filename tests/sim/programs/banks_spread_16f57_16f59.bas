' Bytes, words, bits and arrays in each of the four RAM banks that FSR bits 5 and 6 select (the
' names fill bank 0 and run on into banks 1 to 3), every statement mixing a group with its
' neighbour's: comparisons, sums, differences, element reads and writes, bit copies. A bank left
' selected or not selected reads or writes the byte of another bank. This 2048-word part runs in
' the core model, which starts with every FSR bit set, as a part may after power-on.
' device: 16F57 16F59
' end: FINISH
' cycles: 200000
' expect: R0 = 15
' expect: B0 = 22
' expect: W0 = 307
' expect: V0 = 3607
' expect: A0#3 = 11
' expect: R1 = 15
' expect: B1 = 24
' expect: W1 = 307
' expect: V1 = 3907
' expect: A1#3 = 12
' expect: R2 = 15
' expect: B2 = 26
' expect: W2 = 307
' expect: V2 = 4207
' expect: A2#3 = 13
' expect: R3 = 3
' expect: B3 = 24
' expect: W3 = 65243
' expect: V3 = 14
' expect: A3#3 = 22
DEVICE 16F57
DIM B0 AS BYTE
DIM W0 AS WORD
DIM F0 AS BIT
DIM A0[4] AS BYTE
DIM R0 AS BYTE
DIM V0 AS WORD
DIM PAD0[1] AS BYTE
DIM B1 AS BYTE
DIM W1 AS WORD
DIM F1 AS BIT
DIM A1[4] AS BYTE
DIM R1 AS BYTE
DIM V1 AS WORD
DIM PAD1[1] AS BYTE
DIM B2 AS BYTE
DIM W2 AS WORD
DIM F2 AS BIT
DIM A2[4] AS BYTE
DIM R2 AS BYTE
DIM V2 AS WORD
DIM PAD2[1] AS BYTE
DIM B3 AS BYTE
DIM W3 AS WORD
DIM F3 AS BIT
DIM A3[4] AS BYTE
DIM R3 AS BYTE
DIM V3 AS WORD
B0 = 10
W0 = B0 * 300
F0 = 1
A0[2] = B0 + 1
V0 = W0 + 7
B1 = 11
W1 = B1 * 300
F1 = 1
A1[2] = B1 + 1
V1 = W1 + 7
B2 = 12
W2 = B2 * 300
F2 = 1
A2[2] = B2 + 1
V2 = W2 + 7
B3 = 13
W3 = B3 * 300
F3 = 1
A3[2] = B3 + 1
V3 = W3 + 7
R0 = 0
IF B1 > B0 THEN R0 = R0 + 1
IF W1 <> W0 THEN R0 = R0 + 2
IF V1 > W0 THEN R0 = R0 + 4
IF F1 = F0 THEN R0 = R0 + 8
B0 = A1[2] + B0
W0 = V1 - W0
V0 = W1 + W0
IF F1 = 1 THEN F0 = 0
A0[B0 - B0 + 3] = B1
R1 = 0
IF B2 > B1 THEN R1 = R1 + 1
IF W2 <> W1 THEN R1 = R1 + 2
IF V2 > W1 THEN R1 = R1 + 4
IF F2 = F1 THEN R1 = R1 + 8
B1 = A2[2] + B1
W1 = V2 - W1
V1 = W2 + W1
IF F2 = 1 THEN F1 = 0
A1[B1 - B1 + 3] = B2
R2 = 0
IF B3 > B2 THEN R2 = R2 + 1
IF W3 <> W2 THEN R2 = R2 + 2
IF V3 > W2 THEN R2 = R2 + 4
IF F3 = F2 THEN R2 = R2 + 8
B2 = A3[2] + B2
W2 = V3 - W2
V2 = W3 + W2
IF F3 = 1 THEN F2 = 0
A2[B2 - B2 + 3] = B3
R3 = 0
IF B0 > B3 THEN R3 = R3 + 1
IF W0 <> W3 THEN R3 = R3 + 2
IF V0 > W3 THEN R3 = R3 + 4
IF F0 = F3 THEN R3 = R3 + 8
B3 = A0[2] + B3
W3 = V0 - W3
V3 = W0 + W3
IF F0 = 1 THEN F3 = 0
A3[B3 - B3 + 3] = B0
FINISH: GOTO FINISH
