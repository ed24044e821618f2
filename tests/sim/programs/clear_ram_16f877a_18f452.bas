' CLEAR alone sets every RAM byte of every bank to 0: variables, array elements and the work
' variables the program uses afterwards.
' device: 16F877A 18F452
' cycles: 50000
' expect: B1 = 0
' expect: W1 = 0
' expect: KEPT = 0
' expect: MARK = 5
DEVICE 16F877A
DIM B1 AS BYTE
DIM W1 AS WORD
DIM A[6] AS BYTE
DIM KEPT AS BYTE
DIM MARK AS BYTE
B1 = 77 : W1 = 1234 : A[5] = 9 : KEPT = 3
CLEAR
MARK = 5 + A[5]
END
