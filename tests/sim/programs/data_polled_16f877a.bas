' A DATA table in a program that polls a software interrupt before its statements: no poll call may
' stand between the table's entries, or every later entry would shift.
' device: 16F877A
' end: FINISH
' cycles: 5000
' expect: A1 = 1
' expect: A2 = 2
' expect: A3 = 3
' expect: A4 = 4
DEVICE 16F877A
DIM A1 AS BYTE
DIM A2 AS BYTE
DIM A3 AS BYTE
DIM A4 AS BYTE
ON_SOFTWARE_INTERRUPT GOTO HANDLER
DATA 1, 2
DATA 3
DATA 4
READ A1 : READ A2 : READ A3 : READ A4
FINISH: GOTO FINISH
HANDLER: GOTO FINISH
