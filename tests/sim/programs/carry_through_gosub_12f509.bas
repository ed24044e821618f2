' A program may hand its own subroutine a flag in the carry and get one back. On this two-page part
' GOSUB calls go@sub and jumps to the subroutine with the page bits of STATUS set, and the subroutine
' stands before the GOSUB, in page 0: choosing page 0 must leave the carry as the program set it,
' both ways.
' device: 12F509
' end: FINISH
' cycles: 20000
' expect: GOTSET = 1
' expect: GOTCLEAR = 0
' expect: BACK = 1
DEVICE 12F509
DIM GOTSET AS BYTE
DIM GOTCLEAR AS BYTE
DIM SEEN AS BYTE
DIM BACK AS BYTE
GOTO MAIN
TAKE:
SEEN = 0
IF STATUS.0 = 1 THEN SEEN = 1
RETURN
GIVE:
STATUS.0 = 1
RETURN
MAIN:
STATUS.0 = 1
GOSUB TAKE
GOTSET = SEEN
STATUS.0 = 0
GOSUB TAKE
GOTCLEAR = SEEN
STATUS.0 = 0
GOSUB GIVE
BACK = 0
IF STATUS.0 = 1 THEN BACK = 1
FINISH: GOTO FINISH
