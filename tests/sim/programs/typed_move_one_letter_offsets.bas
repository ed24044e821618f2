' A typed move whose operand is a one-letter variable with an offset: the assembler knows the
' variable as _A, so the compiler writes _A+1 wherever the name stands in the operand (it wrote A+1,
' which the assembler refused). A+1 is the WORD's high byte; B+1 the byte after B, here C; a bit number may be an expression too.
' device: 12F509 16F877A 18F452
' expect: A = 1792
' expect: C = 9
' expect: T = 4
DEVICE 16F877A
DIM A AS WORD
DIM B AS BYTE
DIM C AS BYTE
DIM T AS BYTE
A = 0 : C = 0 : T = 0
NUM_BYTE 7, A+1
NUM_BYTE 9, B+1
BIT_BIT A+1, 0, T, 1+1
END
