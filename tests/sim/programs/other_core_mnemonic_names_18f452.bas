' On the PIC18 the older cores' TRIS and OPTION are no instructions: a CON or VAR of that name
' declares it like any other name.
' TRIS CON 3, OPTION VAR Q: Q = TRIS * 10 + 1 = 31 written through OPTION, then OPTION = OPTION + 1:
' Q = 32.
' device: 18F452
' cycles: 20000
' expect: Q = 32
DEVICE 18F452
DIM Q AS BYTE
TRIS CON 3
OPTION VAR Q
OPTION = TRIS * 10 + 1
OPTION = OPTION + 1
END
