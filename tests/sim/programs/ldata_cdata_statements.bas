' One table written as several LDATA (or CDATA) statements under one label reads the same on every
' core that has them: the 14-bit core gives each byte a Retlw (each CDATA value a program word), the
' 16-bit core packs two bytes into each program word, and there an odd statement's last byte shares
' its word with the next statement's first byte; a pad byte goes in only where the table ends (a
' label, another statement, the end of the program). label + n is the table's byte n (CDATA: value n):
'   A: "ABC" then "DEF", byte 3 is "D" (68)       B: CDATA 7, 8, 9 then 1, 2, value 3 is 1
'   C: "12", "3" then "45", byte 3 is "4" (52)    E: "AB" then "CD" (even rows), byte 2 is "C" (67)
'   F: 1 / 2, 3 / 4 / 5, byte 4 is 5              W: 7 then WORD 1000, the word at byte 1 is 1000
'   P: a label after a one-byte table names its own byte, 9
'   N: an 11-character message, then 13, 10, 0 at the program's end: 13 bytes before the 0
' device: 16F877A 16F886 18F452 18F4520
' expect: A = 68
' expect: B = 1
' expect: C = 52
' expect: E = 67
' expect: F = 5
' expect: W = 1000
' expect: P = 9
' expect: N = 13
' end: FIN
DEVICE 16F877A
DIM A AS BYTE, B AS BYTE, C AS BYTE, E AS BYTE, F AS BYTE, P AS BYTE, N AS BYTE, CH AS BYTE
DIM W AS WORD
A = LREAD NAMES + 3
B = CREAD CT + 3
C = LREAD NM2 + 3
E = LREAD EVN + 2
F = LREAD CHAIN + 4
W = LREAD WT + 1
P = LREAD ODD2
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
EVN: LDATA "AB"
     LDATA "CD"
CHAIN: LDATA 1
       LDATA 2, 3
       LDATA 4
       LDATA 5
WT: LDATA 7
    LDATA WORD 1000
ODD1: LDATA 1
ODD2: LDATA 9
MSG: LDATA "HELLO WORLD"
     LDATA 13, 10, 0
