' STR, REP and macro values in HSEROUT and HRSOUT lists on the 16F877A's hardware port: an array in
' one bank, an array of 90 that runs from bank 0 into bank 1 (read through its linear address), a length
' shorter than the text, a zero element that ends the text early, a repeat count of 0, and the
' values of macros printed as numbers and sent as characters. 9600 baud at 4 MHz.
' device: 16F877A
' xtal: 4
' cycles: 1200000
' serial: PORTC.6 9600
' expect-serial: "abc|0123456789ABCDEFGHIJ|012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789|Hel|xy|--|=|258,7,\0\r\n"
DEVICE 16F877A
XTAL 4
DECLARE HSERIAL_BAUD 9600
DECLARE HSERIAL_TXSTA 36
DIM PAD[90] AS BYTE
DIM SPAN[24] AS BYTE
DIM SMALL[6] AS BYTE
DIM K AS BYTE
DIM N AS BYTE
DIM W AS WORD
DIM B AS BYTE
PICKW MACRO V1 \ WORD
    RETURN_WORD V1
ENDM
PICKB MACRO V1 \ BYTE
    RETURN_BYTE V1
ENDM
W = 258
B = 7
TRISC.6 = 0
STR SMALL = "abc", 0
FOR K = 0 TO 9
    SPAN[K] = "0" + K
NEXT
FOR K = 10 TO 19
    SPAN[K] = "A" + K - 10
NEXT
SPAN[20] = 0
FOR K = 0 TO 89
    PAD[K] = "0" + K // 10
NEXT
HSEROUT [STR SMALL, "|", STR SPAN, "|", STR PAD, "|"]
STR SMALL = "Hello", 0
N = 0
HRSOUT STR SMALL\3, "|", REP "x"\1, REP "y"\1, "|", REP "-"\2, REP "*"\N, "|", "=", "|"
HRSOUT DEC {PICKW W}, ",", DEC {PICKB B}, ",", {PICKB N}, 13, 10
END
