' On the 14-bit core too, a function whose argument is written in parentheses takes that group
' alone as its argument (ABS, DCD, NCD, the integer SQR), whatever follows the ")" belonging to the
' expression around the call, as the whole value of a variable or an array element and inside an
' expression; an argument without parentheses keeps reading the rest as before.
' device: 16F877A
' cycles: 400000
' expect: W1 = 6
' expect: W2 = 11
' expect: W3 = 9
' expect: W4 = 10
' expect: W5 = 4
' expect: W6 = 5
' expect: W7 = 4
' expect: E1 = 17
DEVICE 16F877A
DIM X AS WORD
DIM Y AS WORD
DIM W1 AS WORD
DIM W2 AS WORD
DIM W3 AS WORD
DIM W4 AS WORD
DIM W5 AS WORD
DIM W6 AS WORD
DIM W7 AS WORD
DIM ELEMENTS[2] AS WORD
DIM E1 AS WORD
X = -5
Y = 16
W1 = ABS(X) + 1
W2 = 1 + ABS(X) * 2
W3 = DCD(3) + 1
W4 = NCD(Y) * 2
W5 = SQR(Y)
W6 = SQR(Y) + 1
W7 = SQR Y + 1
ELEMENTS[1] = DCD(4) + 1
E1 = ELEMENTS[1]
END
