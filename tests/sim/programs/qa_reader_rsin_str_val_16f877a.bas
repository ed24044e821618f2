' A 16F877A reads commands on RB1 (software serial, 9600 inverted), works out a reply with
' STR$, VAL and HEX, and answers on RB0.
' device: 16F877A
' cycles: 1500000
' serial-in: PORTB.1 9600 inverted at 3000 "SET 1234;"
' serial: PORTB.0 9600 inverted
' expect-serial: "GOT 1234 $04D2 2468 RAW=1235\r"
' expect: VALUE = 1234
DEVICE 16F877A
DIM VALUE AS WORD
DIM TEXT[8] AS BYTE
DIM DOUBLED AS WORD
DIM BACK AS WORD
RSIN WAIT("SET "), DEC VALUE
DOUBLED = VALUE * 2
STRN TEXT = STR$(DEC VALUE)
BACK = VAL(TEXT, DEC) + 1
RSOUT "GOT ", DEC VALUE, " ", IHEX4 VALUE, " ", DEC DOUBLED, " RAW=", DEC BACK, 13
END
