' In-line assembler: an ASM block that selects another bank, and lines that begin with "@". After
' ENDASM the compiler selects bank 0 again, so the assignment after the block reaches AVAL and not
' the byte at its address in the bank the block left selected.
' device: 16F877A
' expect: AVAL = 5
' expect: BVAL = 7
' expect: CVAL = 9
DEVICE 16F877A
DIM AVAL AS BYTE
DIM CVAL AS BYTE
DIM FILL1[94] AS BYTE
DIM BVAL AS BYTE
AVAL = 1
BVAL = 2
CVAL = 3
ASM
    banksel BVAL
    movlw 7
    movwf BVAL
ENDASM
AVAL = 5
@ movlw 9
@ movwf CVAL
END
