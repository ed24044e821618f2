' A four-key adding machine on a 16F877A: the keys 1, 4, 7 and + of a 4 x 4 keypad's first column
' (on port D, read with INKEY), the sum typed shown on line 1 of a text LCD as it is keyed and the
' total on line 2 once no key has come for a while. Each key is taken once: the program waits for
' its release. Each key joins its row line to the first column's line, as a key of the keypad does:
' an OR gate drives the row from the first column's pin while a stimulus holds the key down, so the
' row reads low only while the first column is scanned, whatever instant of a scan the press
' begins. (The display itself is checked by User_programs_sim_test.cpp.)
' device: 16F877A
' cycles: 900000
' gpsim: module library libgpsim_modules
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 1
' gpsim: start_cycle 0
' gpsim: { 60000, 0, 75000, 1, 300000, 0, 315000, 1 }
' gpsim: name row0
' gpsim: end
' gpsim: module load or2 key0
' gpsim: node nKey0
' gpsim: attach nKey0 row0 key0.in0
' gpsim: node nRow0
' gpsim: attach nRow0 key0.out portd4
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 1
' gpsim: start_cycle 0
' gpsim: { 100000, 0, 115000, 1, 260000, 0, 275000, 1 }
' gpsim: name row1
' gpsim: end
' gpsim: module load or2 key1
' gpsim: node nKey1
' gpsim: attach nKey1 row1 key1.in0
' gpsim: node nRow1
' gpsim: attach nRow1 key1.out portd5
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 1
' gpsim: start_cycle 0
' gpsim: { 180000, 0, 195000, 1 }
' gpsim: name row2
' gpsim: end
' gpsim: module load or2 key2
' gpsim: node nKey2
' gpsim: attach nKey2 row2 key2.in0
' gpsim: node nRow2
' gpsim: attach nRow2 key2.out portd6
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 1
' gpsim: start_cycle 0
' gpsim: { 140000, 0, 155000, 1, 220000, 0, 235000, 1 }
' gpsim: name row3
' gpsim: end
' gpsim: module load or2 key3
' gpsim: node nKey3
' gpsim: attach nKey3 row3 key3.in0
' gpsim: node nRow3
' gpsim: attach nRow3 key3.out portd7
' gpsim: node nCol0
' gpsim: attach nCol0 portd0 key0.in1 key1.in1 key2.in1 key3.in1
' expect: TOTAL = 62
' expect: TERMS = 3
' expect: KEYS = 7
DEVICE 16F877A
XTAL 4
DECLARE KEYPAD_PORT PORTD
DIM KEY AS BYTE
DIM SYMBOL_CHAR AS BYTE
DIM KEYS AS BYTE
DIM TERMS AS BYTE
DIM NUMBER AS WORD
DIM TOTAL AS WORD
DIM IDLE AS WORD
ADCON1 = 7                    ' port A and E digital
KEYS = 0 : TERMS = 0 : NUMBER = 0 : TOTAL = 0
CLS
CURSOR 1, 1
WHILE 1 = 1
    ' Wait for a key; a long pause ends the sum
    IDLE = 0
    REPEAT
        KEY = INKEY
        INC IDLE
        IF IDLE > 2000 THEN BREAK
    UNTIL KEY < 16
    IF KEY >= 16 THEN BREAK
    LOOKUP KEY, ["147+"], SYMBOL_CHAR
    INC KEYS
    PRINT SYMBOL_CHAR
    IF SYMBOL_CHAR = "+" THEN
        GOSUB ADD_TERM
    ELSE
        NUMBER = NUMBER * 10 + (SYMBOL_CHAR - "0")
    ENDIF
    ' Wait for the release
    REPEAT
        DELAYMS 1
    UNTIL INKEY = 16
WEND
GOSUB ADD_TERM
PRINT AT 2, 1, "=", DEC TOTAL
END

ADD_TERM:
    TOTAL = TOTAL + NUMBER
    NUMBER = 0
    INC TERMS
    RETURN
