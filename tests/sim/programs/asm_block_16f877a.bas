' In-line assembler on the 14-bit core: an ASM block with its own label and loop, written as typed
' (lower case, comments) with an assembler macro defined and called in it; an ASM- block that keeps
' the compiler's RAM bank; assembler directives that choose between BASIC statements, and an #ERROR
' the assembler never reaches.
' device: 16F877A
' end: FINISH
' cycles: 2000
' expect: TALLY = 9
' expect: PICKED = 1
' expect: DEFINED = 3
DEVICE 16F877A
DIM TALLY AS BYTE
DIM LOOPS AS BYTE
DIM PICKED AS BYTE
DIM DEFINED AS BYTE
TALLY = 5
ASM
        movlw 3         ; three times round
        movwf LOOPS
again   incf TALLY, f
        decfsz LOOPS, f
        goto again
bump    macro
        incf TALLY, f
        endm
        bump
ENDASM
#DEFINE TWO 2
#IF TWO == 2
PICKED = 1
#ELSE
PICKED = 2
#ENDIF
#IFDEF TWO
DEFINED = 3
#ENDIF
#IF 0
#ERROR "not reached"
#ENDIF
ASM-
        nop
ENDASM-
FINISH: GOTO FINISH
