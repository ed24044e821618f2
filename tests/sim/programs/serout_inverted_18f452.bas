' SEROUT in inverted mode (idle low) at 9600 baud on a 20 MHz crystal, with a pace between the
' characters (signed and unsigned numbers at their edges, prefixed forms, a byte array cut short by its
' length, a repeated character counted by a variable, and SEROUT2 under the same rules). The flow pin
' on PORTB.1 is pulled up, which in inverted mode allows sending.
' device: 18F452
' xtal: 20
' cycles: 6000000
' serial: PORTB.0 9600 inverted
' expect-serial: "-128,255,65535,-1,4294967295,$FF,%101,Hel,##,A\r\n"
DEVICE 18F452
XTAL 20
DIM B AS BYTE
DIM W AS WORD
DIM D AS DWORD
DIM N AS BYTE
DIM BUF[8] AS BYTE
B = 128
W = 65535
D = 4294967295
N = 2
STR BUF = "Hello", 0
SEROUT PORTB.0, 16468, 1, [SDEC B, ",", DEC 255, ",", DEC W, ",", SDEC W, ",", DEC D, ",", IHEX $FF, ",", IBIN 5, ","]
SEROUT2 PORTB.0, 16468, [STR BUF\3, ",", REP "#"\N, ","]
INTCON2.7 = 0
SEROUT PORTB.0\PORTB.1, 84 + 16384, ["A", 13, 10]
END
