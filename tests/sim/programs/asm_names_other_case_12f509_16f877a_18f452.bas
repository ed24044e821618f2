' In-line assembler that names registers, bits, variables and its own labels in other letters than
' their definitions: the assembler finds each (the compiler writes the name as it is defined), on
' every core. The variables are declared in mixed case; the block writes them in lower case, upper
' case and mixed case, and its label is defined in lower case and jumped to in upper case.
' device: 12F509 16F877A 18F452
' expect: Total = 7
' expect: COPY = 7
' expect: FLAGS = 2
' expect: TARDY = 3
DEVICE 16F877A
DIM Total AS BYTE
DIM copy AS BYTE
DIM Flags AS BYTE
DIM Tardy AS BYTE
Total = 0
Flags = 0
ASM
        movlw 7
        movwf total             ; the variable, declared as Total
        movf TOTAL, w
        movwf Copy
        bsf status, c           ; a register and its bit in lower case
        btfsc Status, C
        incf flags, f
        goto SKIP_IT
        incf flags, f           ; jumped over
skip_it
        bcf STATUS, c
        btfss status, C
        incf FLAGS, f
ENDASM
@ movlw 3
@ movwf tardy
END
