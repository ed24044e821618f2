' A 16F57 (12-bit, four RAM banks) keeps readings in arrays in several banks and works out
' their sums with GOSUBs nested three deep.
' device: 16F57
' cycles: 500000
' expect: SUMA = 1058
' expect: SUMB = 156
' expect: BOTH = 1214
' expect: DEPTH = 3
DEVICE 16F57
DIM A1[12] AS BYTE
DIM B1[12] AS BYTE
DIM A2[8] AS BYTE
DIM K AS BYTE
DIM SUMA AS WORD, SUMB AS WORD, BOTH AS WORD
DIM DEPTH AS BYTE
FOR K = 0 TO 11
  A1[K] = K + 1
  B1[K] = (K + 1) * 2
NEXT
FOR K = 0 TO 7
  A2[K] = K + 21
NEXT
GOSUB TOTALS
END
TOTALS:
  DEPTH = 1
  GOSUB SUM_A
  RETURN
SUM_A:
  SUMA = 0
  FOR K = 0 TO 11 : SUMA = SUMA + A1[K] : NEXT
  FOR K = 0 TO 7 : SUMA = SUMA + A2[K] + A2[K] + A2[K] + A2[K] + A2[K] : NEXT
  GOSUB SUM_B
  RETURN
SUM_B:
  DEPTH = 3
  SUMB = 0
  FOR K = 0 TO 11 : SUMB = SUMB + B1[K] : NEXT
  BOTH = SUMA + SUMB
  RETURN
