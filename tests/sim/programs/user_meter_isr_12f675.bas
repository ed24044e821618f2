' A small meter on a 12F675 at 4 MHz as a user writes it: Timer0 interrupts every 2048 cycles and
' the handler counts the ticks in a WORD, while the main program reads weights from the EEPROM
' (EREAD) and values from a LOOKUP table, sums their products in a WORD (wrapping at 16 bits), adds
' three times each running sum into a DWORD (with the DWORD in the expression, all 32 bits of the
' product) and counts the values by class with SELECT CASE, with a delay in each pass. A single
' product into a DWORD keeps all its bits. The handler must have counted all along: a copy of the
' count taken with the interrupts off for a moment is past 10, and it goes on once they are on.
' device: 12F675
' cycles: 3000000
' expect: ACC = 34975
' expect: D = 988200
' expect: P3 = 104925
' expect: LOW1 = 5
' expect: MID1 = 10
' expect: HIGH1 = 5
' expect: TOK = 1
DEVICE 12F675
XTAL 4
CONFIG INTRC_OSC_NOCLKOUT, WDT_OFF, MCLRE_OFF, PWRTE_ON
ON_INTERRUPT GOTO ISR
DIM TICKS AS WORD, SEEN AS WORD, I AS BYTE, K AS BYTE, V AS BYTE, E AS BYTE
DIM ACC AS WORD, D AS DWORD, P3 AS DWORD, LOW1 AS BYTE, MID1 AS BYTE, HIGH1 AS BYTE, TOK AS BYTE
EDATA 7, 11, 13, 17
GOTO MAIN
ISR:
    IF INTCON.2 = 1 THEN
        INTCON.2 = 0
        INC TICKS
    ENDIF
    CONTEXT RESTORE
MAIN:
    TICKS = 0 : ACC = 0 : D = 0 : LOW1 = 0 : MID1 = 0 : HIGH1 = 0
    OPTION_REG = %10000010
    INTCON = %10100000
    FOR I = 0 TO 19
        K = I & 3
        V = LOOKUP K, [5, 10, 200, 250]
        E = EREAD K
        ACC = ACC + V * E
        D = D + ACC * 3
        SELECT CASE V
            CASE < 10 : INC LOW1
            CASE 10 TO 200 : INC MID1
            CASE ELSE : INC HIGH1
        END SELECT
        DELAYMS 2
    NEXT
    P3 = ACC * 3
    INTCON.7 = 0
    SEEN = TICKS
    INTCON.7 = 1
    DELAYMS 20
    INTCON.7 = 0
    TOK = 0
    IF SEEN > 10 THEN
        IF TICKS > SEEN THEN TOK = 1
    ENDIF
    END
