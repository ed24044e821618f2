' WORD arrays in the upper banks with index expressions, ** and */ of elements, LOOKDOWN of an
' element and a byte array filled by a loop.
' device: 16F877A
' cycles: 1000000
' expect: TOTAL = 2121
' expect: HI = 3
' expect: MID = 75
' expect: LAST = 600
' expect: PICK = 4
' expect: BYTEEL#5 = 220
DEVICE 16F877A
DIM PAD1[90] AS BYTE
DIM PAD2[90] AS BYTE
DIM PAD3[70] AS BYTE
DIM VALS[12] AS WORD
DIM BYTEEL[8] AS BYTE
DIM I AS BYTE, J AS BYTE
DIM TOTAL AS WORD, HI AS WORD, MID AS WORD, LAST AS WORD, PICK AS BYTE
FOR I = 0 TO 5
  VALS[I * 2] = (I + 1) * 100
  VALS[I * 2 + 1] = I + 1
NEXT
TOTAL = 0
FOR I = 0 TO 11 : TOTAL = TOTAL + VALS[I] : NEXT
HI = VALS[9] ** 65535 - 1          ' (5 * 65535) >> 16 = 4, then - 1
MID = VALS[4] */ 64                ' 300 * 64 / 256
J = 5
LAST = VALS[J * 2]
PICK = LOOKDOWN VALS[7], [1, 2, 3, 9, 4]
FOR I = 0 TO 7 : BYTEEL[I] = I * 40 + 20 : NEXT
END
