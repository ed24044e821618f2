' A flow totaliser on a 16F877A: eight interval pulse counts come from a CDATA table read with CREAD,
' each is scaled by a K-factor in 8.8 fixed point with */ (the middle of the 32-bit product) and
' by two thirds with ** (its high half), both kept in WORD arrays in bank 3 behind padding, summed
' into a DWORD volume; an interval above the alarm rate sets PORTD.0 with SET and counts, TOGGLE
' flips PORTD.1 each interval, SELECT CASE with a list and a range names the last rate, and the
' totals go out over the USART.
' device: 16F877A
' xtal: 20
' cycles: 270000
' serial: PORTC.6 19200
' expect-serial: "V=15600 H=6928 A=2 L=2400 R=4 F=1800,2025,1470,2250,2130,1650,1875,2400\r\n"
' expect: VOLUME = 15600
' expect: HISUM = 6928
' expect: ALARMS = 2
' expect: FLOW#3 = 2250
' expect: THIRDS#7 = 1066
' expect-pin: PORTD.0 = 1
' expect-pin: PORTD.1 = 0
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM PAD0[90] AS BYTE
DIM PAD1[80] AS BYTE
DIM PAD2[96] AS BYTE
DIM FLOW[8] AS WORD
DIM THIRDS[8] AS WORD
DIM I AS BYTE
DIM AD AS WORD
DIM PULSES AS WORD
DIM KF AS WORD
DIM VOLUME AS DWORD
DIM HISUM AS WORD
DIM ALARMS AS BYTE
DIM RATE AS BYTE
GOTO MAIN
COUNTS: CDATA 1200, 1350, 980, 1500, 1420, 1100, 1250, 1600
MAIN:
TRISC.6 = 0
TRISD = 0
PORTD = 0
KF = $0180
VOLUME = 0 : HISUM = 0 : ALARMS = 0
AD = COUNTS
FOR I = 0 TO 7
    PULSES = CREAD AD + I
    FLOW[I] = PULSES */ KF
    THIRDS[I] = PULSES ** 43690
    VOLUME = VOLUME + FLOW[I]
    HISUM = HISUM + THIRDS[I]
    IF FLOW[I] > 2200 THEN
        SET PORTD.0
        INC ALARMS
    ENDIF
    TOGGLE PORTD.1
NEXT
SELECT CASE FLOW[7] / 500
    CASE 0, 1 : RATE = 1
    CASE 2 TO 3 : RATE = 2
    CASE 4 : RATE = 4
    CASE ELSE : RATE = 9
ENDSELECT
HRSOUT "V=", DEC VOLUME, " H=", DEC HISUM, " A=", DEC ALARMS, " L=", DEC FLOW[7], " R=", DEC RATE, " F="
FOR I = 0 TO 7
    HRSOUT DEC FLOW[I]
    IF I < 7 THEN HRSOUT ","
NEXT
HRSOUT 13, 10
END
