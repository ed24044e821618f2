' Loops left early as a user writes them on a 16F877A: a FOR loop holding SELECT CASE with lists of
' values and CASE ELSE, an endless WHILE left by BREAK inside it, and BREAK out of the FOR from an IF
' block; then a DELAYMS of a WORD variable and PORTA pins made digital, driven and latched before
' they become outputs.
' device: 16F877A
' cycles: 100000
' expect: ODDS = 3
' expect: EVENS = 2
' expect: OTHERS = 3
' expect: INNER = 28
' expect: STOPPED = 7
' expect-pin: PORTA.1 = 1
' expect-pin: PORTA.2 = 1
DEVICE 16F877A
ALL_DIGITAL = TRUE
DIM I AS BYTE
DIM J AS BYTE
DIM ODDS AS BYTE
DIM EVENS AS BYTE
DIM OTHERS AS BYTE
DIM INNER AS WORD
DIM STOPPED AS BYTE
DIM DLY AS WORD
ODDS = 0 : EVENS = 0 : OTHERS = 0 : INNER = 0 : STOPPED = 0
FOR I = 0 TO 9
    SELECT CASE I
        CASE 1, 3, 5
            INC ODDS
        CASE 2, 4
            INC EVENS
        CASE ELSE
            INC OTHERS
    END SELECT
    J = 0
    WHILE 1 = 1
        INC J
        IF J > I THEN BREAK
        INC INNER
    WEND
    IF I = 7 THEN
        STOPPED = I
        BREAK
    ENDIF
NEXT
DLY = 3
DELAYMS DLY
OUTPUT PORTA.1
HIGH PORTA.1
LOW PORTA.1
HIGH PORTA.1
PORTA.2 = 1
OUTPUT PORTA.2
END
