' FOR loops whose limits lie at the ends of the counter's width: down to 0 by steps that miss it,
' up to 255 and 65535 (by a constant and by a variable step), a single round, and a negative step
' that never starts. None may wrap around and run on.
' device: 12F509 16F57 18F452
' cycles: 400000
' expect: C1 = 4
' expect: C2 = 6
' expect: C3 = 2
' expect: C4 = 4
' expect: C5 = 1
' expect: C6 = 3
' expect: C7 = 6
' expect: C8 = 0
DEVICE 12F509
DIM B AS BYTE, W AS WORD, S AS BYTE
DIM C1 AS BYTE, C2 AS BYTE, C3 AS BYTE, C4 AS BYTE, C5 AS BYTE, C6 AS BYTE, C7 AS BYTE, C8 AS BYTE
C1 = 0 : C2 = 0 : C3 = 0 : C4 = 0 : C5 = 0 : C6 = 0 : C7 = 0 : C8 = 0
FOR B = 10 TO 0 STEP -3
  INC C1
NEXT
FOR W = 65530 TO 65535
  INC C2
NEXT
FOR B = 250 TO 255 STEP 3
  INC C3
NEXT
FOR W = 3 TO 0 STEP -1
  INC C4
NEXT
FOR B = 0 TO 0
  INC C5
NEXT
S = 2
FOR W = 65531 TO 65535 STEP S
  INC C6
NEXT
FOR B = 5 TO 0 STEP -1
  INC C7
NEXT
FOR B = 5 TO 6 STEP -1
  INC C8
NEXT
END
