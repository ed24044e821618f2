' A voltage monitor on a 16F877A whose working variables sit in the upper RAM banks behind two
' 90-byte buffers: ADIN into a bank-2 WORD, a WORD window array crossing into bank 3 filled and
' scanned by FOR, FLOAT scaling to millivolts, SELECT CASE and LOOKUP on the result, a flag bit,
' EWRITE and EREAD of the WORD, STR$ and VAL through an 8-byte text (a WORD needs at most 5
' digits), and a report over the hardware serial port.
' device: 16F877A
' xtal: 20
' cycles: 2000000
' gpsim: module library libgpsim_modules
' gpsim: module load pullup V0
' gpsim: V0.resistance = 100
' gpsim: V0.voltage = 2.93255
' gpsim: node nAn0
' gpsim: attach nAn0 porta0 V0.pin
' serial: PORTC.6 9600
' expect-serial: "MV=2932 T=26340 P=717 G=M E=2932 B=2932 H=1\r\n"
' expect: RAW = 600
' expect: TOTAL = 26340
' expect: PEAK = 717
' expect: MV = 2932
' expect: GRADE = 2
' expect: EE = 2932
' expect: BACK = 2932
' expect: FLAGS = 8
' expect: HISTORY#89 = 77
' expect: SPARE#89 = 2
' expect: WINDOW#39 = 717
DEVICE 16F877A
XTAL 20
DECLARE HSERIAL_BAUD 9600
DIM TEXT[8] AS BYTE
DIM HISTORY[90] AS BYTE
DIM SPARE[90] AS BYTE         ' the buffers push what follows into banks 2 and 3
DIM WINDOW[40] AS WORD
DIM RAW AS WORD
DIM CH AS BYTE
DIM I AS BYTE
DIM TOTAL AS DWORD
DIM PEAK AS WORD
DIM SCALE AS FLOAT
DIM VOLTS AS FLOAT
DIM MV AS WORD
DIM GRADE AS BYTE
DIM LETTER AS BYTE
DIM EE AS WORD
DIM FLAGS AS BYTE
DIM HOT AS FLAGS.3
DIM BACK AS WORD
TRISC.6 = 0
ADCON1 = %10000000
CH = 0
RAW = ADIN CH
TOTAL = 0 : PEAK = 0
FOR I = 0 TO 39
    WINDOW[I] = RAW + I * 3
    TOTAL = TOTAL + WINDOW[I]
    IF WINDOW[I] > PEAK THEN PEAK = WINDOW[I]
NEXT
SCALE = 5.0
VOLTS = RAW
VOLTS = VOLTS * SCALE
VOLTS = VOLTS / 1023
MV = VOLTS * 1000
SELECT CASE MV
    CASE < 1000 : GRADE = 1
    CASE < 3000 : GRADE = 2
    CASE ELSE : GRADE = 3
ENDSELECT
LOOKUP GRADE, ["xLMH"], LETTER
FLAGS = 0
IF MV > 2000 THEN HOT = 1
EWRITE 10, [MV]
EE = EREAD 10
STR TEXT = STR$(DEC MV)
BACK = VAL(TEXT, DEC)
HISTORY[89] = LETTER
SPARE[89] = GRADE
HSEROUT ["MV=", DEC MV, " T=", DEC TOTAL, " P=", DEC PEAK, " G=", LETTER, " E=", DEC EE, " B=", DEC BACK, " H=", DEC HOT, 13, 10]
END
