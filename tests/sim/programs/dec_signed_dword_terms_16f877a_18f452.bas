' DECLARE SIGNED_DWORD_TERMS makes a DWORD a signed value for DEC as for its division and DIG: DEC
' of a variable, of an expression, with a digit count, after a prefix (IDEC) and through STR$ prints
' -605 as "-605"; SDEC and DIG agree, and a positive value prints as before.
' device: 16F877A 18F452
' xtal: 4
' serial: PORTC.6 9600
' end: FIN
' cycles: 1500000
' expect-serial: "-605,-60,-605,-00605,#-605,-12345,12345,-1210|-6-605\r"
' expect: G = 0
' expect: TXT#0 = 45
' expect: TXT#1 = 54
' expect: TXT#4 = 0
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE SIGNED_DWORD_TERMS ON
DIM D AS DWORD, Q AS DWORD, P AS DWORD, G AS BYTE, TXT[12] AS BYTE
D = -605
Q = D / 10
G = D DIG 1
P = 12345
STR TXT = STR$(DEC D)
TRISC.6 = 0
HSEROUT [DEC D, ",", DEC Q, ",", SDEC D, ",", DEC5 D, ",", IDEC D, ",", DEC -P, ",", DEC P, ",", DEC D * 2, "|"]
HSEROUT [TXT[0], TXT[1], STR TXT\4, 13]
DELAYMS 40
FIN: GOTO FIN
