' A logger's report: a negative DWORD by SDEC, IHEX and IBIN items, a BYTE array by STR, EEPROM bytes
' written and read back (a WORD expression as the EWRITE item), the DATA table summed by READ after
' RESTORE and read at an index, a FLOAT quotient by DEC2; several operands in parentheses
' (EWRITE (5), EREAD (5), RESTORE (1), DEC (SUM), DELAYMS (1)) and a FOR with STEP (2).
' device: 16F877A 18F452
' xtal: 20
' cycles: 4000000
' serial: PORTC.6 19200
' expect-serial: "N=-1234 H=$4D2 B=%101 S=ABC E=7,300 R=60 P=20 F=-2.50\r\n"
' expect: SUM = 60
' expect: E1 = 7
' expect: E2 = 300
' expect: PV = 20
' expect: STEPS = 3
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM PAD[90] AS BYTE
DIM TXT[4] AS BYTE
DIM N AS DWORD
DIM W AS WORD
DIM E1 AS BYTE, E2 AS WORD
DIM I AS BYTE, V AS BYTE
DIM SUM AS WORD, PV AS BYTE, STEPS AS BYTE
DIM F AS FLOAT
TRISC = %10111111
DATA 10, 20, 30
N = 1000 - 2234
W = 1234
TXT[0] = "A": TXT[1] = "B": TXT[2] = "C": TXT[3] = 0
EWRITE (5), [7]
EWRITE 6, [W - 934]
E1 = EREAD (5)
E2 = EREAD 6
SUM = 0
RESTORE
FOR I = 1 TO 3
  READ V
  SUM = SUM + V
NEXT
F = -5.0 / 2
RESTORE (1)
PV = READ
DELAYMS (1)
STEPS = 0
FOR I = 0 TO 4 STEP (2)
  INC STEPS
NEXT
HRSOUT "N=", SDEC N, " H=", IHEX W, " B=", IBIN 5, " S=", STR TXT, " E=", DEC E1, ",", DEC E2, " R=", DEC (SUM), " P=", DEC PV, " F=", DEC2 F, 13, 10
END
