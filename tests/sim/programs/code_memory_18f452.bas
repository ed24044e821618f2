' CERASE, CWRITE and CREAD on the 18F452, one byte per write after the block is erased: 1 (one byte),
' 300 (two bytes), 70000 (four bytes) and a string of two characters, written from a WORD address; read
' back as a WORD, BYTEs and a DWORD from constant and expression addresses. GIE, set before the writes,
' is set again after them. CERASE then erases the 64-byte block again, and only it: gpsim reads an erased
' block as 0 (the chip as 255), and a byte of the next block keeps its value.
' device: 18F452
' end: FINISH
' cycles: 400000
' expect: B0 = 1
' expect: W1 = 300
' expect: B2 = 1
' expect: DV = 70000
' expect: C0 = 72
' expect: C1 = 105
' expect: GIEON = 1
' expect: ER = 0
' expect: KEPT = 99
DEVICE 18F452
DIM AD AS WORD
DIM B0 AS BYTE
DIM W1 AS WORD
DIM B2 AS BYTE
DIM DV AS DWORD
DIM C0 AS BYTE
DIM C1 AS BYTE
DIM GIEON AS BYTE
DIM ER AS BYTE
DIM KEPT AS BYTE
INTCON.7 = 1
AD = $2000
CERASE AD
CWRITE AD, [1, 300, 70000, "Hi"]
B0 = CREAD $2000
W1 = CREAD AD + 1
B2 = CREAD $2002
DV = CREAD $2003
C0 = CREAD $2007
C1 = CREAD AD + 8
GIEON = INTCON.7
CWRITE $2040, [99]
CERASE $2000
ER = CREAD AD + 3
KEPT = CREAD $2040
FINISH: GOTO FINISH
