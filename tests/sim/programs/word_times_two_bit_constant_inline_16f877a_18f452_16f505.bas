' A WORD times a constant of two set bits, made by shifts and one addition where no other product
' needs the multiply routine: in place and into another WORD, a factor whose shifts take a counted
' loop (192: six and one), and products past 16 bits kept to the WORD's width.
' device: 16F877A 18F452 16F505
' expect: R1 = 3702
' expect: W1 = 54464
' expect: R2 = 40320
DEVICE 16F877A
DIM W1 AS WORD, W2 AS WORD, R1 AS WORD, R2 AS WORD
W2 = 1234
W1 = 40000
R1 = W2 * 3
W1 = W1 * 3
R2 = W2 * 192
END
