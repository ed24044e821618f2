' Shifts on the 12-bit core take the whole value and let zeros in: a WORD shifted right into a BYTE
' is shifted whole, then cut; a BIT destination takes bit 0 of the shifted value (x << 0 is bit 0 of
' x, a right shift by 8 or more of a BYTE gives 0); a constant above 65535 shifted right by a
' variable count keeps its upper bits, and REV of it reaches them with a count above 16.
' device: 12F509
' end: FINISH
' cycles: 200000
' expect: B1 = $12
' expect: B2 = $23
' expect: B3 = $1A
' expect: W1 = $1234
' expect: W2 = $8000
' expect: W3 = 2
' expect: FL = $E5
DEVICE 12F509
DIM XB AS BYTE
DIM XW AS WORD
DIM N AS BYTE
DIM FL AS BYTE
SYMBOL T0 = FL.0
SYMBOL T1 = FL.1
SYMBOL T2 = FL.2
SYMBOL T3 = FL.3
SYMBOL T4 = FL.4
SYMBOL T5 = FL.5
DIM B1 AS BYTE
DIM B2 AS BYTE
DIM B3 AS BYTE
DIM W1 AS WORD AT $30
DIM W2 AS WORD AT $32
DIM W3 AS WORD AT $34
FL = $DA
XB = 5
T0 = XB << 0
T1 = XB << 1
N = 0
T2 = XB << N
N = 4
XW = $1234
B1 = XW >> 8
B2 = XW >> N
B3 = XW >> 1
N = 16
W1 = 305419896 >> N
N = 1
W2 = 65536 >> N
N = 33
W3 = 2147483649 REV N
XB = 255
T3 = XB >> 9
XW = $FFFF
T4 = XW >> 17
XW = $0200
T5 = XW >> 9
FINISH:
GOTO FINISH
