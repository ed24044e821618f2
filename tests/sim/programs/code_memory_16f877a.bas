' CWRITE and CREAD on the 16F877A, one program word per write: 1 (one word), 300 (one word), 70000 (two
' words, 4464 and 1) and a string of two characters (a word each), written from a WORD address; read back
' as a WORD, a BYTE, a DWORD (two consecutive words) and the string's words, from constant and expression
' addresses. GIE, set before the writes, is set again after them. A lone word written into the middle
' of a block, whose other words the write rewrites as they were, keeps them.
' device: 16F877A
' end: FINISH
' cycles: 200000
' expect: W0 = 1
' expect: B1 = 44
' expect: W1 = 300
' expect: DV = $00011170
' expect: C0 = 72
' expect: C1 = 105
' expect: GIEON = 1
' expect: M4 = 72
' expect: M5 = 7
' expect: M6 = 1
DEVICE 16F877A
DIM AD AS WORD
DIM W0 AS WORD
DIM W1 AS WORD
DIM B1 AS BYTE
DIM DV AS DWORD
DIM C0 AS BYTE
DIM C1 AS BYTE
DIM GIEON AS BYTE
DIM M4 AS BYTE
DIM M5 AS BYTE
DIM M6 AS BYTE
INTCON.7 = 1
AD = $1800
CWRITE AD, [1, 300, 70000, "Hi"]
W0 = CREAD $1800
B1 = CREAD $1801
W1 = CREAD AD + 1
DV = CREAD $1802
C0 = CREAD $1804
C1 = CREAD AD + 5
GIEON = INTCON.7
CWRITE $1805, [7]
M4 = CREAD $1804
M5 = CREAD $1805
M6 = CREAD $1803
FINISH: GOTO FINISH
