' A WORD that would straddle the end of bank 0 of the 12-bit core (its low byte at address 31, its
' high byte at 48) starts bank 1 instead: LOOKUPL's routine reads a WORD entry's high byte from the
' next address, which across the gap is no RAM of the variable.
' device: 12F509
' end: FINISH
' cycles: 3000
' expect: RW = 4660
' expect: SW = 7
DEVICE 12F509
DIM PAD[15] AS BYTE
DIM WV AS WORD
DIM IX AS BYTE
DIM RW AS WORD
DIM SW AS WORD
WV = $1234
IX = 0
RW = LOOKUPL IX, [WV, 7]
IX = 1
SW = LOOKUPL IX, [WV, 7]
FINISH: GOTO FINISH
