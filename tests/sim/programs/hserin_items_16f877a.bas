' HSERIN at 4 MHz and 9600 baud: a byte, signed decimal numbers into a WORD and a DWORD, a skipped
' byte, hexadecimal with a digit limit, binary, a WAIT text that starts again after a mismatch and a
' STR array with its length. A time-out with nothing arriving jumps to its label.
' device: 16F877A
' cycles: 900000
' serial-in: PORTC.7 9600 at 3000 gap 2 "Z-1234;X98765,1FA7F;101z;OXOKab"
' expect: BYTEIN = 90
' expect: WORDIN = -1234
' expect: DWORDIN = 98765
' expect: HEXIN = $1FA
' expect: HEXBYTE = $7F
' expect: BININ = 5
' expect: TEXT0 = 97
' expect: TEXT1 = 98
' expect: TEXT2 = 0
' expect: ENDING = 2
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM BYTEIN AS BYTE
DIM WORDIN AS WORD
DIM DWORDIN AS DWORD
DIM HEXIN AS WORD
DIM HEXBYTE AS BYTE
DIM BININ AS BYTE
DIM TEXT[3] AS BYTE
DIM TEXT0 AS BYTE
DIM TEXT1 AS BYTE
DIM TEXT2 AS BYTE
DIM ENDING AS BYTE
DIM NEVER AS BYTE
HSERIN [BYTEIN, DEC WORDIN, SKIP 1, DEC DWORDIN, HEX3 HEXIN, HEX HEXBYTE, BIN BININ, WAIT("OK"), STR TEXT\2]
TEXT0 = TEXT[0]
TEXT1 = TEXT[1]
TEXT2 = TEXT[2]
HSERIN 5, TimedOut, [NEVER]
ENDING = 1
END
TimedOut:
ENDING = 2
END
