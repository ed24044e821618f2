' DIG of DWORD values with signed DWORD terms declared: a negative value gives the digits of its
' magnitude, and the magnitude 2147483648 of the most negative value stays positive in the division.
' device: 16F877A 18F452
' end: FINISH
' cycles: 200000
' expect: TOP = 2
' expect: UNITS = 8
' expect: SECOND = 4
' expect: NEGTOP = 2
' expect: NEGUNITS = 7
' expect: PLAIN = 6
DEVICE 16F877A
DECLARE SIGNED_DWORD_TERMS ON
DIM D AS DWORD
DIM TOP AS BYTE
DIM UNITS AS BYTE
DIM SECOND AS BYTE
DIM NEGTOP AS BYTE
DIM NEGUNITS AS BYTE
DIM PLAIN AS BYTE
D = $80000000
TOP = DIG D, 9
UNITS = DIG D, 0
SECOND = DIG D, 1
D = -2147483647
NEGTOP = DIG D, 9
NEGUNITS = DIG D, 0
D = 123456
PLAIN = DIG D, 0
FINISH:
GOTO FINISH
