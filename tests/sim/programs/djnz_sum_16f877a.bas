' PIC instructions written as statements, and a counting jump on a device of four code pages
' (DJNZ then decrements and jumps on the zero flag through the paging macro): 10 + 9 + ... + 1.
' device: 16F877A
' cycles: 5000
' expect: TOTAL = 55
' expect: STEPS = 0
DEVICE 16F877A
DIM STEPS AS BYTE
DIM TOTAL AS BYTE
CLRF TOTAL
MOVLW 10
MOVWF STEPS
AGAIN:
MOVF STEPS, W
ADDWF TOTAL, F
DJNZ STEPS, AGAIN
END
