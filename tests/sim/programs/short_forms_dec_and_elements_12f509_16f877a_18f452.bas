' The shortest forms of a WORD decremented in place and of an array element read straight into its
' destination or cleared in place, at their edges: DEC from 0 wraps to 65535, from 256 it borrows
' into the high byte, from 1 it reaches 0; a subtraction of whole 256s leaves the low byte; BYTE and
' WORD elements go into BYTE, WORD and BIT variables and a zero goes into BYTE and WORD
' elements beside elements that keep their value.
' device: 12F509 16F877A 18F452
' expect: W0 = 65535
' expect: W1 = 255
' expect: W2 = 0
' expect: W3 = $1234
' expect: W4 = $FF34
' expect: W5 = $3412
' expect: B1 = 7
' expect: W6 = 1300
' expect: B2 = $14
' expect: W7 = 9
' expect: ZB = %1101
' expect: ZW = 2
DEVICE 16F877A
DIM W0 AS WORD, W1 AS WORD, W2 AS WORD, W3 AS WORD, W4 AS WORD, W5 AS WORD, W6 AS WORD
DIM B1 AS BYTE, B2 AS BYTE, W7 AS WORD, FLAG AS BIT, ZB AS BYTE, ZW AS BYTE, K AS BYTE
DIM BA[3] AS BYTE
DIM WA[3] AS WORD
W0 = 0 : W1 = 256 : W2 = 1 : W3 = $1334 : W4 = $0134 : W5 = $3412
DEC W0
DEC W1
DEC W2
W3 = W3 - 256
W4 = W4 - 512
W5 = W5 - 0
BA[0] = 7 : BA[1] = 9 : BA[2] = 1
WA[0] = 1300 : WA[1] = 20 : WA[2] = 555
K = 0
B1 = BA[K]
W6 = WA[K]
K = 1
B2 = WA[K]
W7 = $FF00 : W7 = BA[K]
K = 2
FLAG = BA[K]
ZB = 0
ZB.3 = FLAG
' A zero into the middle elements only.
K = 1
BA[K] = 0
WA[K] = 0
ZW = 0
IF BA[0] = 7 THEN ZB.0 = 1
IF BA[1] = 0 THEN ZB.1 = 0 ELSE ZB.1 = 1
IF BA[2] = 1 THEN ZB.2 = 1
IF WA[1] = 0 THEN INC ZW
IF WA[0] = 1300 AND WA[2] = 555 THEN INC ZW
END
