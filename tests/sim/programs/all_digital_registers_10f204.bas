' ALL_DIGITAL = TRUE on the 10F204 turns the comparator off: CMPON (CMCON0 bit 3) cleared from
' the reset value %11111111: CMCON0 = %11110111 = $F7.
' device: 10F204
' cycles: 20000
' expect: CMCON0 = $F7
DEVICE 10F204
ALL_DIGITAL = TRUE
END
