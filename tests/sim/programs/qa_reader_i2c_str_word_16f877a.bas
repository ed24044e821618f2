' A 16F877A keeps a name and a count in a 24LC02 (SDA RC4, SCL RC3) and reads them back. STR on
' the bus sends every element of the count, the name's closing 0 included.
' device: 16F877A
' cycles: 800000
' gpsim: module library libgpsim_modules
' gpsim: module load e24xx024 EE
' gpsim: module load pullup PSDA
' gpsim: module load pullup PSCL
' gpsim: node nSDA
' gpsim: node nSCL
' gpsim: attach nSDA portc4 EE.SDA PSDA.pin
' gpsim: attach nSCL portc3 EE.SCL PSCL.pin
' expect: NAMEBACK#0 = 80
' expect: NAMEBACK#1 = 73
' expect: NAMEBACK#2 = 67
' expect: NAMEBACK#3 = 0
' expect: COUNTBACK = 40000
' expect: STATUSBYTE = 200
DEVICE 16F877A
DECLARE SDA_PIN PORTC.4
DECLARE SCL_PIN PORTC.3
DIM NAME[4] AS BYTE
DIM NAMEBACK[4] AS BYTE
DIM COUNTS AS WORD
DIM COUNTBACK AS WORD
DIM STATUSBYTE AS BYTE
PORTC = 0
STR NAME = "PIC", 0
COUNTS = 40000
BUSOUT $A0, 32, [STR NAME\4, COUNTS, 200]
DELAYMS 10
BUSOUT $A0, [32]
BUSIN $A1, [STR NAMEBACK\4, COUNTBACK, STATUSBYTE]
END
