' RSIN on PORTB.1, true mode, 9600 baud at 20 MHz: bytes, a signed hexadecimal number, decimal with a
' digit limit that leaves the rest for the next item, SKIP with a count in a variable, WAIT with a
' constant and a BIT, and a time-out label that must be taken when nothing more arrives.
' device: 18F452
' xtal: 20
' cycles: 600000
' serial-in: PORTB.1 9600 at 3000 gap 3 "AB-7F 12345!xy\x01\x01Q"
' expect: FIRST = 65
' expect: SECOND = 66
' expect: SIGNED = -127
' expect: TWO = 12
' expect: REST = 345
' expect: LAST = 81
' expect: ENDING = 2
DEVICE 18F452
XTAL 20
DECLARE RSIN_PIN PORTB.1
DECLARE RSIN_MODE TRUE
DECLARE SERIAL_BAUD 9600
DECLARE RSIN_TIMEOUT 20
DIM FIRST AS BYTE
DIM SECOND AS BYTE
DIM SIGNED AS WORD
DIM TWO AS BYTE
DIM REST AS WORD
DIM SKIPS AS BYTE
DIM PAD[100] AS BYTE
DIM FLAG AS BIT
DIM LAST AS BYTE
DIM ENDING AS BYTE
SKIPS = 2
FLAG = 1
RSIN FIRST, SECOND, HEX SIGNED, DEC2 TWO, DEC REST
RSIN {TimedOut}, SKIP SKIPS, WAIT(1), WAIT(FLAG), LAST
RSIN {TimedOut}, LAST
ENDING = 1
END
TimedOut:
ENDING = 2
END
