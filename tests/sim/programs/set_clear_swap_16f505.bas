' SET, CLEAR and SWAP on a 12-bit core: BYTE, WORD, BIT and array element operands.
' device: 16F505
' cycles: 50000
' expect: B1 = 255
' expect: W1 = 65535
' expect: RA = 255
' expect: C1 = 0
' expect: C2 = 0
' expect: X1 = 44
' expect: Y1 = 10
' expect: W2 = 5678
' expect: W3 = 1234
' expect: B3 = 1
' expect: BT = 1
' expect: B4 = 200
' expect: B5 = 3
DEVICE 16F505
DIM B1 AS BYTE
DIM W1 AS WORD
DIM T1 AS BIT
DIM T2 AS BIT
DIM T3 AS BIT
DIM A[4] AS BYTE
DIM I AS BYTE
DIM RA AS BYTE
DIM X1 AS BYTE
DIM Y1 AS WORD
DIM W2 AS WORD
DIM W3 AS WORD
DIM B3 AS BYTE
DIM B4 AS BYTE
DIM B5 AS BYTE
DIM C1 AS BYTE
DIM C2 AS WORD
DIM BT AS BYTE
SET B1
SET W1
SET T1
I = 2
SET A[I]
RA = A[2]
C1 = 7 : C2 = 700
CLEAR C1
CLEAR C2
X1 = 10 : Y1 = 300
SWAP X1, Y1
W2 = 1234 : W3 = 5678
SWAP W2, W3
T2 = 1 : B3 = 6
SWAP T2, B3
T3 = 0 : T1 = 1
SWAP T1, T3
B4 = 3 : B5 = 200
SWAP B4, B5
IF T3 = 1 THEN BT = 1
END
