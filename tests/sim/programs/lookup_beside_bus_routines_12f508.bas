' A one-page 12-bit part: the library's bus routines (whose failure paths only GOTOs reach) with a
' LOOKUP and a BRANCH, whose computed jumps must lie in the first 256 words, as the routines must.
' The code the routines only jump to stands behind the program, so the tables still find room there.
' V = LOOKUP 2 of [1, 2, 3, 4] = 3, K = 3 after the loop; BRANCH 1 goes to B1, which adds 10 each pass.
' device: 12F508
' cycles: 2000000
' expect: V = 3
' expect: K = 3
' expect: S = 30
DEVICE 12F508
DECLARE SDA_PIN GPIO.0
DECLARE SCL_PIN GPIO.1
DIM K AS BYTE, V AS BYTE, S AS BYTE, W1 AS WORD
S = 0
FOR K = 0 TO 2
W1 = COUNTER GPIO.5, 10
V = W1 DIG 2
V = LOOKUP K, [1, 2, 3, 4]
BUSOUT $A0, K + 8, [V]
BRANCH 1, [B0, B1]
B0: S = S + 1 : GOTO NX
B1: S = S + 10
NX:
NEXT
END
