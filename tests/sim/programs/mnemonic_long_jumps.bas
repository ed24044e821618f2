' LGOTO and LJUMP jump to the label that follows them, from any page; the statement after each is
' passed over.
' device: 16F505 16F877A 18F452
' expect: R = 3
DEVICE 16F877A
DIM R AS BYTE
R = 1
LGOTO J1
R = 100
J1: R = R + 1
LJUMP J2
R = 100
J2: R = R + 1
END
