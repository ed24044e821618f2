' #ENABLE MULTIPLY with nothing else asking for the routine: in-line assembler loads the operands into
' PP3 and PP1 and calls m@py, which leaves the low byte of the product in W and the high byte in PP2H.
' device: 16F877A 18F452
' cycles: 2000
' expect: PRODUCT = 21000
DEVICE 16F877A
DIM PRODUCT AS WORD
#ENABLE MULTIPLY
ASM
        movlw 44
        movwf PP3
        movlw 1
        movwf PP3H
        movlw 70
        movwf PP1
        clrf PP1H
        call m@py
        movwf PRODUCT
        movf PP2H, w
        movwf PRODUCTH
ENDASM
END
