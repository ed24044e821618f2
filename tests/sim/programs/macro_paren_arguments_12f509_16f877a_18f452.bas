' A parenthesised argument is one argument, an expression that a work variable carries, whatever
' the group holds: (BB + 1) and (5) reach the body as the WORDs 2 and 5, -(BB + 2) as 65533, and a
' group beside a plain argument still leaves each parameter its own.
' device: 12F509 16F877A 18F452
' expect: AA = 4
' expect: R1 = 2
' expect: R2 = 5
' expect: R3 = 65533
' expect: R4 = 7
DEVICE 16F877A
DIM AA AS BYTE, BB AS BYTE, R1 AS WORD, R2 AS WORD, R3 AS WORD, R4 AS WORD
TAKE MACRO P1, DST
  INC AA
  WORD_WORD P1, DST
ENDM
AA = 0 : BB = 1
TAKE (BB + 1), R1
TAKE (5), R2
TAKE -(BB + 2), R3
TAKE (BB * 7), R4
END
