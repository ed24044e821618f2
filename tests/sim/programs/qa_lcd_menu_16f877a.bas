' A set-up menu on a 2 x 16 text LCD (4-bit bus on port B): NEXT (PORTD.0) steps through three
' items shown with PRINT AT, OK (PORTD.1) chooses one; both keys are read with BUTTON without
' auto-repeat, so a key held down counts once. The chosen item's name and its setting, from a WORD
' array, are shown and the program stops. The keys are pressed by a stimulus: NEXT twice, then OK.
' (The display itself is checked by User_programs_sim_test.cpp.)
' device: 16F877A
' cycles: 800000
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 1
' gpsim: start_cycle 0
' gpsim: { 100000, 0, 150000, 1, 250000, 0, 300000, 1 }
' gpsim: name keyNext
' gpsim: end
' gpsim: stimulus asynchronous_stimulus
' gpsim: initial_state 1
' gpsim: start_cycle 0
' gpsim: { 400000, 0, 450000, 1 }
' gpsim: name keyOk
' gpsim: end
' gpsim: node nNext
' gpsim: attach nNext keyNext portd0
' gpsim: node nOk
' gpsim: attach nOk keyOk portd1
' expect: ITEM = 2
' expect: MOVES = 2
' expect: CHOSEN = 2
DEVICE 16F877A
XTAL 4
SYMBOL KEY_NEXT = PORTD.0
SYMBOL KEY_OK = PORTD.1
DIM ITEM AS BYTE
DIM MOVES AS BYTE
DIM CHOSEN AS BYTE
DIM WS_NEXT AS BYTE
DIM WS_OK AS BYTE
DIM LEVELS[3] AS WORD
LEVELS[0] = 215 : LEVELS[1] = 60 : LEVELS[2] = 750
ITEM = 0 : MOVES = 0 : WS_NEXT = 0 : WS_OK = 0
CLS
PRINT AT 1, 1, "SETUP MENU"
GOSUB SHOW_ITEM
MAIN_LOOP:
    BUTTON KEY_NEXT, 0, 0, 0, WS_NEXT, 1, NEXT_ITEM
    BUTTON KEY_OK, 0, 0, 0, WS_OK, 1, CHOOSE
    DELAYMS 2
    GOTO MAIN_LOOP

NEXT_ITEM:
    INC ITEM
    INC MOVES
    IF ITEM > 2 THEN ITEM = 0
    GOSUB SHOW_ITEM
    GOTO MAIN_LOOP

CHOOSE:
    CHOSEN = ITEM
    CLS
    PRINT AT 1, 1, "SET "
    GOSUB ITEM_NAME
    PRINT AT 2, 1, "VALUE=", DEC LEVELS[CHOSEN]
    END

SHOW_ITEM:
    PRINT AT 2, 1, "> "
    GOSUB ITEM_NAME
    RETURN

ITEM_NAME:
    SELECT CASE ITEM
        CASE 0
            PRINT "TEMP    "
        CASE 1
            PRINT "HUMIDITY"
        CASE ELSE
            PRINT "LIGHT   "
    ENDSELECT
    RETURN
