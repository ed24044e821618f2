' FLOAT arithmetic on a 14-bit part: a product of a negative literal and an integer-loaded FLOAT, a
' quotient of an integer by a float literal, a FLOAT compare in IF, a FLOAT product into a WORD and a
' DWORD times a FLOAT back into the DWORD, printed by HRSOUT.
' device: 16F877A
' xtal: 20
' cycles: 3000000
' serial: PORTC.6 19200
' expect-serial: "P=-12.50 Q=0.25 C=1 W=40 D=100000\r\n"
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM F1 AS FLOAT, F2 AS FLOAT, P AS FLOAT, Q AS FLOAT
DIM C AS BYTE
DIM W AS WORD
DIM D AS DWORD
TRISC = %10111111
F1 = -2.5
F2 = 5
P = F1 * F2
Q = 1 / 4.0
C = 0
IF P < Q THEN C = 1
W = Q * 160
D = 20000
D = D * F2
HRSOUT "P=", DEC2 P, " Q=", DEC2 Q, " C=", DEC C, " W=", DEC W, " D=", DEC D, 13, 10
END
