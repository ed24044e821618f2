' HIGH, LOW, TOGGLE, INPUT and OUTPUT with port bits, constant pin numbers, pin numbers in BYTE and
' WORD variables and in an expression, and whole ports. Pins 0-7 are PORTB, 8-15 PORTC on a device
' with three or more ports. Each pin driven ends as an output at the level the statements leave.
' device: 16F877A 18F452
' cycles: 20000
' expect-pin: PORTB.0 = 1
' expect-pin: PORTB.1 = 0
' expect-pin: PORTB.2 = 1
' expect-pin: PORTB.3 = 0
' expect-pin: PORTB.4 = 1
' expect-pin: PORTB.5 = 0
' expect-pin: PORTB.6 = 1
' expect-pin: PORTB.7 = 1
' expect: TRISB = 0
' expect-pin: PORTC.1 = 1
' expect-pin: PORTC.2 = 0
' expect-pin: PORTC.6 = 1
' expect: TRISC = $89
' expect-pin: PORTD.6 = 1
' expect-pin: PORTD.7 = 0
' expect: TRISD = 1
DEVICE 16F877A
DIM P AS BYTE
DIM PW AS WORD
HIGH PORTB.0
HIGH 1
LOW 1
P = 2
HIGH P
PW = 3
HIGH PW
TOGGLE PW
LOW PORTB.4
TOGGLE PORTB.4
LOW 5
TOGGLE 5
TOGGLE 5
P = 4
HIGH P + 2
LOW 7
P = 7
TOGGLE P
HIGH 9
P = 10
LOW P
OUTPUT 11
P = 11
INPUT P
OUTPUT PORTC.4
P = 13
OUTPUT P
TOGGLE 14
INPUT PORTD
OUTPUT PORTD
HIGH PORTD
INPUT PORTD.0
LOW PORTD.7
END
