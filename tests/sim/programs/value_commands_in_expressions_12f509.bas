' DIG and GETBIT on the 12-bit core as operands anywhere in an expression: last, first, beside each
' other, and in a three-operand sum whose first step waits in a temporary while the command's
' routine runs. The last argument is an expression that runs to the end of the enclosing one
' (DIG N, 1 + 1 is digit 2 of N).
' device: 12F509
' end: FINISH
' cycles: 200000
' expect: GDA = 3
' expect: GDB = 14
' expect: GDC = 16
' expect: GDD = 5
' expect: GA = 2
' expect: GB = 1
' expect: GC = 3
' expect: GD = 13
' expect: IFS = 3
DEVICE 12F509
DIM A AS BYTE, B AS BYTE, G AS BYTE, N AS WORD
DIM GDA AS BYTE, GDB AS BYTE, GDC AS BYTE, GDD AS BYTE
DIM GA AS BYTE, GB AS BYTE, GC AS BYTE, GD AS BYTE
DIM IFS AS BYTE
A = 3 : B = 4 : G = 6 : N = 4321
GDA = DIG N, 1 + 1
GDB = 10 + DIG N, 2 * 2 - 1
GDC = A * B + DIG N, 3
GDD = (DIG N, 0) + (DIG N, 3)
GA = 1 + GETBIT A, 1
GB = GETBIT G, 0 + 2
GC = 3 * GETBIT G, 1
GD = A * B + GETBIT G, 2
IFS = 0
IF 1 + DIG N, 0 = 2 THEN IFS = IFS + 1
IF (GETBIT G, 1) + 1 = 2 THEN IFS = IFS + 2
FINISH: GOTO FINISH
