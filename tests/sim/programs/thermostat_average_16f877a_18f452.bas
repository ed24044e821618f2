' A thermostat as a user writes it: eight readings from a LOOKUPL table into a WORD array behind a
' pad that pushes it into bank 1, summed into a DWORD, averaged, scaled into a FLOAT by a float
' literal, compared with IF/ELSEIF, a SELECT on the state, a BIT flag, shifts, // , MIN and DIG, and
' the report sent by HRSOUT with DEC2 of the FLOAT.
' device: 16F877A 18F452
' xtal: 20
' cycles: 3000000
' serial: PORTC.6 19200
' expect-serial: "T=249.02 S=1 D=1\r\n"
' expect: AVG = 510
' expect: TOTAL = 4080
' expect: STATE = 1
' expect: SHIFTED = 127
' expect: MODV = 2
' expect: LIMITED = 500
' expect: FLAGS = 2
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 19200
DIM PAD[70] AS BYTE
DIM READINGS[8] AS WORD
DIM K AS BYTE
DIM TOTAL AS DWORD
DIM AVG AS WORD
DIM TEMP AS FLOAT
DIM STATE AS BYTE
DIM SHIFTED AS BYTE
DIM MODV AS WORD
DIM LIMITED AS WORD
DIM FLAGS AS BYTE
DIM HEATER AS BIT
TRISC = %10111111
FOR K = 0 TO 7
  READINGS[K] = LOOKUPL K, [512, 530, 498, 505, 520, 515, 490, 510]
NEXT
TOTAL = 0
FOR K = 0 TO 7
  TOTAL = TOTAL + READINGS[K]
NEXT
AVG = TOTAL / 8
TEMP = AVG * 0.48828125
IF TEMP > 250.0 THEN
  STATE = 2
ELSEIF TEMP > 240.0 THEN
  STATE = 1
ELSE
  STATE = 0
ENDIF
SELECT STATE
  CASE 0
    HEATER = 1
  CASE 1, 2
    HEATER = 0
ENDSELECT
FLAGS = 0
IF HEATER = 0 THEN FLAGS.1 = 1
SHIFTED = AVG >> 2
MODV = (AVG - 500) * 3 // 7
LIMITED = AVG MIN 500
HRSOUT "T=", DEC2 TEMP, " S=", DEC STATE, " D=", DEC AVG DIG 1, 13, 10
END
