' Variables of every width, bits and arrays in each of the three RAM banks (pad arrays push each
' group into the next bank), every statement mixing a group with its neighbour's: comparisons,
' sums, differences, element reads and writes, bit copies. A bank selection left out or left stale
' reads or writes the byte of another bank.
' device: 16F628A
' end: FINISH
' cycles: 200000
' expect: R0 = 15
' expect: B0 = 22
' expect: W0 = 307
' expect: D0 = 3300307
' expect: A0#3 = 11
' expect: WA0#0 = 3300
' expect: R1 = 15
' expect: B1 = 24
' expect: W1 = 307
' expect: D1 = 3600307
' expect: A1#3 = 12
' expect: WA1#0 = 3600
' expect: R2 = 3
' expect: B2 = 23
' expect: W2 = 64943
' expect: D2 = 3365250
' expect: A2#3 = 22
' expect: WA2#0 = 307
DEVICE 16F628A
DIM B0 AS BYTE
DIM W0 AS WORD
DIM D0 AS DWORD
DIM F0 AS BIT
DIM A0[4] AS BYTE
DIM WA0[3] AS WORD
DIM R0 AS BYTE
DIM PAD0[60] AS BYTE
DIM B1 AS BYTE
DIM W1 AS WORD
DIM D1 AS DWORD
DIM F1 AS BIT
DIM A1[4] AS BYTE
DIM WA1[3] AS WORD
DIM R1 AS BYTE
DIM PAD1[64] AS BYTE
DIM B2 AS BYTE
DIM W2 AS WORD
DIM D2 AS DWORD
DIM F2 AS BIT
DIM A2[4] AS BYTE
DIM WA2[3] AS WORD
DIM R2 AS BYTE
B0 = 10
W0 = B0 * 300
D0 = W0 * 1000
F0 = 1
A0[2] = B0 + 1
WA0[1] = W0 + 7
B1 = 11
W1 = B1 * 300
D1 = W1 * 1000
F1 = 1
A1[2] = B1 + 1
WA1[1] = W1 + 7
B2 = 12
W2 = B2 * 300
D2 = W2 * 1000
F2 = 1
A2[2] = B2 + 1
WA2[1] = W2 + 7
R0 = 0
IF B1 > B0 THEN R0 = R0 + 1
IF W1 <> W0 THEN R0 = R0 + 2
IF D1 > D0 THEN R0 = R0 + 4
IF F1 = F0 THEN R0 = R0 + 8
B0 = A1[2] + B0
W0 = WA1[1] - W0
D0 = D1 + W0
IF F1 = 1 THEN F0 = 0
A0[B0 - B0 + 3] = B1
WA0[B0 - B0] = W1
R1 = 0
IF B2 > B1 THEN R1 = R1 + 1
IF W2 <> W1 THEN R1 = R1 + 2
IF D2 > D1 THEN R1 = R1 + 4
IF F2 = F1 THEN R1 = R1 + 8
B1 = A2[2] + B1
W1 = WA2[1] - W1
D1 = D2 + W1
IF F2 = 1 THEN F1 = 0
A1[B1 - B1 + 3] = B2
WA1[B1 - B1] = W2
R2 = 0
IF B0 > B2 THEN R2 = R2 + 1
IF W0 <> W2 THEN R2 = R2 + 2
IF D0 > D2 THEN R2 = R2 + 4
IF F0 = F2 THEN R2 = R2 + 8
B2 = A0[2] + B2
W2 = WA0[1] - W2
D2 = D0 + W2
IF F0 = 1 THEN F2 = 0
A2[B2 - B2 + 3] = B0
WA2[B2 - B2] = W0
FINISH: GOTO FINISH
