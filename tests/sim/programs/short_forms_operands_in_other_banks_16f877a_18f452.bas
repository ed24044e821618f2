' The in-line forms of MAX, MIN, ABS into a BYTE and a bit's toggle with operands and destinations
' away from bank 0 (bank 1 and bank 3 on the 16F877A, the access bank and bank 1 on the 18F452): every
' pair of 0, 51 ... 255 is checked against the choice an IF makes (the difference HI - LO for ABS),
' into a destination in another bank than either operand and into one of the operands. ERRS counts
' the disagreements; NCASES proves every pair ran. A bit of a variable in bank 3 (bank 1 on the
' 18F452) is toggled in place twice for each pair and once more at the end.
' device: 16F877A 18F452
' cycles: 400000
' expect: ERRS = 0
' expect: NCASES = 36
' expect: T = %01000010
DEVICE 16F877A
DIM IA AS WORD, IB AS WORD
DIM A AS BYTE AT $A0
DIM B AS BYTE AT $1A0
DIM XX AS BYTE AT $A1
DIM D AS BYTE AT $1A1
DIM T AS BYTE AT $1A2
DIM HI AS BYTE, LO AS BYTE
DIM ERRS AS BYTE, NCASES AS BYTE
T = %01000000
FOR IA = 0 TO 255 STEP 51
    FOR IB = 0 TO 255 STEP 51
        A = IA : B = IB : INC NCASES
        IF A >= B THEN HI = A : LO = B ELSE HI = B : LO = A
        XX = A MAX B : IF XX <> HI THEN INC ERRS
        XX = B MIN A : IF XX <> LO THEN INC ERRS
        D = A MIN B : IF D <> LO THEN INC ERRS
        D = B : D = D MAX A : IF D <> HI THEN INC ERRS
        XX = A MAX 102 : IF B = 102 AND XX <> HI THEN INC ERRS
        XX = 102 MIN B : IF A = 102 AND XX <> LO THEN INC ERRS
        T.6 = ~T.6 : T.6 = ~T.6
        XX = ABS (A - B) : D = HI - LO : IF XX <> D THEN INC ERRS
        D = A : D = ABS (B - D) : XX = HI - LO : IF D <> XX THEN INC ERRS
    NEXT
NEXT
T.1 = ~T.1
END
