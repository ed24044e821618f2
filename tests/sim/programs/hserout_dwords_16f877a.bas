' Dword numbers as text on the hardware serial port: all ten digits of 4294967295, zero, padding,
' negative values with and without counts, hexadecimal and binary.
' gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it; a real
' 16F877A sends either way.
' device: 16F877A
' xtal: 4
' cycles: 3000000
' serial: PORTC.6 9600
' expect-serial: "4294967295,0,0000000007,-1,-00123456,DEADBEEF,00000000000000000000000000000001,-1,80000000,70000\r\n"
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM DMAX AS DWORD
DIM DZERO AS DWORD
DIM D7 AS DWORD
DIM DNEG AS DWORD
DIM DBIG AS DWORD
DIM DHEX AS DWORD
DIM D1 AS DWORD
DIM DMIN AS DWORD
TRISC = %10111111
DMAX = 4294967295
DZERO = 0
D7 = 7
DNEG = $FFFFFFFF
DBIG = -123456
DHEX = $DEADBEEF
D1 = 1
DMIN = $80000000
HSEROUT [DEC DMAX, ",", DEC DZERO, ",", DEC10 D7, ",", SDEC DNEG, ",", SDEC8 DBIG, ",", HEX DHEX, ","]
HSEROUT [BIN32 D1, ",", SHEX DNEG, ",", HEX DMIN, ",", DEC 70000, 13, 10]
END
