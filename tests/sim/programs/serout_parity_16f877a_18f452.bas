' SEROUT with SERIAL_PARITY ODD: a mode without its parity bit sends all eight data bits, bit 7
' included; a mode with it sends seven data bits and an odd parity bit in bit 7. 9600 baud at 4 MHz,
' true mode.
' device: 16F877A 18F452
' xtal: 4
' cycles: 400000
' serial: PORTB.1 9600
' expect-serial: "\xc1\x80\xff\xc1\x43\x80"
DEVICE 16F877A
XTAL 4
DECLARE SERIAL_PARITY ODD
DIM B AS BYTE
B = $C1
SEROUT PORTB.1, 84, [B, $80, $FF]
SEROUT PORTB.1, 84 + 8192, ["A", "C", 0]
END
