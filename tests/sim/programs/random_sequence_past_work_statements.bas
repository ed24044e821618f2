' RANDOM's state has two bytes of its own on every core, so statements between two RANDOMs that use
' the library's work bytes (a division, a multiplication, decimal printing) leave the sequence as
' it was. From SEED 1234, with each step shifting left and taking bit 15 ^ bit 4 ^ bit 2 ^ bit 1 into
' bit 0, the values are 2468, 4937, 9874 and 19748 (worked by hand from the binary of 1234). The
' 16-bit core's generator takes other bits (15, 14, 12 and 3), so its sequence is another.
' device: 12F509 16F505 16F877A
' cycles: 200000
' expect: R1 = 2468
' expect: R2 = 4937
' expect: R3 = 9874
' expect: R4 = 19748
' expect: QD = 333
' expect: QM = 2331
DEVICE 12F509
DIM R1 AS WORD, R2 AS WORD, R3 AS WORD, R4 AS WORD, QD AS WORD, QM AS WORD, WV AS WORD
WV = 1000
SEED 1234
R1 = RANDOM
QD = WV / 3
R2 = RANDOM
QM = QD * 7
R3 = RANDOM
RSOUT DEC WV
R4 = RANDOM
END
