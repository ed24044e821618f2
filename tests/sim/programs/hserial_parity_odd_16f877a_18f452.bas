' DECLARE HSERIAL_PARITY ODD: HSEROUT sends seven data bits and sets bit 7 where the count of ones
' would be even; HSERIN stores the seven data bits of a byte whose count of ones is odd and jumps to
' its parity label, before storing, at one whose count is even.
' gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it.
' device: 16F877A 18F452
' xtal: 4
' cycles: 400000
' serial: PORTC.6 9600
' serial-in: PORTC.7 9600 at 20000 gap 2 "\xC1\x43\xE1"
' expect-serial: "\xC1\x43\x61"
' expect: GOOD1 = 65
' expect: GOOD2 = 67
' expect: BAD = 0
' expect: PARITYSEEN = 1
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DECLARE HSERIAL_PARITY ODD
DIM GOOD1 AS BYTE, GOOD2 AS BYTE, BAD AS BYTE, PARITYSEEN AS BYTE
TRISC.6 = 0
HSEROUT ["A", "C", "a"]
HSERIN BadParity, [GOOD1, GOOD2, BAD]
END
BadParity:
PARITYSEEN = 1
END
