' A BYTE times a constant below 256 is shifts and additions into a BYTE or a WORD while no other
' product needs the byte multiply routine and the inline forms take fewer words more than their calls
' than the routine: products wrapping at the BYTE's width, in place and into another variable, a
' WORD operand counting by its low byte into a BYTE.
' device: 16F877A 18F452 16F505
' expect: XB = 16
' expect: WW = 2000
' expect: B3 = 253
' expect: WY = 600
DEVICE 16F877A
DIM B1 AS BYTE, B3 AS BYTE, XB AS BYTE, WW AS WORD, WY AS WORD, WV AS WORD
B1 = 200 : B3 = 255 : WV = 1000
XB = WV * 10
WW = B1 * 10
B3 = B3 * 3
WY = B1 * 3
END
