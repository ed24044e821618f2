' Commands that yield a value as operands anywhere in an expression: EREAD, CREAD, LREAD, READ, DIG
' and GETBIT first, last, in parentheses and beside each other, and in a three-operand sum whose
' first step waits in a temporary while the command runs. An argument that is an expression runs to
' the end of the enclosing one (EREAD 3 + 1 reads address 4, DIG N, 1 + 1 is digit 2); a command
' whose arguments end before an operator (READ alone, LREAD in parentheses) begins a longer
' expression. The same forms stand in conditions and in a command's operand.
' device: 16F877A
' end: FINISH
' cycles: 200000
' expect: EA = 9
' expect: EB = 6
' expect: EC = 16
' expect: ED = 18
' expect: EE = 11
' expect: EF = 93
' expect: CA = 600
' expect: CB = 305
' expect: LA = 66
' expect: LB = 20
' expect: RA = 15
' expect: RB = 31
' expect: RC = 30
' expect: GDA = 3
' expect: GDB = 14
' expect: GDC = 16
' expect: GA = 2
' expect: GB = 1
' expect: GC = 3
' expect: IFS = 7
' expect: EK = 77
DEVICE 16F877A
EDATA 5, 6, 7, 8, 9
DIM A AS BYTE, B AS BYTE, G AS BYTE, N AS WORD, AD AS WORD
DIM EA AS BYTE, EB AS BYTE, EC AS BYTE, ED AS BYTE, EE AS BYTE, EF AS BYTE
DIM CA AS WORD, CB AS WORD
DIM LA AS BYTE, LB AS WORD
DIM RA AS BYTE, RB AS BYTE, RC AS BYTE
DIM GDA AS BYTE, GDB AS BYTE, GDC AS WORD
DIM GA AS BYTE, GB AS BYTE, GC AS BYTE
DIM IFS AS BYTE, EK AS BYTE
GOTO MAIN
TABLE: LDATA 10, "AB", 0
MAIN:
DATA 10, 20, 30
A = 3 : B = 4 : G = 6 : N = 4321
EA = EREAD 3 + 1
EB = 1 + EREAD 0
EC = 2 * EREAD A
ED = A * B + EREAD 1
EE = (EREAD 0) + (EREAD 1)
EF = 100 - EREAD 2
LA = 1 + LREAD TABLE + 1
LB = (LREAD TABLE) * 2
RA = READ + 5
RB = 1 + READ 2
RC = READ 1 * 2
GDA = DIG N, 1 + 1
GDB = 10 + DIG N, 2 * 2 - 1
GDC = A * B + DIG N, 3
GA = 1 + GETBIT A, 1
GB = GETBIT G, 0 + 2
GC = 3 * GETBIT G, 1
IFS = 0
IF 1 + EREAD 0 = 6 THEN IFS = IFS + 1
IF EREAD 3 + 1 = 9 THEN IFS = IFS + 2
RESTORE
IF READ + 1 = 11 THEN IFS = IFS + 4
' A command's operand that begins with a value command: READ gives 10, the address is 20.
RESTORE
EWRITE READ + 10, [77]
EK = EREAD 20
AD = $1800
CWRITE AD, [300]
CA = 2 * CREAD AD
CB = 5 + CREAD AD
FINISH: GOTO FINISH
