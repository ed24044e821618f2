' On the 12-bit core `gosub` in the program's assembler text is the library's gosub macro, as the
' GOSUB statement is: it pushes onto the software return stack and leaves a return stub at the top
' of program memory, whether a statement's GOSUB asks for them too or not. Here the only GOSUBs are
' assembler text: one in an ASM block, one in an @ line, one written after a label of its own, and
' one in a subroutine that an @ line called, so that they nest two deep and RETURN pops the stack.
' Each point the run passes notes its order (PASSED counts them).
' device: 16F505 12F509 16F57
' expect: A1 = 1
' expect: S1 = 2
' expect: A2 = 3
' expect: S2 = 4
' expect: T1 = 5
' expect: S3 = 6
' expect: A3 = 7
' expect: S4 = 8
' expect: A4 = 9
DEVICE 16F505
DIM PASSED AS BYTE
DIM A1 AS BYTE, A2 AS BYTE, A3 AS BYTE, A4 AS BYTE
DIM S1 AS BYTE, S2 AS BYTE, S3 AS BYTE, S4 AS BYTE, T1 AS BYTE
PASSED = 0
INC PASSED : A1 = PASSED
ASM
  gosub SUBS
ENDASM
INC PASSED : A2 = PASSED
@ gosub SUBT
INC PASSED : A3 = PASSED
ASM
AGAIN gosub SUBS
ENDASM
INC PASSED : A4 = PASSED
END

SUBS: INC PASSED
IF PASSED = 2 THEN S1 = PASSED
IF PASSED = 8 THEN S4 = PASSED
RETURN

SUBT: INC PASSED : S2 = PASSED
@ gosub SUBU
INC PASSED : S3 = PASSED
RETURN

SUBU: INC PASSED : T1 = PASSED
RETURN
