' A NUL byte on the serial line before a number (a break, or a padding byte) is a character like any
' other before the first digit and is skipped, by every number reader: decimal, hexadecimal and
' binary into a WORD and into a DWORD. The readers hold the zero test of VAL, which the program uses,
' so they are the ones VAL shares; VAL still ends its text at the 0 byte, before the digits that
' follow it in the array, and a minus sign before that 0 leaves 0.
' device: 16F877A 18F452
' xtal: 20
' cycles: 1500000
' serial-in: PORTC.7 9600 at 5000 gap 4 "\x0042 \x00-7;\x00\x001F;\x00101;\x0070000;\x00-1ABCD;\x00\x0011;"
' expect: W1 = 42
' expect: W2 = -7
' expect: H1 = $1F
' expect: B1 = 5
' expect: DDEC = 70000
' expect: DHEX = -109517
' expect: DBIN = 3
' expect: V1 = 0
' expect: V2 = 0
' expect: V3 = 0
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 9600
DIM W1 AS WORD, W2 AS WORD, H1 AS WORD, B1 AS WORD
DIM DDEC AS DWORD, DHEX AS DWORD, DBIN AS DWORD
DIM V1 AS DWORD, V2 AS DWORD, V3 AS DWORD
DIM BUF[8] AS BYTE
STR BUF = "ab", 0, "77", 0
V1 = VAL(BUF, DEC)
STR BUF = "-", 0, "1F", 0
V2 = VAL(BUF, HEX)
STR BUF = "x", 0, "11", 0
V3 = VAL(BUF, BIN)
HSERIN [DEC W1, DEC W2, HEX H1, BIN B1, DEC DDEC, HEX DHEX, BIN DBIN]
END
