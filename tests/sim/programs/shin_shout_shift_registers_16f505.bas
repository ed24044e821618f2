' SHOUT into a 74HC595 and SHIN from a 74HC165 on the 12-bit core, both registers clocked from
' PORTB.1 on its rising edge. SHOUT: data PORTB.0, latch PORTB.2; outputs Q0 to Q5 read back on
' PORTC.0 to PORTC.5, so the first bit sent ends at Q7 (not read) and the low six bits tell the order.
' SHIN: data PORTB.3 from the 165's Q7, parallel load PORTB.4; the 165's inputs are held at $B1 by
' pull-ups and pull-downs and it shows D7 first. A POST mode clocks before each sample, so it reads
' from D6 on, with the serial input (low) behind.
' device: 16F505
' xtal: 4
' cycles: 200000
' gpsim: module library libgpsim_modules
' gpsim: module load ttl595 SR
' gpsim: module load ttl165 PS
' gpsim: module load pullup UMR
' gpsim: module load pulldown DOE
' gpsim: module load pulldown DCE
' gpsim: module load pulldown DDS
' gpsim: node nSer
' gpsim: node nSck
' gpsim: node nRck
' gpsim: node nMr
' gpsim: node nOe
' gpsim: attach nSer portb0 SR.Ds
' gpsim: attach nSck portb1 SR.SCK PS.CP
' gpsim: attach nRck portb2 SR.RCK
' gpsim: attach nMr UMR.pin SR.MR
' gpsim: attach nOe DOE.pin SR.OE
' gpsim: node sq0
' gpsim: node sq1
' gpsim: node sq2
' gpsim: node sq3
' gpsim: node sq4
' gpsim: node sq5
' gpsim: attach sq0 SR.Q0 portc0
' gpsim: attach sq1 SR.Q1 portc1
' gpsim: attach sq2 SR.Q2 portc2
' gpsim: attach sq3 SR.Q3 portc3
' gpsim: attach sq4 SR.Q4 portc4
' gpsim: attach sq5 SR.Q5 portc5
' gpsim: node nOut
' gpsim: node nPl
' gpsim: node nCe
' gpsim: node nDs
' gpsim: attach nOut PS.Q7 portb3
' gpsim: attach nPl PS.PL portb4
' gpsim: attach nCe DCE.pin PS.CE
' gpsim: attach nDs DDS.pin PS.Ds
' gpsim: module load pullup U0
' gpsim: module load pulldown L1
' gpsim: module load pulldown L2
' gpsim: module load pulldown L3
' gpsim: module load pullup U4
' gpsim: module load pullup U5
' gpsim: module load pulldown L6
' gpsim: module load pullup U7
' gpsim: node pd0
' gpsim: node pd1
' gpsim: node pd2
' gpsim: node pd3
' gpsim: node pd4
' gpsim: node pd5
' gpsim: node pd6
' gpsim: node pd7
' gpsim: attach pd0 U0.pin PS.D0
' gpsim: attach pd1 L1.pin PS.D1
' gpsim: attach pd2 L2.pin PS.D2
' gpsim: attach pd3 L3.pin PS.D3
' gpsim: attach pd4 U4.pin PS.D4
' gpsim: attach pd5 U5.pin PS.D5
' gpsim: attach pd6 L6.pin PS.D6
' gpsim: attach pd7 U7.pin PS.D7
' expect: O1 = $0D
' expect: O2 = $31
' expect: O3 = $3C
' expect: O4 = $1C
' expect: IDLEOUT = 1
' expect: I1 = $B1
' expect: I2 = $8D
' expect: I3 = $62
' expect: IW = $B100
' expect: IP = $B2
' expect: IQ = $B3
DEVICE 16F505
XTAL 4
DIM O1 AS BYTE, O2 AS BYTE, O3 AS BYTE, O4 AS BYTE, IDLEOUT AS BYTE
DIM I1 AS BYTE, I2 AS BYTE, I3 AS BYTE, IW AS WORD, W AS WORD, IP AS BYTE, IQ AS BYTE
PORTB = %00010000
LOW PORTB.2
HIGH PORTB.4
SHOUT PORTB.0, PORTB.1, LSBFIRST, [$B1] : GOSUB Latch : O1 = PORTC & $3F
SHOUT PORTB.0, PORTB.1, MSBFIRST, [$B1] : GOSUB Latch : O2 = PORTC & $3F
SHOUT PORTB.0, PORTB.1, MSBFIRST_H, [$3C] : IDLEOUT = PORTB.1 : GOSUB Latch : O3 = PORTC & $3F
W = $0A5C
LOW PORTB.1
SHOUT PORTB.0, PORTB.1, MSBFIRST, [W\12] : GOSUB Latch : O4 = PORTC & $3F
GOSUB Load : SHIN PORTB.3, PORTB.1, MSBPRE, [I1]
GOSUB Load : SHIN PORTB.3, PORTB.1, LSBPRE, [I2]
GOSUB Load : SHIN PORTB.3, PORTB.1, MSBPOST, [I3]
GOSUB Load : SHIN PORTB.3, PORTB.1, MSBPRE, [IW\16]
' SHIN as an operand: last in a sum, and first, its count in brackets, with the sum going on.
GOSUB Load : IP = 1 + SHIN PORTB.3, PORTB.1, MSBPRE, 8
GOSUB Load : IQ = SHIN PORTB.3, PORTB.1, MSBPRE, [8] + 2
END

Latch:
HIGH PORTB.2
LOW PORTB.2
RETURN

Load:
LOW PORTB.4
HIGH PORTB.4
RETURN
