' A statement after a declaration on the same line: the pass that writes the code keeps the rows of
' the pass before and passes over the declaration's text, and compiles what follows it.
' device: 16F877A
' end: FINISH
' cycles: 2000
' expect: XV = 5
' expect: CNT = 7
' expect: KV = 9
DEVICE 16F877A
DIM XV AS BYTE : XV = 5
CNT VAR BYTE : CNT = 6
SYMBOL LED = PORTB.0 : CNT = CNT + 1
LIMIT CON 9 : DIM KV AS BYTE
KV = LIMIT
FINISH: GOTO FINISH
