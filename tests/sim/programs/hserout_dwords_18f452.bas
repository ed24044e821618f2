' Dword numbers as text on the 18F452's hardware serial port at 20 MHz and 19200 baud, with signed
' dword arithmetic in force: a DWORD is a signed value, so DEC prints the values of 2147483648 and
' above with their sign as SDEC does, and the magnitude of -2147483648 still prints all its digits.
' gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it.
' device: 18F452
' xtal: 20
' cycles: 4000000
' serial: PORTC.6 19200
' expect-serial: "-1,-2147483648,-1294967296,-1,-2147483648,0000000007,FFFFFFFF,-7FFFFFFF,-101\r\n"
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
DECLARE SIGNED_DWORD_TERMS ON
DIM DMAX AS DWORD
DIM DHALF AS DWORD
DIM D3 AS DWORD
DIM D7 AS DWORD
DIM DNEG AS DWORD
TRISC.6 = 0
DMAX = 4294967295
DHALF = $80000000
D3 = 3000000000
D7 = 7
DNEG = -$7FFFFFFF
HSEROUT [DEC DMAX, ",", DEC DHALF, ",", DEC D3, ",", SDEC DMAX, ",", SDEC DHALF, ",", DEC10 D7, ",", HEX DMAX, ",", SHEX DNEG, ","]
HSEROUT [SBIN D7 - 12, 13, 10]
END
