' INC and DEC of BYTE, WORD and BIT variables and of array elements with index expressions: BYTE
' and WORD values wrap silently, a BIT is inverted, a WORD element carries into its high byte.
' device: 16F877A
' cycles: 20000
' expect: B1 = 0
' expect: B2 = 255
' expect: W1 = 256
' expect: W2 = 65535
' expect: W3 = 255
' expect: T1 = 1
' expect: T2 = 0
' expect: A3 = 7
' expect: A4 = 255
' expect: Q1 = 256
' expect: Q2 = 65535
' expect: IAFTER = 2
DEVICE 16F877A
DIM B1 AS BYTE
DIM B2 AS BYTE
DIM W1 AS WORD
DIM W2 AS WORD
DIM W3 AS WORD
DIM FLAG AS BIT
DIM T1 AS BYTE
DIM T2 AS BYTE
DIM I AS BYTE
DIM A3 AS BYTE
DIM A4 AS BYTE
DIM Q1 AS WORD
DIM Q2 AS WORD
DIM IAFTER AS BYTE
DIM A[6] AS BYTE
DIM WA[4] AS WORD
B1 = 255 : INC B1
B2 = 0 : DECREMENT B2
W1 = 255 : INCREMENT W1
W2 = 0 : DEC W2
W3 = 256 : DEC W3
FLAG = 0 : INC FLAG : T1 = FLAG
DEC FLAG : T2 = FLAG
I = 2
A[3] = 6 : A[4] = 0
INC A[I + 1]
DEC A[I + I]
WA[1] = 255 : WA[2] = 0
INC WA[I - 1]
DEC WA[I]
A3 = A[3] : A4 = A[4] : Q1 = WA[1] : Q2 = WA[2]
IAFTER = I
END
