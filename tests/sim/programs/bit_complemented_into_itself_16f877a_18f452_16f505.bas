' A bit complemented into itself is toggled in place, on a port pin and on a variable's bit, and the
' bits beside it keep their values. The pin is toggled three times beside a high pin (it ends high),
' the byte's bit 0 and bit 7 once and then twice or three times more, and a bit complemented from
' another bit of the same byte takes the general form and must read the other bit. A BIT toggled
' three times from 1 must read 0.
' device: 16F877A 18F452 16F505
' cycles: 20000
' expect-pin: PORTB.2 = 1
' expect: PB = %00000101
' expect: V = %10110110
' expect: W2 = %10000000
' expect: FB = 1
DEVICE 16F877A
DIM V AS BYTE, W2 AS BYTE, PB AS BYTE, FB AS BYTE
DIM FL AS BIT
TRISB = 0
PORTB = %00000001
PORTB.2 = ~PORTB.2
PORTB.2 = ~PORTB.2
PORTB.2 = ~PORTB.2
PB = PORTB
V = %10110111
V.0 = ~V.0
V.7 = ~V.7
V.0 = ~V.0 : V.0 = ~V.0
V.7 = ~V.7 : V.7 = ~V.7 : V.7 = ~V.7
V.3 = ~V.3
V.3 = ~V.3
V.4 = ~V.4 : V.4 = ~V.4
W2 = %00000000
W2.7 = ~W2.7
W2.0 = ~W2.7
FL = 1
FL = ~FL : FL = ~FL : FL = ~FL
IF FL = 0 THEN FB = 1
END
