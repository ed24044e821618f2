' Every byte of general-purpose RAM in use: the compiler's own bytes, two scalars and two arrays
' fill bank 0 (0x20-0x7F) and bank 1 (0xA0-0xFF), the 192 bytes the part has. Banks 2 and 3 of
' this part only reach banks 0 and 1 again, so no variable may live there: each byte written must
' still hold its own value when all are written.
' device: 16F873A
' end: FINISH
' cycles: 200000
' expect: BAD = 0
' expect: IX = 96
' expect: FIRSTS = 1
' expect: SECONDS = 101
DEVICE 16F873A
DIM IX AS BYTE
DIM BAD AS BYTE
DIM FIRSTS[84] AS BYTE
DIM SECONDS[96] AS BYTE
FOR IX = 0 TO 83 : FIRSTS[IX] = IX + 1 : NEXT
FOR IX = 0 TO 95 : SECONDS[IX] = IX + 101 : NEXT
BAD = 0
FOR IX = 0 TO 83
IF FIRSTS[IX] <> IX + 1 THEN BAD = BAD + 1
NEXT
FOR IX = 0 TO 95
IF SECONDS[IX] <> IX + 101 THEN BAD = BAD + 1
NEXT
FINISH: GOTO FINISH
