' Labels named as the 14-bit cores' include or instructions name things (F, OPTION, TRIS) are the
' program's own on a PIC18, which has none of them: GOSUB and GOTO reach them.
' device: 18F452
' cycles: 20000
' expect: XQ = 3
DEVICE 18F452
DIM XQ AS BYTE
XQ = 0
GOSUB F
GOTO OPTION
XQ = 100
TRIS: XQ = XQ + 1
END
F: XQ = XQ + 1
RETURN
OPTION: XQ = XQ + 1
GOTO TRIS
