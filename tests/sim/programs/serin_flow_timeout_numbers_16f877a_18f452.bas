' SERIN with a flow pin and a time-out: the number items read through the receiver that can time out,
' so each of their characters is checked for the time-out and a number that arrives in time is kept.
' DEC, HEX and BIN into a WORD, a BYTE and a DWORD, then a plain byte; the second SERIN hears nothing
' and must take its own label after its 30 ms, not the first one's.
' device: 16F877A 18F452
' cycles: 600000
' serial-in: PORTB.1 9600 at 5000 gap 2 "12,7F,101;4000000000,Z"
' expect: WN = 12
' expect: HX = $7F
' expect: BV = 5
' expect: DD = 4000000000
' expect: B1 = 90
' expect: WAY = 2
DEVICE 16F877A
XTAL 4
DIM WN AS WORD, HX AS BYTE, BV AS BYTE, DD AS DWORD, B1 AS BYTE, W2 AS WORD, WAY AS BYTE
WAY = 0
SERIN PORTB.1\PORTB.3, 84, 500, FIRSTLATE, [DEC WN, HEX HX, BIN BV, DEC DD, B1]
SERIN PORTB.1\PORTB.3, 84, 30, SECONDLATE, [DEC W2]
END
FIRSTLATE:
WAY = 1
END
SECONDLATE:
WAY = 2
END
