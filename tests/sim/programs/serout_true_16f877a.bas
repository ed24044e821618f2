' SEROUT on a port pin in true mode (idle high) at 9600 baud on a 4 MHz crystal: quoted text,
' numbers, a byte array up to its zero element, a repeated character and a plain value.
' device: 16F877A
' xtal: 4
' cycles: 400000
' serial: PORTB.0 9600
' expect-serial: "Hi 200 04D2 Hey***\r"
DEVICE 16F877A
XTAL 4
DIM B AS BYTE
DIM W AS WORD
DIM BUF[8] AS BYTE
B = 200
W = 1234
STR BUF = "Hey", 0
SEROUT PORTB.0, 84, ["Hi ", DEC B, " ", HEX4 W, " ", STR BUF, REP "*"\3, 13]
END
