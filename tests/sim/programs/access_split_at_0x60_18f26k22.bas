' On this part the access RAM ends at $5F: a WORD at $5F/$60 and bytes at $61 and $7F are banked RAM
' that needs BSR = 0, read and written between elements of arrays across the ends of banks 2 and 3
' (which leave BSR elsewhere): INC, bit copies, a DWORD sum and products of elements.
' device: 18F26K22
' xtal: 16
' cycles: 3000000
' expect: RES1 = 341
' expect: RES2 = 40
' expect: CNT = 10
' expect: FLAGS = 6
' expect: TOTAL = 70062
' expect: WD = 246
' expect: HB#2 = 5
DEVICE 18F26K22
XTAL 16
DIM WD AS WORD AT $5F
DIM CNT AS BYTE AT $61
DIM FLAGS AS BYTE AT $7F
DIM TOTAL AS DWORD AT $5B
DIM HB[30] AS BYTE AT $2F0
DIM HW[10] AS WORD AT $3FA
DIM RES1 AS WORD, RES2 AS BYTE
DIM I AS BYTE
DIM FB AS BIT
CNT = 0
FLAGS = 0
FOR I = 0 TO 29
  HB[I] = I + 3
NEXT
FOR I = 0 TO 9
  HW[I] = HB[I * 3] * 10 + I
  INC CNT
NEXT
RES1 = HW[9] + HB[29]
WD = HW[3]
WD = WD * 2
RES2 = HB[I + 4] + HB[I * 2]
FB = 1
IF FB = 1 THEN FLAGS.1 = 1
FLAGS.2 = CNT.1
TOTAL = 70000
TOTAL = TOTAL + HB[29] + HW[0]
END
