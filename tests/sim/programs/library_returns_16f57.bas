' Library routines that end a call on a 16F57, whose assembler knows no Return (the baseline core
' returns with Retlw): the WORD and BYTE MAX and MIN routines, and the conversion of a pin number
' held in a variable (BUTTON on pin 0 of PORTB, read low as a pressed key on its first call).
' device: 16F57
' cycles: 20000
' expect: BIG = 700
' expect: SMALL = 300
' expect: CAP = 200
' expect: FLOOR = 9
' expect: HITS = 1
DEVICE 16F57
DIM A AS WORD
DIM BIG AS WORD
DIM SMALL AS WORD
DIM CAP AS BYTE
DIM FLOOR AS BYTE
DIM B AS BYTE
DIM KEY AS BYTE
DIM WS AS BYTE
DIM HITS AS BYTE
A = 300
BIG = A MAX 700
SMALL = A MIN 700
B = 250
CAP = B MIN 200
FLOOR = B MAX 9 MIN 9
TRISB = %11111110
PORTB.0 = 0
KEY = 0
WS = 0
HITS = 0
BUTTON KEY, 0, 0, 3, WS, 1, PRESSED
GOTO DONE
PRESSED:
HITS = 1
DONE:
END
