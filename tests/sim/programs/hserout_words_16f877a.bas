' Word numbers as text on the hardware serial port: 0 and 65535, digit counts that cut and pad,
' negative values, hexadecimal and binary of every width.
' gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it; a real
' 16F877A sends either way.
' device: 16F877A
' xtal: 4
' cycles: 3000000
' serial: PORTC.6 9600
' expect-serial: "0,65535,345,12345,-5,-32768,AF,00AF,-8000,1000000000000000,FFFF,1,F,300,-300\r\n"
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM WZERO AS WORD
DIM WMAX AS WORD
DIM W AS WORD
DIM WNEG AS WORD
DIM WMIN AS WORD
DIM WAF AS WORD
TRISC = %10111111
WZERO = 0
WMAX = 65535
W = 12345
WNEG = $FFFB
WMIN = $8000
WAF = $AF
HSEROUT [DEC WZERO, ",", DEC WMAX, ",", DEC3 W, ",", DEC7 W, ",", SDEC WNEG, ",", SDEC WMIN, ",", HEX WAF, ",", HEX4 WAF, ",", SHEX WMIN, ","]
HSEROUT [BIN WMIN, ",", HEX WMAX, ",", BIN1 W, ",", HEX1 WAF, ",", DEC 300, ",", SDEC -300, 13, 10]
END
