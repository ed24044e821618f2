' Variables on both sides of the access RAM's end ($5F/$60 on the K22, $7F/$80 on the others), an
' array across $80 and a WORD array across $100, each read or written right after a store into bank 2,
' so that a bank left selected reads the byte of another bank: sums, a product, INC and DEC, a bit
' set, a division, a DWORD sum, an IF ... ELSE compare, SELECT CASE and element reads.
' device: 18F452 18F4520 18F26K22
' cycles: 400000
' expect: R1 = 9000
' expect: R2 = 20000
' expect: R3 = 34
' expect: R4 = 199
' expect: R5 = 384
' expect: R6 = 104000
' expect: R7 = 2
' expect: R8 = 77
' expect: R9 = 3014
' expect: B62 = 13
DEVICE 18F4520
DIM FAR1 AS BYTE AT $210
DIM FARW AS WORD AT $2FF
DIM A5F AS BYTE AT $5F
DIM W60 AS WORD AT $60
DIM B7F AS BYTE AT $7A
DIM W80 AS WORD AT $83
DIM DFE AS DWORD AT $85
DIM B62 AS BYTE AT $62
DIM ARR[8] AS BYTE AT $7B
DIM WAR[4] AS WORD AT $FC
DIM R1 AS WORD AT $230
DIM R2 AS WORD AT $232
DIM R3 AS BYTE AT $234
DIM R4 AS BYTE AT $235
DIM R5 AS WORD AT $236
DIM R6 AS DWORD AT $238
DIM R7 AS BYTE AT $23C
DIM R8 AS BYTE AT $23D
DIM R9 AS WORD AT $23E
DIM I AS BYTE AT $240
FAR1 = 7
FARW = 1000
A5F = 200
FAR1 = FAR1 + 1
W60 = 4000
FARW = FARW + 1
B7F = 33
FAR1 = 9
W80 = 5000
FAR1 = 10
DFE = 100000
FAR1 = 11
B62 = 5
FOR I = 0 TO 7
  ARR[I] = I * 11
  FAR1 = I
NEXT
FOR I = 0 TO 3
  WAR[I] = I * 1000 + FAR1
NEXT
FAR1 = 3
R1 = W60 + W80
FAR1 = 4
R2 = W60 * B62
FAR1 = 5
INC B7F
FAR1 = 6
R3 = B7F
DEC A5F
FAR1 = 7
R4 = A5F
FAR1 = 8
B62.3 = 1
FAR1 = 9
R5 = W80 / B62
FAR1 = 10
R6 = DFE + W60
FAR1 = 11
IF W60 > W80 THEN
  R7 = 1
ELSE
  R7 = 2
ENDIF
FAR1 = 12
SELECT CASE B7F
  CASE 34
    R8 = ARR[5] + ARR[2]
  CASE ELSE
    R8 = 99
END SELECT
FAR1 = 13
R9 = WAR[3] + WAR[0]
END
