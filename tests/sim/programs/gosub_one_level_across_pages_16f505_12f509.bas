' GOSUBs that never nest on the 12-bit core, where the stack is one byte that GOSUB writes and the
' return stubs count down: a subroutine in the first code page called from both pages, one in the
' upper half of the second (which a CALL cannot reach) returning from one of two places, a GOSUB
' made with a variable of the second RAM bank selected, and a subroutine that leaves that bank
' selected when it returns. Each point the run passes notes its order (PASSED counts them); S1 and
' S2 keep both of their visits, four bits each.
' device: 16F505 12F509
' expect: M1 = 1
' expect: S1 = $26
' expect: M2 = 3
' expect: S2 = $4A
' expect: M3 = 7
' expect: FAR = 106
' expect: M4 = 9
' expect: M5 = 11
DEVICE 16F505
DIM PASSED AS BYTE, EARLY AS BYTE
DIM M1 AS BYTE, M2 AS BYTE, M3 AS BYTE, M4 AS BYTE, M5 AS BYTE, S1 AS BYTE, S2 AS BYTE
DIM FAR AS BYTE AT $30
PASSED = 0 : EARLY = 0 : S1 = 0 : S2 = 0
INC PASSED : M1 = PASSED
GOSUB SUB1
INC PASSED : M2 = PASSED
GOSUB SUB2
GOTO PAGE1
BACK: INC PASSED : M3 = PASSED
FAR = 5
GOSUB SUBFAR
INC PASSED : M4 = PASSED
EARLY = 1
GOSUB SUB2
INC PASSED : M5 = PASSED
END

ORG $220
PAGE1: GOSUB SUB1
GOTO BACK

ORG $320
SUB2: INC PASSED : S2 = (S2 << 4) | PASSED
IF EARLY = 1 THEN
  RETURN
ENDIF
INC PASSED
RETURN

' Placed last, so that no GOSUB follows them: the program's flow never nests.
ORG $100
SUB1: INC PASSED : S1 = (S1 << 4) | PASSED
RETURN

SUBFAR: INC PASSED
FAR = FAR + 101
RETURN
