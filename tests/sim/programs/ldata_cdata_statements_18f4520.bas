' A table written as several LDATA (or CDATA) statements under one label holds its bytes one after
' the other on the 16-bit core too: an odd statement's last byte shares its program word with the
' next statement's first byte, and a pad byte goes in only where the table ends (before a label or
' another statement). LREAD NAMES + 3 is "D" (68), CREAD CT + 3 is 1, LREAD NM2 + 3 is "4" (52),
' and the message with its CR, LF and 0 counts 11 + 2 = 13 bytes before the 0.
' device: 18F4520
' expect: A = 68
' expect: B = 1
' expect: C = 52
' expect: N = 13
' expect: P = 9
' end: FIN
DEVICE 18F4520
DIM A AS BYTE, B AS BYTE, C AS BYTE, N AS BYTE, CH AS BYTE, P AS BYTE
A = LREAD NAMES + 3
B = CREAD CT + 3
C = LREAD NM2 + 3
P = LREAD ODD1 + 2
N = 0
REPEAT
  CH = LREAD MSG + N
  IF CH <> 0 THEN INC N
UNTIL CH = 0
FIN: GOTO FIN
NAMES: LDATA "ABC"
       LDATA "DEF"
CT: CDATA 7, 8, 9
    CDATA 1, 2
NM2: LDATA "12", "3"
     LDATA "45"
MSG: LDATA "HELLO WORLD"
     LDATA 13, 10, 0
ODD1: LDATA 1
ODD2: LDATA 9
