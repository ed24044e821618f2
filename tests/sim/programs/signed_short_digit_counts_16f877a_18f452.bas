' SHEX and SBIN with a digit count print the sign and that many digits of the magnitude, as SDEC
' and the longer counts do: of a WORD whatever the operand (a variable, an element, an expression,
' a constant), of a BYTE and of a DWORD alike. Sent and stored through STR$ alike.
' W = 47996 is -17540 (-$4484); 65531 is -5, 65535 -1; the BYTEs 255 and 250 are -1 and -6.
' device: 16F877A 18F452
' serial: PORTB.0 9600 inverted
' expect-serial: "-4,-84,-0101,-00000101,-01,-01,-110,C,-85,-84,-84,-0101\r"
' expect: SA#0 = 45
' expect: SA#1 = 56
' expect: SA#2 = 52
' expect: SA#3 = 0
' expect: SB#0 = 45
' expect: SB#1 = 48
' expect: SB#2 = 49
' expect: SB#3 = 48
' expect: SB#4 = 49
' expect: SB#5 = 0
DEVICE 16F877A
DIM W AS WORD, W2 AS WORD, B AS BYTE, B2 AS BYTE, B3 AS BYTE, WA[3] AS WORD
DIM SA[6] AS BYTE, SB[12] AS BYTE, D AS DWORD, D2 AS DWORD
W = 47996 : W2 = 65531 : WA[1] = 65535 : B = 255 : B2 = 250 : B3 = 124
RSOUT SHEX1 W, ",", SHEX2 W, ",", SBIN4 W2, ",", SBIN8 W2, ",", SHEX2 WA[1], ","
RSOUT SHEX2 B, ",", SBIN3 B2, ",", SHEX1 B3, ",", SHEX2 W - 1, ",", SHEX2 47996, ","
D = -17540 : D2 = -5
RSOUT SHEX2 D, ",", SBIN4 D2, 13
STRN SA = STR$(SHEX2 W)
STRN SB = STR$(SBIN4 W2)
END
