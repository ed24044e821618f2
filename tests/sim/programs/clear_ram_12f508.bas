' CLEAR alone on a 12-bit part whose bank 0 starts below 16 (7 on the 12F508): the program's
' variables there are cleared as well as those from 16 up, while the TRIS shadow below them keeps
' the directions the TRIS register holds.
' device: 12F508
' cycles: 20000
' expect: B1 = 0
' expect: W1 = 0
' expect: HIGHV = 0
' expect: MARK = 5
' expect: TRISB = 254
DEVICE 12F508
DIM B1 AS BYTE
DIM W1 AS WORD
DIM A[6] AS BYTE
DIM HIGHV AS BYTE
DIM MARK AS BYTE
OUTPUT GPIO.0
B1 = 77 : W1 = 1234 : A[5] = 9 : HIGHV = 3
CLEAR
MARK = 5 + A[5] + HIGHV + B1
END
