' A button-pattern player on the 12F508 (25 bytes of RAM, one code page): LOOKUP patterns copied
' to pins bit by bit, a falling-edge counter on bit variables in a nested subroutine, a shift that
' binds looser than |, ROL, and BRANCH with an index past its list falling through.
' device: 12F508
' cycles: 100000
' expect: PATTERN = 0
' expect: IDX = 8
' expect: PRESSES = 3
' expect: ACC = 12
' expect: SHIFTED = $2C
' expect: DEPTH = 108
' expect-pin: GPIO.0 = 0
' expect-pin: GPIO.1 = 0
DEVICE 12F508
SYMBOL BTN = GPIO.3
SYMBOL OUT0 = GPIO.0
SYMBOL OUT1 = GPIO.1
DIM PATTERN AS BYTE
DIM IDX AS BYTE
DIM PRESSES AS BYTE
DIM LAST_LEVEL AS BIT
DIM LEVEL AS BIT
DIM ACC AS BYTE
DIM SHIFTED AS BYTE
DIM DEPTH AS BYTE
OUTPUT OUT0 : OUTPUT OUT1
PRESSES = 0 : ACC = 0 : DEPTH = 0
LAST_LEVEL = 1
FOR IDX = 0 TO 7
    LOOKUP IDX, [%01, %10, %11, %00, %01, %11, %10, %00], PATTERN
    GOSUB PLAY
NEXT
SHIFTED = %10110001
SHIFTED = SHIFTED >> 2 | 1
ROL SHIFTED
BRANCH PRESSES, [P0, P1, P2]
P0:
    DEPTH = DEPTH + 100
    GOTO DONE
P1:
    DEPTH = DEPTH + 50
    GOTO DONE
P2:
    DEPTH = DEPTH + 25
DONE:
END

PLAY:
    OUT0 = PATTERN.0
    OUT1 = PATTERN.1
    ACC = ACC + PATTERN
    GOSUB SAMPLE
    RETURN

SAMPLE:
    INC DEPTH
    LEVEL = PATTERN.1
    IF LEVEL = 0 AND LAST_LEVEL = 1 THEN INC PRESSES
    LAST_LEVEL = LEVEL
    RETURN
