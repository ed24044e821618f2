' AND, OR and the shifts with array elements as operands and as the destination, an index and a
' count from variables, and a parenthesised step in the middle of an expression.
' device: 16F877A
' end: FINISH
' cycles: 50000
' expect: R1 = 12
' expect: R2 = 20
' expect: R3 = $F0
' expect: R4 = 1024
' expect: R5 = 7
DEVICE 16F877A
DIM AR[4] AS BYTE
DIM AW[3] AS WORD
DIM I AS BYTE
DIM R1 AS BYTE
DIM R2 AS BYTE
DIM R3 AS BYTE
DIM R4 AS WORD
DIM R5 AS BYTE
AR[0] = 12
AR[1] = 5
AW[2] = 256
I = 1
R1 = AR[0] & $FC
R2 = AR[I] << 2
AR[2] = $0F
AR[3] = AR[2] << 4
R3 = AR[3]
R4 = AW[2] << I + 1
R5 = (AR[0] | 2) >> 1
FINISH:
GOTO FINISH
