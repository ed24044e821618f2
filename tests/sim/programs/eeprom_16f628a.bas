' EWRITE and EREAD on the 16F628A: the items 1, 300 and 70000 go to seven consecutive bytes from a
' variable address, lowest byte first, each read back alone at a constant address; a WORD and a DWORD
' read from an expression address (the DWORD is 70000 again); a WORD variable, a string and a BIT written; the EDATA bytes read;
' GIE, set before the writes, is set again after them.
' device: 16F628A
' end: FINISH
' cycles: 100000
' expect: E0 = 1
' expect: E1 = 44
' expect: E2 = 1
' expect: E3 = 112
' expect: E4 = 17
' expect: E5 = 1
' expect: E6 = 0
' expect: WVAL = 300
' expect: DVAL = 70000
' expect: S0 = $34
' expect: S1 = $12
' expect: S2 = 72
' expect: S3 = 105
' expect: S4 = 1
' expect: X0 = 5
' expect: X2 = 90
' expect: GIEON = 1
DEVICE 16F628A
EDATA 5, 6, "Z"
DIM A AS BYTE
DIM E0 AS BYTE
DIM E1 AS BYTE
DIM E2 AS BYTE
DIM E3 AS BYTE
DIM E4 AS BYTE
DIM E5 AS BYTE
DIM E6 AS BYTE
DIM WVAL AS WORD
DIM DVAL AS DWORD
DIM WV AS WORD
DIM BT AS BIT
DIM S0 AS BYTE
DIM S1 AS BYTE
DIM S2 AS BYTE
DIM S3 AS BYTE
DIM S4 AS BYTE
DIM X0 AS BYTE
DIM X2 AS BYTE
DIM GIEON AS BYTE
INTCON.7 = 1
A = 3
EWRITE A, [1, 300, 70000]
E0 = EREAD 3
E1 = EREAD 4
E2 = EREAD 5
E3 = EREAD 6
E4 = EREAD 7
E5 = EREAD 8
E6 = EREAD 9
WVAL = EREAD 4
DVAL = EREAD A + 3
WV = $1234
BT = 1
EWRITE 20, [WV, "Hi", BT]
S0 = EREAD 20
S1 = EREAD 21
S2 = EREAD 22
S3 = EREAD 23
S4 = EREAD 24
X0 = EREAD 0
X2 = EREAD 2
GIEON = INTCON.7
FINISH: GOTO FINISH
