DIM X AS BYTE
X = 1 2 3
X = X + 1 garbage
POKE PORTB, 1 garbage
