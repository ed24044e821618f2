' Byte products into a WORD and into a BYTE (the low byte of the product), and byte quotients and
' remainders, by variables and by constants, against plain arithmetic: divisors above 128 and a
' variable holding 0 among them (the quotient 255 into a BYTE, 65535 into a WORD, the dividend as the
' remainder).
' device: 16F877A 18F452 16F505
' expect: BQ0 = 1
' expect: BR0 = 55
' expect: BQ1 = 1
' expect: BR1 = 71
' expect: BQ2 = 255
' expect: BR2 = 0
' expect: BQ3 = 0
' expect: BR3 = 0
' expect: BQ4 = 0
' expect: BR4 = 254
' expect: BQ5 = 9
' expect: BR5 = 9
' expect: KQ = 25
' expect: KR = 3
' expect: KC = 7
' expect: ZQ = 255
' expect: ZW = 65535
' expect: ZR = 77
' expect: P0 = 65025
' expect: L0 = 1
' expect: P1 = 2000
' expect: L1 = 208
' expect: P2 = 91
' expect: L2 = 91
' expect: P3 = 0
' expect: L3 = 0
' expect: K0 = 770
' expect: K1 = 2
' expect: K2 = 63750
DEVICE 16F877A
DIM BA AS BYTE, BM AS BYTE
DIM P0 AS WORD, L0 AS BYTE
DIM P1 AS WORD, L1 AS BYTE
DIM P2 AS WORD, L2 AS BYTE
DIM P3 AS WORD, L3 AS BYTE
DIM BQ0, BR0, BQ1, BR1, BQ2, BR2, BQ3, BR3, BQ4, BR4, BQ5, BR5 AS BYTE
DIM KQ AS BYTE, KR AS BYTE, KC AS BYTE, ZQ AS BYTE, ZW AS WORD, ZR AS BYTE
DIM K0 AS WORD, K1 AS BYTE, K2 AS WORD
BA = 255 : BM = 255 : P0 = BA * BM : L0 = BA * BM
BA = 200 : BM = 10 : P1 = BA * BM : L1 = BA * BM
BA = 13 : BM = 7 : P2 = BA * BM : L2 = BA * BM
BA = 0 : BM = 99 : P3 = BA * BM : L3 = BA * BM
BA = 77 : K0 = BA * 10 : K1 = BA * 10 : BA = 250 : K2 = 255 * BA
BA = 255 : BM = 200 : BQ0 = BA / BM : BR0 = BA // BM
BA = 200 : BM = 129 : BQ1 = BA / BM : BR1 = BA // BM
BA = 255 : BM = 1 : BQ2 = BA / BM : BR2 = BA // BM
BA = 0 : BM = 7 : BQ3 = BA / BM : BR3 = BA // BM
BA = 254 : BM = 255 : BQ4 = BA / BM : BR4 = BA // BM
BA = 99 : BM = 10 : BQ5 = BA / BM : BR5 = BA // BM
BA = 253 : KQ = BA / 10 : KR = BA // 10 : BM = 35 : KC = 250 / BM
BA = 77 : BM = 0 : ZQ = BA / BM : ZW = BA / BM : ZR = BA // BM
END
