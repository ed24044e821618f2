' SELECT CASE on a BYTE with ranges of constants, each value 0 to 255 run through it once and each
' arm counted: the range bounds belong to the range, a range in a list jumps to the arm when it
' holds, a range whose upper bound is a CON takes its value, a range written high to low holds no
' value, and CASE ELSE takes the rest. The counts are the sizes of the ranges, worked out by hand.
' device: 16F877A 18F452 16F505
' expect: A0 = 1
' expect: A1 = 5
' expect: A2 = 22
' expect: A3 = 6
' expect: A4 = 0
' expect: A5 = 1
' expect: A6 = 6
' expect: AE = 215
DEVICE 16F877A
LIM CON 70
DIM W AS WORD, V AS BYTE
DIM A0 AS BYTE, A1 AS BYTE, A2 AS BYTE, A3 AS BYTE, A4 AS BYTE, A5 AS BYTE, A6 AS BYTE, AE AS BYTE
A0 = 0 : A1 = 0 : A2 = 0 : A3 = 0 : A4 = 0 : A5 = 0 : A6 = 0 : AE = 0
FOR W = 0 TO 255
    V = W
    SELECT CASE V
    CASE 0 TO 0
        INC A0
    CASE 1 TO 5
        INC A1
    CASE 10 TO 20, 30 TO 40
        INC A2
    CASE 250 TO 255
        INC A3
    CASE 100 TO 50
        INC A4
    CASE 60 TO 60
        INC A5
    CASE 65 TO LIM
        INC A6
    CASE ELSE
        INC AE
    ENDSELECT
NEXT
END
