' DECLARE HSERIAL_PARITY EVEN alone, with no parity label anywhere: HSEROUT sends seven data bits
' and sets bit 7 where the count of ones would be odd; HSERIN and HRSIN store the seven data bits of
' what arrives (the parity bit cleared). The declaration alone brings the parity counter's bytes.
' gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it.
' device: 16F877A 18F452
' xtal: 4
' cycles: 400000
' serial: PORTC.6 9600
' serial-in: PORTC.7 9600 at 20000 gap 2 "\x41\xC3\xE1"
' expect-serial: "A\xC3\xE1"
' expect: GOOD1 = 65
' expect: GOOD2 = 67
' expect: GOOD3 = 97
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DECLARE HSERIAL_PARITY EVEN
DIM GOOD1 AS BYTE, GOOD2 AS BYTE, GOOD3 AS BYTE
TRISC.6 = 0
HSEROUT ["A", "C"]
HRSOUT "a"
HSERIN [GOOD1, GOOD2]
GOOD3 = HRSIN
END
