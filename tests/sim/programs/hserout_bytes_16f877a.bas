' Byte numbers as text on the hardware serial port: DEC, SDEC, HEX, BIN, SBIN at the edges, with
' and without digit counts, then quoted text and the "I" prefixes.
' gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it; a real
' 16F877A sends either way.
' device: 16F877A
' xtal: 4
' cycles: 3000000
' serial: PORTC.6 9600
' expect-serial: "OK\r\n0,255,007,-5,FF,00FF,101,00000101,-128,-10000000|$4D2,%101,#1234,1234,-1234,FB2D,1235,-7,A,ZZ\xfb\xfa\r\n"
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM BZERO AS BYTE
DIM BMAX AS BYTE
DIM B7 AS BYTE
DIM BNEG AS BYTE
DIM B5 AS BYTE
DIM BMIN AS BYTE
DIM W AS WORD
DIM CH AS BYTE
TRISC = %10111111
BZERO = 0
BMAX = 255
B7 = 7
BNEG = 251
B5 = 5
BMIN = 128
W = 1234
CH = "Y"
HRSOUT "OK", 13, 10
HSEROUT [DEC BZERO, ",", DEC BMAX, ",", DEC3 B7, ",", SDEC BNEG, ",", HEX BMAX, ",", HEX4 BMAX, ",", BIN B5, ",", BIN8 B5, ",", SDEC BMIN, ",", SBIN BMIN, "|"]
HRSOUT IHEX W, ",", IBIN B5, ",", IDEC W, ",", @W, ",", SDEC -W, ",", HEX ~W, ",", DEC W + 1, ",", SDEC B5 - 12, ",", B5 + 60, ",", CH + 1, "Z", -B5, ~B5, 13, 10
END
