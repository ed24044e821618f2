' SEROUT with a flow-control pin and a time-out: in inverted mode the flow pin, which reads low, never
' allows sending, so the first character times out and the statement jumps to its label; in true
' mode the same pin allows it at once. 2400 baud (mode 396) at 4 MHz.
' device: 16F877A
' xtal: 4
' cycles: 400000
' end: FINISH
' serial: PORTB.0 2400
' expect: LOST = 1
' expect: SENT = 1
' expect-serial: "OK 7\r"
DEVICE 16F877A
XTAL 4
DIM LOST AS BYTE
DIM SENT AS BYTE
DIM B AS BYTE
B = 7
PORTB.0 = 1
TRISB.0 = 0
SEROUT PORTB.0\PORTB.1, 396 + 16384, 20, GONE, ["never"]
GOTO FINISH
GONE:
LOST = 1
SEROUT PORTB.0\PORTB.1, 396, 20, GONE2, ["OK ", DEC B, 13]
SENT = 1
GOTO FINISH
GONE2:
SENT = 2
FINISH:
GOTO FINISH
