' A BUSIN whose slave does not acknowledge receives nothing: each of its destinations keeps the value
' it had, whatever its width (BYTE, WORD, DWORD, an element of a BYTE or WORD array, the variable of the
' value form), and bit 0 of PP4 reports each failure. A read that the 24xx EEPROM at $A0 answers still
' stores what it read. No device answers at $B0.
' device: 16F877A 18F452
' xtal: 4
' cycles: 900000
' gpsim: module library libgpsim_modules
' gpsim: module load e24xx024 EE
' gpsim: module load pullup PSDA
' gpsim: module load pullup PSCL
' gpsim: node nSDA
' gpsim: node nSCL
' gpsim: attach nSDA portc4 EE.SDA PSDA.pin
' gpsim: attach nSCL portc3 EE.SCL PSCL.pin
' expect: X = 99
' expect: Y = 4660
' expect: D = 305419896
' expect: A1 = 77
' expect: WA1 = 3000
' expect: V = 88
' expect: N = 5
' expect: R = 55
DEVICE 16F877A
XTAL 4
DECLARE SDA_PIN PORTC.4
DECLARE SCL_PIN PORTC.3
DIM A1 AS BYTE, WA1 AS WORD, X AS BYTE, Y AS WORD, D AS DWORD, V AS BYTE, N AS BYTE, R AS BYTE
DIM A[3] AS BYTE
DIM WA[3] AS WORD
PORTC = 0
X = 99 : Y = $1234 : D = $12345678 : A[1] = 77 : WA[1] = 3000 : V = 88 : N = 0 : R = 0
BUSIN $B1, 3, [X]
N = N + (PP4 & 1)
BUSIN $B1, 3, [Y, D]
N = N + (PP4 & 1)
BUSIN $B1, [A[1]]
N = N + (PP4 & 1)
BUSIN $B1, 3, [WA[1]]
N = N + (PP4 & 1)
V = BUSIN $B1, 3
N = N + (PP4 & 1)
BUSOUT $A0, 40, [55]
DELAYMS 10
BUSOUT $A0, [40]
BUSIN $A1, [R]
N = N + (PP4 & 1)
A1 = A[1] : WA1 = WA[1]
END
