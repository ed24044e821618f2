' HSEROUT of single bytes and several items: BYTE variables at 0 and 255, elements at a constant and a
' variable index, a WORD's low byte, a number as text and constants, each byte through the
' transmitter's wait and send, which returns by itself; the receiver listens at 9600 baud, the rate
' the USART was set to, so the bit time is as it was, and the last byte leaves before END's Sleep.
' gpsim drives the TX pin only while its TRIS bit is clear, so the program clears it.
' device: 16F877A 18F452
' xtal: 4
' cycles: 200000
' serial: PORTC.6 9600
' expect-serial: "\x00\xffAB9007\r\nU"
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DIM BB AS BYTE, B1 AS BYTE, ARR[3] AS BYTE, II AS BYTE, WW AS WORD
TRISC.6 = 0
BB = 0 : B1 = 255 : WW = 12345
ARR[0] = "A" : ARR[1] = "B" : II = 1
HSEROUT [BB, B1, ARR[0], ARR[II], WW, "0", DEC2 7, 13, 10]
BB = $55
HSEROUT [BB]
END
