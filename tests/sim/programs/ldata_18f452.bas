' LDATA and LREAD on the 16-bit core: a table placed under a label of its own with bytes, a WORD, a
' DWORD and a string; LREAD into BYTE, WORD, DWORD and a bit at the label plus an offset, and in a
' loop over a string that holds a backslash.
' CDATA bytes are read the same way.
' device: 18F452
' end: FINISH
' cycles: 20000
' expect: B10 = 10
' expect: W300 = 300
' expect: CA = 65
' expect: W7 = 7
' expect: D70000 = 70000
' expect: FLAGS = 8
' expect: SUM = 333
' expect: CW = 1000
DEVICE 18F452
DIM B10 AS BYTE
DIM W300 AS WORD
DIM CA AS BYTE
DIM W7 AS WORD
DIM D70000 AS DWORD
DIM FLAGS AS BYTE
DIM I AS BYTE
DIM CH AS BYTE
DIM SUM AS WORD
DIM CW AS WORD
GOTO MAIN
TABLE: LDATA 10, 300, "AB", WORD 7, DWORD 70000, 1
TEXT: LDATA "x\y"
CTAB: CDATA WORD 1000
MAIN:
B10 = LREAD TABLE
W300 = LREAD TABLE + 1
CA = LREAD TABLE + 3
W7 = LREAD TABLE + 5
D70000 = LREAD TABLE + 7
FLAGS = 0
FLAGS.3 = LREAD TABLE + 11
SUM = 0
FOR I = 0 TO 2
CH = LREAD TEXT + I
SUM = SUM + CH
NEXT
CW = LREAD CTAB
FINISH: GOTO FINISH
