' LOOKUP and LOOKDOWN on the 16-bit core read their entries from a table of bytes, two to a program
' word. A table of 40 entries that straddles byte $900 is read at every index and one past the list
' (each entry weighted by its index + 1 and summed, 77 where the index is past it: the sum of the
' plain products), by a WORD index whose high byte is set and one whose value is in the list, and by
' a BIT index; LOOKDOWN searches a table across byte $A00 for every entry.
' device: 18F452
' end: FINISH
' cycles: 100000
' expect: SUMB = 60557
' expect: SUMD = 21320
' expect: WPAST = 77
' expect: W39 = 5
' expect: T1 = 22
' expect: T0 = 11
DEVICE 18F452
DIM I AS BYTE
DIM R AS BYTE
DIM WI AS WORD
DIM TI AS BIT
DIM SUMB AS WORD
DIM SUMD AS WORD
DIM WPAST AS BYTE
DIM W39 AS BYTE
DIM T1 AS BYTE
DIM T0 AS BYTE
SUMB = 0
FOR I = 0 TO 40
  GOSUB BYBYTE
  SUMB = SUMB + (I + 1) * R
NEXT
SUMD = 0
FOR I = 0 TO 39
  R = 200 - 5 * I
  GOSUB SEARCH
  SUMD = SUMD + (I + 1) * R
NEXT
WI = 256 + 3 : GOSUB BYWORD : WPAST = R
WI = 39 : GOSUB BYWORD : W39 = R
TI = 1 : T1 = LOOKUP TI, [11, 22]
TI = 0 : T0 = LOOKUP TI, [11, 22]
FINISH: GOTO FINISH

BYWORD: R = 77
R = LOOKUP WI, [200, 195, 190, 185, 180, 175, 170, 165, 160, 155, 150, 145, 140, 135, 130, 125, 120, 115, 110, 105, 100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5]
RETURN


' The tables of this LOOKUP and LOOKDOWN straddle bytes $900 and $A00.
ORG $8D0
BYBYTE: R = 77
R = LOOKUP I, [200, 195, 190, 185, 180, 175, 170, 165, 160, 155, 150, 145, 140, 135, 130, 125, 120, 115, 110, 105, 100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5]
RETURN

ORG $9C0
SEARCH: R = LOOKDOWN R, [200, 195, 190, 185, 180, 175, 170, 165, 160, 155, 150, 145, 140, 135, 130, 125, 120, 115, 110, 105, 100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5]
RETURN
