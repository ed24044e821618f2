' BASIC statements between #WHILE and #ENDW are assembled once a round, REMARKS on as by default;
' a macro's name with a colon against it after another statement of the line is its call.
' device: 12F509 16F877A 18F452
' end: FIN
' cycles: 20000
' expect: R4 = 4
' expect: R5 = 8
' expect: CNT = 3
DEVICE 16F877A
DIM R4 AS BYTE, R5 AS BYTE, CNT AS BYTE, Y AS BYTE
BUMP MACRO
  CNT = CNT + 1
ENDM
R4 = 0 : R5 = 0 : CNT = 0 : Y = 5
@ variable kk = 0
#WHILE kk < 4
INC R4
R5 = R5 + 2
@ variable kk = kk + 1
#ENDW
Y = Y : BUMP: BUMP
BUMP
FIN: GOTO FIN
