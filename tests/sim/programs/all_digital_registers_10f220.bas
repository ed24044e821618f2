' ALL_DIGITAL = TRUE on the 10F220 clears ANS1 and ANS0 (ADCON0 bits 7 and 6) of ADCON0's reset
' value %11001100: ADCON0 = %00001100 = $0C. Then ALL_DIGITAL = FALSE gives the pins back to the
' converter, and the value is kept in A0 between: A0 = $0C, ADCON0 = $CC at the end.
' device: 10F220
' cycles: 20000
' expect: A0 = $0C
' expect: ADCON0 = $CC
DEVICE 10F220
DIM A0 AS BYTE
ALL_DIGITAL = TRUE
A0 = ADCON0
ALL_DIGITAL = FALSE
END
