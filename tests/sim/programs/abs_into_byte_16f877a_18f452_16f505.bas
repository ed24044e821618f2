' ABS of an expression into a BYTE keeps the low byte of the absolute value, negated in line. Every
' pair of 0, 51 ... 255 (equal pairs among them) is checked against the difference an IF takes the
' right way round: into a BYTE, into one of the operands, and from a WORD expression whose value is
' negative, positive or -32768 (whose absolute value's low byte is 0). ERRS counts the
' disagreements; NCASES proves every pair ran.
' device: 16F877A 18F452 16F505
' cycles: 400000
' expect: ERRS = 0
' expect: NCASES = 36
DEVICE 16F877A
DIM IA AS WORD, IB AS WORD
DIM A AS BYTE, B AS BYTE, XX AS BYTE, R AS BYTE, D AS BYTE
DIM WW AS WORD, WREF AS WORD
DIM ERRS AS BYTE, NCASES AS BYTE
FOR IA = 0 TO 255 STEP 51
    FOR IB = 0 TO 255 STEP 51
        A = IA : B = IB : INC NCASES
        IF A >= B THEN R = A - B ELSE R = B - A
        XX = ABS (A - B) : IF XX <> R THEN INC ERRS
        D = A : D = ABS (D - B) : IF D <> R THEN INC ERRS
        D = B : D = ABS (A - D) : IF D <> R THEN INC ERRS
        XX = ABS (B - A) : IF XX <> R THEN INC ERRS
        ' a WORD expression: 300 + A - B lies from 45 to 555
        WW = 300 + A : WW = WW - B
        IF WW >= 300 THEN WREF = WW - 300 ELSE WREF = 300 - WW
        XX = ABS (300 - WW) : IF XX <> WREF.LOWBYTE THEN INC ERRS
        XX = ABS (WW - 300) : IF XX <> WREF.LOWBYTE THEN INC ERRS
    NEXT
NEXT
A = 0 : B = 0
WW = 32768 : XX = 7 : XX = ABS (WW - B) : IF XX <> 0 THEN INC ERRS
WW = 32767 : XX = ABS (WW - A) : IF XX <> 255 THEN INC ERRS
END
