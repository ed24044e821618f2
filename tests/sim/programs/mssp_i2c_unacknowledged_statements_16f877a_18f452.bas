' An HBUSOUT or HBUSIN on the MSSP module whose slave does not acknowledge reports it in bit 0 of PP4
' and ends its transfer with a stop condition, whichever of its calls met the silence: the control byte before an address,
' before the data or before a read, with more data bytes, a number item or a STR array still to go.
' None of its remaining bytes is taken for the control byte of a new transfer, so the write that
' follows each failed statement lands and reports success. No device answers at $B0; the 24xx
' EEPROM answers at $A0, and the writes are read back from it. (gpsim's MSSP appears to show a missing
' acknowledge only at the byte after the one it belongs to, so there a statement meets it one call
' later than on the chip, and the old fault of the routines does not show.)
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
' expect: F0 = 1
' expect: F1 = 1
' expect: F2 = 1
' expect: F3 = 1
' expect: F4 = 1
' expect: F5 = 1
' expect: F6 = 1
' expect: G = 0
' expect: R0 = 55
' expect: R1 = 56
' expect: R2 = 57
' expect: R3 = 58
' expect: R4 = 59
' expect: R5 = 60
' expect: R6 = 61
DEVICE 16F877A
XTAL 4
DIM F0 AS BYTE, F1 AS BYTE, F2 AS BYTE, F3 AS BYTE, F4 AS BYTE, F5 AS BYTE, F6 AS BYTE
DIM G AS BYTE, X AS BYTE, Y AS WORD
DIM A[2] AS BYTE
DIM R0 AS BYTE, R1 AS BYTE, R2 AS BYTE, R3 AS BYTE, R4 AS BYTE, R5 AS BYTE, R6 AS BYTE
PORTC = 0
A[0] = 1 : A[1] = 2
G = 0
HBUSOUT $B0, 0, [5]
F0 = PP4 & 1
HBUSOUT $A0, 40, [55]
G = G + (PP4 & 1)
HBUSOUT $B0, 0, [5, 6, 7]
F1 = PP4 & 1
HBUSOUT $A0, 41, [56]
G = G + (PP4 & 1)
HBUSIN $B1, 3, [X, Y]
F2 = PP4 & 1
HBUSOUT $A0, 42, [57]
G = G + (PP4 & 1)
HBUSOUT $B0, 0, [DEC 123]
F3 = PP4 & 1
HBUSOUT $A0, 43, [58]
G = G + (PP4 & 1)
HBUSOUT $B0, 0, [STR A\2]
F4 = PP4 & 1
HBUSOUT $A0, 44, [59]
G = G + (PP4 & 1)
HBUSIN $B1, [X, Y]
F5 = PP4 & 1
HBUSOUT $A0, 45, [60]
G = G + (PP4 & 1)
HBUSOUT $B0, [5]
F6 = PP4 & 1
HBUSOUT $A0, 46, [61]
G = G + (PP4 & 1)
HBUSOUT $A0, [40]
HBUSIN $A1, [R0, R1, R2, R3, R4, R5, R6]
END
