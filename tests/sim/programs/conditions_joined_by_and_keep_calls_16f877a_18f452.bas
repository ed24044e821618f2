' A condition whose relations after an AND call a macro or a value command, or read a device
' register, is still worked out whole when an earlier relation fails: the call's work and the
' register's read happen either way. BUMP counts its calls in CALLS; RANDOM steps its seed on each
' call, so the second draw differs from the first only when both conditions drew it.
' device: 16F877A 18F452
' expect: CALLS = 2
' expect: PICKED = 1
' expect: DRAWS = 1
DEVICE 16F877A
MACRO_PARAMS ON
DIM B1 AS BYTE, B2 AS BYTE, CALLS AS BYTE, PICKED AS BYTE, DRAWS AS BYTE
DIM R1 AS WORD, R2 AS WORD, R3 AS WORD
BUMP MACRO V \ BYTE
  INC CALLS
  RETURN_BYTE V
ENDM
CALLS = 0 : PICKED = 0 : DRAWS = 0
B1 = 3 : B2 = 200
IF B1 = 9 AND BUMP B2 = 200 THEN PICKED = 2
IF B1 = 3 AND BUMP B2 = 200 THEN PICKED = 1
' Two draws in a row from one seed, then the same two with a condition between them that draws
' after a failing relation: R3 is the third draw only when that condition drew.
SEED 1234
R1 = RANDOM
R2 = RANDOM
SEED 1234
R1 = RANDOM
IF B1 = 9 AND RANDOM = 0 THEN PICKED = 3
R3 = RANDOM
IF R3 <> R2 THEN DRAWS = 1
END
