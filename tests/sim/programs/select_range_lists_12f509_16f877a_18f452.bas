' A CASE list may hold ranges anywhere among its items, beside values and comparisons. A range
' followed by more items picks the line when the selector lies within it; otherwise the next items
' are tried. Each routine is run for every value of its selector, and the values each line picked
' are counted and summed (plain arithmetic over the lists):
' LETTERS: CASE "A" TO "Z", "a" TO "z" -> 65..90 and 97..122: 52 values, sum 2015 + 2847 = 4862;
'   CASE "0" TO "9", "_" -> 48..57 and 95: 11 values, sum 525 + 95 = 620.
' MIXED: CASE 1 TO 3, 7 -> 4 values, sum 13; CASE 20, 30 TO 40, > 250 -> 1 + 11 + 5 = 17 values,
'   sum 20 + 385 + 1265 = 1670; CASE LO + 1 TO HI + 2, 100 TO 102, 105 with LO = 49, HI = 58 (the
'   bounds are expressions, computed in temporaries) -> 50..60, 100..102, 105: 15 values, sum
'   605 + 303 + 105 = 1013; CASE 200 TO 210, 220 TO 230 (a range after a range) -> 22 values,
'   sum 2255 + 2475 = 4730; the other 198 values fall to CASE ELSE.
' WIDE: a WORD selector, CASE 1000 TO 2000, 5, 3000 TO 3001 over 0..3100: 1001 + 1 + 2 = 1004.
' device: 12F509 16F877A 18F452
' cycles: 900000
' expect: CL2 = 52
' expect: SL2 = 4862
' expect: CL1 = 11
' expect: SL1 = 620
' expect: C10 = 4
' expect: S10 = 13
' expect: C20 = 17
' expect: S20 = 1670
' expect: C30 = 15
' expect: S30 = 1013
' expect: C40 = 22
' expect: S40 = 4730
' expect: C50 = 198
' expect: WC = 1004
DEVICE 12F509
DIM X AS BYTE
DIM R AS BYTE
DIM LO AS BYTE
DIM HI AS BYTE
DIM H AS WORD
DIM CL1 AS BYTE
DIM CL2 AS BYTE
DIM SL1 AS WORD
DIM SL2 AS WORD
DIM C10 AS BYTE
DIM C20 AS BYTE
DIM C30 AS BYTE
DIM C40 AS BYTE
DIM C50 AS BYTE
DIM S10 AS WORD
DIM S20 AS WORD
DIM S30 AS WORD
DIM S40 AS WORD
DIM WC AS WORD
LO = 49 : HI = 58
X = 0
REPEAT
    GOSUB LETTERS
    IF R = 1 THEN CL1 = CL1 + 1 : SL1 = SL1 + X
    IF R = 2 THEN CL2 = CL2 + 1 : SL2 = SL2 + X
    GOSUB MIXED
    IF R = 10 THEN C10 = C10 + 1 : S10 = S10 + X
    IF R = 20 THEN C20 = C20 + 1 : S20 = S20 + X
    IF R = 30 THEN C30 = C30 + 1 : S30 = S30 + X
    IF R = 40 THEN C40 = C40 + 1 : S40 = S40 + X
    IF R = 50 THEN C50 = C50 + 1
    X = X + 1
UNTIL X = 0
H = 0
REPEAT
    GOSUB WIDE
    H = H + 1
UNTIL H > 3100
GOTO FINISH

LETTERS:
R = 3
SELECT X
    CASE "A" TO "Z", "a" TO "z" : R = 2
    CASE "0" TO "9", "_"
        R = 1
    CASE ELSE : R = 3
ENDSELECT
RETURN

MIXED:
R = 0
SELECT X
    CASE 1 TO 3, 7 : R = 10
    CASE 20, 30 TO 40, > 250
        R = 20
    CASE LO + 1 TO HI + 2, 100 TO 102, 105 : R = 30
    CASE 200 TO 210, 220 TO 230
        R = 40
    CASE ELSE : R = 50
ENDSELECT
RETURN

WIDE:
SELECT H
    CASE 1000 TO 2000, 5, 3000 TO 3001 : WC = WC + 1
ENDSELECT
RETURN

FINISH: END
