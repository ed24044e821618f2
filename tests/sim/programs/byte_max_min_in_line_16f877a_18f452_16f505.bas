' MAX and MIN of two BYTEs, or of a BYTE and a constant up to 255, are chosen in line. Every pair of
' 0, 51 ... 255 (equal pairs among them) goes through each form and is checked against the choice an
' IF makes: into a BYTE, into a WORD (whose high byte must be 0), with a constant on either side, into
' a destination that is one of the operands, and inside a larger expression. ERRS counts the
' disagreements; NCASES proves every pair ran.
' device: 16F877A 18F452 16F505
' cycles: 400000
' expect: ERRS = 0
' expect: NCASES = 36
DEVICE 16F877A
DIM IA AS WORD, IB AS WORD
DIM A AS BYTE, B AS BYTE, XX AS BYTE, HI AS BYTE, LO AS BYTE, D AS BYTE
DIM WW AS WORD
DIM ERRS AS BYTE, NCASES AS BYTE
FOR IA = 0 TO 255 STEP 51
    FOR IB = 0 TO 255 STEP 51
        A = IA : B = IB : INC NCASES
        IF A >= B THEN HI = A : LO = B ELSE HI = B : LO = A
        XX = A MAX B : IF XX <> HI THEN INC ERRS
        XX = A MIN B : IF XX <> LO THEN INC ERRS
        WW = 12345 : WW = A MAX B : IF WW <> HI THEN INC ERRS
        WW = 12345 : WW = A MIN B : IF WW <> LO THEN INC ERRS
        D = A : D = D MAX B : IF D <> HI THEN INC ERRS
        D = B : D = A MIN D : IF D <> LO THEN INC ERRS
        XX = (A MAX B) + A : D = HI + A : IF XX <> D THEN INC ERRS
        ' a constant on either side: B stands in for it in HI and LO
        IF B = 102 THEN
            XX = A MAX 102 : IF XX <> HI THEN INC ERRS
            XX = 102 MIN A : IF XX <> LO THEN INC ERRS
        ENDIF
        XX = A MAX 0 : IF XX <> A THEN INC ERRS
        XX = 255 MAX A : IF XX <> 255 THEN INC ERRS
        XX = A MIN 255 : IF XX <> A THEN INC ERRS
        XX = 0 MIN A : IF XX <> 0 THEN INC ERRS
    NEXT
NEXT
END
