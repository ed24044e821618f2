' #ENABLE MULTIPLY on the 12-bit core with nothing else asking for the routine: in-line assembler
' loads the operands into PP3 and PP1 and calls m@py, which leaves the product in PP2 and PP2H.
' device: 12F509
' cycles: 2000
' expect: PRODUCT = 21000
DEVICE 12F509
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
        movf PP2, w
        movwf PRODUCT
        movf PP2H, w
        movwf PRODUCTH
ENDASM
END
