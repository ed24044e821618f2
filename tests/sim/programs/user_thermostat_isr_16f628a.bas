' A thermostat log on a 16F628A at 20 MHz as a user writes it: Timer0 interrupts every 2048 cycles
' and the handler writes the tick count's low byte into a ring of 64 bytes, which with the WORD log
' of 24 readings lies across the bank edge; the main program takes 24 readings from a LOOKUP table,
' its set point and hysteresis from the EEPROM (EREAD), sorts each with SELECT CASE into heat, cool
' or idle, logs reading * 1000 + index * 37 as a WORD, sums the log in a DWORD, adds the products
' of the log read from both ends (a WORD by a WORD into a DWORD keeps 32 bits, the sum wraps at
' 2^32), keeps the largest with MAX, divides the DWORD sum for the mean and reports with HSEROUT
' and DEC. With the interrupts off, the ring's last byte must be the last tick's.
' device: 16F628A
' xtal: 20
' cycles: 6000000
' serial: portb2 9600
' expect-serial: "H=2 C=1 I=21 S=534212 P=3175652264 M=26296 A=22258\r\n"
' expect: WL#13 = 21481
' expect: RINGOK = 1
' expect: TOK = 1
DEVICE 16F628A
XTAL 20
CONFIG HS_OSC, WDT_OFF, LVP_OFF, MCLRE_ON
DECLARE HSERIAL_BAUD 9600
ON_INTERRUPT GOTO ISR
DIM BUF[64] AS BYTE
DIM WL[24] AS WORD
DIM HEAD AS BYTE, TICKS AS WORD, I AS BYTE, J AS BYTE, K AS BYTE, T AS BYTE, SETP AS BYTE, HYST AS BYTE
DIM LO AS BYTE, HI AS BYTE, HEAT AS BYTE, COOL AS BYTE, IDLE AS BYTE, LAST AS BYTE, RINGOK AS BYTE, TOK AS BYTE
DIM SUMW AS DWORD, PROD AS DWORD, SUMP AS DWORD, A1 AS WORD, A2 AS WORD, MX AS WORD, AVG AS WORD
EDATA 22, 3
GOTO START
ISR:
    IF INTCON.2 = 1 THEN
        INTCON.2 = 0
        BUF[HEAD] = TICKS
        HEAD = HEAD + 1 : HEAD = HEAD & 63
        INC TICKS
    ENDIF
    CONTEXT RESTORE
START:
    HEAD = 0 : TICKS = 0 : HEAT = 0 : COOL = 0 : IDLE = 0 : SUMW = 0 : SUMP = 0 : MX = 0
    TRISB.2 = 0                      ' the simulator shows the USART's TX only on an output
    OPTION_REG = %10000010
    INTCON = %10100000
    SETP = EREAD 0 : HYST = EREAD 1
    LO = SETP - HYST : HI = SETP + HYST
    FOR I = 0 TO 23
        K = I & 15
        T = LOOKUP K, [18, 19, 20, 21, 22, 23, 24, 25, 26, 25, 24, 23, 22, 21, 20, 19]
        SELECT CASE T
            CASE < LO : INC HEAT
            CASE > HI : INC COOL
            CASE ELSE : INC IDLE
        END SELECT
        WL[I] = T * 1000 + I * 37
        SUMW = SUMW + WL[I]
        MX = MX MAX WL[I]
    NEXT
    FOR I = 0 TO 23
        J = 23 - I
        A1 = WL[I] : A2 = WL[J]
        PROD = A1 * A2
        SUMP = SUMP + PROD
    NEXT
    AVG = SUMW / 24
    HSEROUT ["H=", DEC HEAT, " C=", DEC COOL, " I=", DEC IDLE, " S=", DEC SUMW, " P=", DEC SUMP, " M=", DEC MX, " A=", DEC AVG, 13, 10]
    INTCON.7 = 0
    K = HEAD - 1 : K = K & 63
    LAST = TICKS - 1
    RINGOK = 0
    IF BUF[K] = LAST THEN RINGOK = 1
    TOK = 0
    IF TICKS > 100 THEN TOK = 1       ' the handler ran all along: the report alone takes 50 ms, some 120 ticks
    END
