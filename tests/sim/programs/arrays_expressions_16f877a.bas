' Array elements with index expressions (compiled into W before the element is addressed), values
' that are expressions or carry a "-" or "~" (the index is saved before the value's code runs),
' and array elements as operands of an expression; BIG runs across the bank 0-1 boundary.
' device: 16F877A
' end: FINISH
' cycles: 50000
' expect: R3 = 40
' expect: R4 = 43
' expect: R2 = 47
' expect: R5 = 216
' expect: Q1 = 65496
' expect: Q2 = 60875
' expect: R82 = 80
' expect: R88 = 1
' expect: RS = 43
' expect: QS = 65496
DEVICE 16F877A
DIM I AS BYTE
DIM V AS BYTE
DIM VW AS WORD
DIM R2 AS BYTE
DIM R3 AS BYTE
DIM R4 AS BYTE
DIM R5 AS BYTE
DIM R82 AS BYTE
DIM R88 AS BYTE
DIM RS AS BYTE
DIM Q1 AS WORD
DIM Q2 AS WORD
DIM QS AS WORD
DIM A[10] AS BYTE
DIM W[6] AS WORD
DIM BIG[90] AS BYTE
MOVLW 2 : MOVWF I
MOVLW 40 : MOVWF V
MOVLW $34 : MOVWF VW : MOVLW $12 : MOVWF VWH
A[0] = 7
A[I + 1] = V
A[I + 2] = V + 3
A[I] = A[I + 1] + A[0]
W[I - 1] = -V
W[I] = ~VW
A[5] = -V
BIG[I + 80] = V + V
BIG[88] = 1
R3 = A[3] : R4 = A[4] : R2 = A[2] : R5 = A[5]
Q1 = W[1] : Q2 = W[2]
R82 = BIG[82]
R88 = BIG[I + 86]
RS = A[I + 2]
QS = W[I - 1]
FINISH: JUMP FINISH
