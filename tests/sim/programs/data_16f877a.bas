' DATA, READ and RESTORE on the 14-bit core: items of every size (signs extended), a constant
' expression, a floating-point constant, a label's address, strings holding a backslash, an
' apostrophe and a colon; a table that runs across a code page boundary; READ into BYTE, WORD, DWORD, BIT and an
' array element, READ as a value with and without an index; RESTORE with and without an index.
' device: 16F877A
' end: FINISH
' cycles: 20000
' expect: B1 = 1
' expect: B2 = 2
' expect: W300 = 300
' expect: W5 = 5
' expect: WM5 = 65531
' expect: DM5 = 4294967291
' expect: D70000 = 70000
' expect: B255 = 255
' expect: S1 = 92
' expect: S2 = 39
' expect: S3 = 58
' expect: S4 = 65
' expect: E6 = 6
' expect: F0 = 127
' expect: LBLOK = 1
' expect: FLAGS = 4
' expect: EL = 7
' expect: AGAIN = 1
' expect: AT2 = 300
' expect: V0 = 2
' expect: VN = 44
DEVICE 16F877A
DIM B1 AS BYTE
DIM B2 AS BYTE
DIM W300 AS WORD
DIM W5 AS WORD
DIM WM5 AS WORD
DIM DM5 AS DWORD
DIM D70000 AS DWORD
DIM B255 AS BYTE
DIM S1 AS BYTE
DIM S2 AS BYTE
DIM S3 AS BYTE
DIM S4 AS BYTE
DIM E6 AS BYTE
DIM F0 AS BYTE
DIM FJ AS BYTE
DIM LW AS WORD
DIM LBL AS WORD
DIM LBLOK AS BYTE
DIM FLAGS AS BYTE
DIM ARR[3] AS BYTE
DIM EL AS BYTE
DIM AGAIN AS BYTE
DIM AT2 AS WORD
DIM V0 AS BYTE
DIM VN AS BYTE
GOTO MAIN
ORG $7E0
MAIN:
DATA 1, 2, 300, WORD 5, WORD -5, DWORD -5, 70000, BYTE 255
DATA "\'", ":A"
DATA 2 * 3, 1.5, TARGET, 1, 7
B1 = 0
READ B1 : READ B2 : READ W300 : READ W5 : READ WM5 : READ DM5 : READ D70000 : READ B255
READ S1 : READ S2 : READ S3 : READ S4 : READ E6
READ F0 : READ FJ : READ FJ : READ FJ
READ LW : LBL = TARGET
LBLOK = 0
IF LW = LBL THEN LBLOK = 1
FLAGS = 0
READ FLAGS.2
READ ARR[1] : EL = ARR[1]
RESTORE : READ AGAIN
RESTORE 2 : READ AT2
V0 = READ 1
VN = READ
FINISH: GOTO FINISH
TARGET: GOTO TARGET
