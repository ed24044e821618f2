' On the 12-bit core the 14-bit core's ADDLW, SUBLW and RETFIE are no instructions: a CON or VAR
' of that name declares it like any other name.
' ADDLW CON 5, SUBLW CON 2: R = ADDLW - SUBLW + 4 = 7, written through RETFIE, a VAR alias of R.
' device: 12F509
' cycles: 20000
' expect: R = 7
DEVICE 12F509
DIM R AS BYTE
ADDLW CON 5
SUBLW CON 2
RETFIE VAR R
RETFIE = ADDLW - SUBLW + 4
END
