' A bubble sort of a WORD array filled from LOOKUPL, swapping elements chosen by variable indexes
' (J and J + 1), counting the swaps (the inversions of the input: 6), then a GOSUB that totals and
' finds the largest element in a REPEAT loop, and a bit of a byte read into another.
' device: 16F628A 16F877A 18F452
' cycles: 400000
' expect: S0 = 3
' expect: S1 = 17
' expect: S2 = 250
' expect: S3 = 1000
' expect: S4 = 4660
' expect: SUMW = 5930
' expect: CNT = 6
' expect: MAXV = 4660
' expect: B3 = 1
DEVICE 16F628A
DIM PAD[60] AS BYTE
DIM VALS[5] AS WORD
DIM I AS BYTE, J AS BYTE, CNT AS BYTE
DIM T AS WORD
DIM SUMW AS WORD, MAXV AS WORD
DIM S0 AS WORD, S1 AS WORD, S2 AS WORD, S3 AS WORD, S4 AS WORD
DIM BITS AS BYTE
DIM B3 AS BYTE
FOR I = 0 TO 4
  VALS[I] = LOOKUPL I, [1000, 17, $1234, 3, 250]
NEXT
' bubble sort
CNT = 0
FOR I = 0 TO 3
  FOR J = 0 TO 3 - I
    IF VALS[J] > VALS[J + 1] THEN
      T = VALS[J]
      VALS[J] = VALS[J + 1]
      VALS[J + 1] = T
      INC CNT
    ENDIF
  NEXT
NEXT
GOSUB TOTALS
S0 = VALS[0]: S1 = VALS[1]: S2 = VALS[2]: S3 = VALS[3]: S4 = VALS[4]
BITS = %00001000
B3 = BITS.3
END
TOTALS:
  SUMW = 0
  MAXV = 0
  I = 0
  REPEAT
    SUMW = SUMW + VALS[I]
    T = VALS[I]
    IF T > MAXV THEN MAXV = T
    INC I
  UNTIL I = 5
  RETURN
