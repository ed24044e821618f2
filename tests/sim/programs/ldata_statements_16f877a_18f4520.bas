' One table written as several LDATA statements reads the same bytes on the 14-bit core (one
' Retlw a byte) and on the 16-bit core (two bytes a program word): label + n is the table's byte n
' whichever statement holds it. "ABC" then "DEF": byte 3 is "D" (68); "12", "3" then "45": byte 3
' is "4" (52); an 11-character message, then 13, 10, 0: 13 bytes before the 0.
' device: 16F877A 18F4520
' expect: A = 68
' expect: C = 52
' expect: N = 13
' end: FIN
DEVICE 16F877A
DIM A AS BYTE, C AS BYTE, N AS BYTE, CH AS BYTE
A = LREAD NAMES + 3
C = LREAD NM2 + 3
N = 0
REPEAT
  CH = LREAD MSG + N
  IF CH <> 0 THEN INC N
UNTIL CH = 0
FIN: GOTO FIN
NAMES: LDATA "ABC"
       LDATA "DEF"
NM2: LDATA "12", "3"
     LDATA "45"
MSG: LDATA "HELLO WORLD"
     LDATA 13, 10, 0
