' HRSOUT at 20 MHz and 19200 baud: a repeated character loads W once for both, and the character
' routine leaves W as it was sent. Plain items of every type send their low byte.
' device: 16F877A
' xtal: 20
' cycles: 2000000
' serial: PORTC.6 19200
' expect-serial: "AAB!a\x01\x02z\r\n"
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DECLARE HSERIAL_TXSTA 36
DIM W AS WORD
DIM D AS DWORD
DIM T AS BIT
DIM ARR[3] AS BYTE
DIM I AS BYTE
TRISC = %10111111
W = $0161
D = $12345601
T = 1
ARR[2] = "z"
I = 2
HRSOUT "AAB", "!", W, D, T + 1, ARR[I], 13, 10
END
