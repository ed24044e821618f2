' Expressions that chain AND, OR, XOR and shifts through the expression's temporaries (three
' operands at most where a DWORD takes part): each step works on the whole value of the step before
' it. A temporary is as wide as the widest operand of its expression: a DWORD step keeps all 32 bits,
' while WORD << 12 without a DWORD operand is a WORD (the destination does not widen it).
' device: 16F877A 18F452
' end: FINISH
' cycles: 50000
' expect: Q1 = $0120D57A
' expect: Q2 = $7BE0
' expect: Q3 = $32
' expect: Q4 = $A5
' expect: Q5 = $3456
DEVICE 16F877A
DIM XD AS DWORD
DIM XW AS WORD
DIM XB AS BYTE
DIM N AS BYTE
DIM Q1 AS DWORD
DIM Q2 AS WORD
DIM Q3 AS WORD
DIM Q4 AS BYTE
DIM Q5 AS WORD
DIM Q6 AS DWORD
XD = $12345678
XW = $ABCD
XB = $5A
N = 5
Q1 = (XD & $FF00FF00) >> 4
Q6 = (XW << 12) ^ XB
Q1 = Q1 | Q6
Q2 = (XW | XB) << N
Q3 = XW ^ $FFFF
Q3 = (XD >> N) & Q3
Q4 = (XB << 4) | (XB >> 4)
Q5 = (XD << 8) >> 16
FINISH:
GOTO FINISH
