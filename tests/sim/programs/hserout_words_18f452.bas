' Bytes and words as text on the 18F452's hardware serial port at 20 MHz and 19200 baud, and
' HRSOUT's characters: a repeated character loads W once for both, and the transmitter leaves W as
' it was. gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it.
' device: 18F452
' xtal: 20
' cycles: 4000000
' serial: PORTC.6 19200
' expect-serial: "AAB!a\x01\x02z|0,65535,-32768,00AF,-8000,101,12345,-5,FF,#255,$FF,%11111111\x01\x00\r\n"
DEVICE 18F452
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
DIM W AS WORD
DIM D AS DWORD
DIM T AS BIT
DIM ARR[3] AS BYTE
DIM I AS BYTE
DIM B AS BYTE
TRISC.6 = 0
W = $0161
D = $12345601
T = 1
ARR[2] = "z"
I = 2
B = 255
HRSOUT "AAB", "!", W, D, T + 1, ARR[I], "|"
W = 0
HRSOUT DEC W, ","
W = 65535
HRSOUT DEC W, ","
W = $8000
HSEROUT [SDEC W, ",", HEX4 $AF, ",", SHEX W, ",", BIN 5, ",", DEC 12345, ",", SDEC -5, ",", HEX B, ",", IDEC B, ",", IHEX B, ",", IBIN B, -B, ~B, 13, 10]
END
