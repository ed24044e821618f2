' SHOUT into a 74HC595 and SHIN from a 74HC165, both shifting on the clock's rising edge, in every
' mode. SHOUT: data PORTA.0, clock PORTA.1, latch PORTA.2; the register's outputs read back on PORTD
' (Q0 on RD0 ... Q7 on RD7), so the first bit sent ends at Q7. SHIN: data PORTC.0 from the 165's Q7,
' clock PORTC.1, parallel load PORTC.2; the 165 loads what the program puts on PORTB (D0 on RB0 ...
' D7 on RB7) and shows D7 first. A POST mode clocks before each sample, so it reads from D6 on, with
' the serial input (low) shifted in behind. The clock's resting level is read after each _H mode.
' device: 16F877A 18F452
' xtal: 4
' cycles: 200000
' gpsim: module library libgpsim_modules
' gpsim: module load ttl595 SR
' gpsim: module load ttl165 PS
' gpsim: node nSer
' gpsim: node nSck
' gpsim: node nRck
' gpsim: node nMr
' gpsim: node nOe
' gpsim: attach nSer porta0 SR.Ds
' gpsim: attach nSck porta1 SR.SCK
' gpsim: attach nRck porta2 SR.RCK
' gpsim: attach nMr porta3 SR.MR
' gpsim: attach nOe porta5 SR.OE
' gpsim: node sq0
' gpsim: node sq1
' gpsim: node sq2
' gpsim: node sq3
' gpsim: node sq4
' gpsim: node sq5
' gpsim: node sq6
' gpsim: node sq7
' gpsim: attach sq0 SR.Q0 portd0
' gpsim: attach sq1 SR.Q1 portd1
' gpsim: attach sq2 SR.Q2 portd2
' gpsim: attach sq3 SR.Q3 portd3
' gpsim: attach sq4 SR.Q4 portd4
' gpsim: attach sq5 SR.Q5 portd5
' gpsim: attach sq6 SR.Q6 portd6
' gpsim: attach sq7 SR.Q7 portd7
' gpsim: node nOut
' gpsim: node nCp
' gpsim: node nPl
' gpsim: node nCe
' gpsim: attach nOut PS.Q7 portc0
' gpsim: attach nCp PS.CP portc1
' gpsim: attach nPl PS.PL portc2
' gpsim: attach nCe PS.CE portc5
' gpsim: node nD0
' gpsim: node nD1
' gpsim: node nD2
' gpsim: node nD3
' gpsim: node nD4
' gpsim: node nD5
' gpsim: node nD6
' gpsim: node nD7
' gpsim: attach nD0 portb0 PS.D0
' gpsim: attach nD1 portb1 PS.D1
' gpsim: attach nD2 portb2 PS.D2
' gpsim: attach nD3 portb3 PS.D3
' gpsim: attach nD4 portb4 PS.D4
' gpsim: attach nD5 portb5 PS.D5
' gpsim: attach nD6 portb6 PS.D6
' gpsim: attach nD7 portb7 PS.D7
' expect: O1 = $8D
' expect: O2 = $B1
' expect: O3 = $3C
' expect: O4 = $2D
' expect: O5 = $5C
' expect: O6 = $CF
' expect: O7 = $41
' expect: IDLEOUT = 1
' expect: I1 = $B1
' expect: I2 = $8D
' expect: I3 = $62
' expect: I4 = $46
' expect: I5 = $B1
' expect: I6 = $62
' expect: IDLEIN = 1
' expect: IW = $B100
' expect: IV = $B1
' expect: IP = $B2
' expect: IQ = $B3
' expect: O8 = $B1
' expect: X0 = $B1
' expect: X1 = 0
DEVICE 16F877A
XTAL 4
DIM O1 AS BYTE, O2 AS BYTE, O3 AS BYTE, O4 AS BYTE, O5 AS BYTE, O6 AS BYTE, O7 AS BYTE
DIM I1 AS BYTE, I2 AS BYTE, I3 AS BYTE, I4 AS BYTE, I5 AS BYTE, I6 AS BYTE, IW AS WORD, IV AS BYTE, IP AS BYTE, IQ AS BYTE
DIM IDLEOUT AS BYTE, IDLEIN AS BYTE, W AS WORD, B AS BYTE
DIM A[2] AS BYTE, X[2] AS BYTE, O8 AS BYTE, X0 AS BYTE, X1 AS BYTE
ADCON1 = 7
PORTA = %00001000
TRISA = 0
PORTC = %00000100
TRISC = %11011001
PORTB = $B1
TRISB = 0

SHOUT PORTA.0, PORTA.1, LSBFIRST, [$B1] : GOSUB Latch : O1 = PORTD
SHOUT PORTA.0, PORTA.1, MSBFIRST, [$B1] : GOSUB Latch : O2 = PORTD
SHOUT PORTA.0, PORTA.1, MSBFIRST_H, [$3C] : IDLEOUT = PORTA.1 : GOSUB Latch : O3 = PORTD
B = $B4
SHOUT PORTA.0, PORTA.1, LSBFIRST_H, [B] : GOSUB Latch : O4 = PORTD
W = $0A5C
SHOUT PORTA.0, PORTA.1, MSBFIRST, [W\12] : GOSUB Latch : O5 = PORTD
SHOUT PORTA.0, PORTA.1, LSBFIRST, [$0F\4] : GOSUB Latch : O6 = PORTD
B = $40
SHOUT PORTA.0, PORTA.1, MSBFIRST, [B + 1] : GOSUB Latch : O7 = PORTD

GOSUB Load : SHIN PORTC.0, PORTC.1, MSBPRE, [I1]
GOSUB Load : SHIN PORTC.0, PORTC.1, LSBPRE, [I2]
GOSUB Load : SHIN PORTC.0, PORTC.1, MSBPOST, [I3]
GOSUB Load : SHIN PORTC.0, PORTC.1, LSBPOST, [I4]
' The clock is put at its resting level first: raising it after the load would shift the 165 once.
HIGH PORTC.1 : GOSUB Load : SHIN PORTC.0, PORTC.1, MSBPRE_H, [I5] : IDLEIN = PORTC.1
GOSUB Load : SHIN PORTC.0, PORTC.1, MSBPOST_H, [I6]
GOSUB Load : SHIN PORTC.0, PORTC.1, MSBPRE_L, [IW\16]
GOSUB Load : IV = SHIN PORTC.0, PORTC.1, MSBPRE, 8
' SHIN as an operand: last in a sum, and first, its count in brackets, with the sum going on.
GOSUB Load : IP = 1 + SHIN PORTC.0, PORTC.1, MSBPRE, 8
GOSUB Load : IQ = SHIN PORTC.0, PORTC.1, MSBPRE, [8] + 2
' STR arrays: each element eight shifts. The 595 keeps the last element sent; the 165 gives the loaded
' byte, then the zeros shifted in behind it.
A[0] = $11 : A[1] = $B1
SHOUT PORTA.0, PORTA.1, MSBFIRST, [STR A\2] : GOSUB Latch : O8 = PORTD
GOSUB Load : SHIN PORTC.0, PORTC.1, MSBPRE, [STR X\2]
X0 = X[0] : X1 = X[1]
END

' The 595's outputs take what it shifted in.
Latch:
HIGH PORTA.2
LOW PORTA.2
RETURN

' The 165 takes PORTB in while its load input is low.
Load:
LOW PORTC.2
HIGH PORTC.2
RETURN
