' A character in quotes is the number of its code wherever a number is read: an assignment and
' its expression, a comparison, a CASE, FOR bounds, a loop condition, an index, a SYMBOL value and
' the operand of a word operator, which still reads after a quoted character and a variable. A
' statement may follow CASE ELSE on its line, and UNTIL's condition ends at the colon.
' device: 12F509 16F877A 18F452
' cycles: 20000
' expect: B1 = 65
' expect: B2 = 98
' expect: W1 = 252
' expect: B3 = 1
' expect: B4 = 2
' expect: B5 = 3
' expect: B6 = 7
' expect: B7 = 67
' expect: B8 = 34
' expect: B9 = 58
' expect: B10 = 97
' expect: B11 = 48
' expect: B12 = 4
' expect: B13 = 2
' expect: B14 = 12
DEVICE 12F509
DIM B1 AS BYTE, B2 AS BYTE, B3 AS BYTE, B4 AS BYTE, B5 AS BYTE, B6 AS BYTE, B7 AS BYTE
DIM B8 AS BYTE, B9 AS BYTE, B10 AS BYTE, B11 AS BYTE, B12 AS BYTE, B13 AS BYTE, B14 AS BYTE, I AS BYTE
DIM W1 AS WORD
DIM BUF[3] AS BYTE
SYMBOL KC = "C"
B1 = "A"
B2 = "a" + 1
W1 = "A" * 2 + "z"
B3 = 0 : IF B1 = "A" THEN B3 = 1
SELECT B2
  CASE "a" : B4 = 1
  CASE "b" : B4 = 2
  CASE ELSE B4 = 3
END SELECT
B5 = 0 : FOR I = "a" TO "c" : B5 = B5 + 1 : NEXT
BUF["B" - 64] = 7 : B6 = BUF[2]
B7 = KC
B8 = """
B9 = ":"
B10 = "A" MAX "a"
B11 = B1 MIN "0"
B12 = 0 : WHILE B12 < "4" - "0" : INC B12 : WEND
I = 123 : B13 = I DIG 1
B14 = 0 : REPEAT : INC B14 : UNTIL B14 = "2" - "0" : B14 = B14 + 10
END
