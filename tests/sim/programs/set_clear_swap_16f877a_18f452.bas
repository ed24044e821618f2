' SET, CLEAR and SWAP on every kind of variable: SET gives a BYTE 255, a WORD 65535, a DWORD
' $7FFFFFFF, a BIT 1, array elements their largest value and a FLOAT 2147483647 (to the float's precision); CLEAR gives 0.
' SWAP exchanges values, the narrower side getting the low bytes of the wider one and the wider side
' the narrower value with its upper bytes cleared; a BIT takes bit 0 of a byte.
' device: 16F877A 18F452
' cycles: 50000
' expect: B1 = 255
' expect: W1 = 65535
' expect: D1 = $7FFFFFFF
' expect: RA = 255
' expect: RW = 65535
' expect-float: F3 = 2147483647 ~ 256
' expect: C1 = 0
' expect: C2 = 0
' expect: C3 = 0
' expect: X1 = 44
' expect: Y1 = 10
' expect: W2 = 5678
' expect: W3 = 1234
' expect: D2 = $ABCD
' expect: W4 = $5678
' expect: B3 = 1
' expect: BT = 1
' expect-float: F1 = -2
' expect-float: F2 = 1.5
' expect: B4 = 200
' expect: B5 = 3
DEVICE 16F877A
DIM B1 AS BYTE
DIM W1 AS WORD
DIM D1 AS DWORD
DIM T1 AS BIT
DIM T2 AS BIT
DIM T3 AS BIT
DIM F1 AS FLOAT
DIM F2 AS FLOAT
DIM F3 AS FLOAT
DIM A[4] AS BYTE
DIM AW[3] AS WORD
DIM I AS BYTE
DIM RA AS BYTE
DIM RW AS WORD
DIM X1 AS BYTE
DIM Y1 AS WORD
DIM W2 AS WORD
DIM W3 AS WORD
DIM D2 AS DWORD
DIM W4 AS WORD
DIM B3 AS BYTE
DIM B4 AS BYTE
DIM B5 AS BYTE
DIM C1 AS BYTE
DIM C2 AS WORD
DIM C3 AS DWORD
DIM BT AS BYTE
SET B1
SET W1
SET D1
SET T1
I = 2
SET A[I]
RA = A[2]
SET AW[1]
RW = AW[1]
F3 = 1.5
SET F3
C1 = 7 : C2 = 700 : C3 = 70000
CLEAR C1
CLEAR C2
CLEAR C3
X1 = 10 : Y1 = 300
SWAP X1, Y1
W2 = 1234 : W3 = 5678
SWAP W2, W3
D2 = $12345678 : W4 = $ABCD
SWAP D2, W4
T2 = 1 : B3 = 6
SWAP T2, B3
T3 = 0 : T1 = 1
SWAP T1, T3
F1 = 1.5 : F2 = -2.0
SWAP F1, F2
B4 = 3 : B5 = 200
SWAP B4, B5
IF T3 = 1 THEN BT = 1
END
