' The widest values a size word lets a table value hold are stored whole, and a negative one as its
' two's complement at that size: DATA, LDATA and EDATA WORD 65535 and -32768, BYTE 255 and -128; a CDATA
' value of 16383 is one 14-bit word on the 14-bit core (two bytes on the 16-bit core), and the table
' after it reads its own value. One past them is refused at its line (tests/errors/Constant_range_errors_test.cpp).
' device: 16F877A 18F452
' expect: DWD = 65535
' expect: DN = 32768
' expect: DBY = 255
' expect: DM = 128
' expect: LW = 65535
' expect: LB = 128
' expect: EW = 65535
' expect: EB = 128
' expect: CW = 16383
' expect: CN = 5
' end: FIN
DEVICE 16F877A
DIM DWD AS WORD, DN AS WORD, LW AS WORD, EW AS WORD, CW AS WORD, CN AS WORD
DIM DBY AS BYTE, DM AS BYTE, LB AS BYTE, EB AS BYTE
DATA WORD 65535, WORD -32768, BYTE 255, BYTE -128
EDATA WORD 65535, BYTE -128
READ DWD : READ DN : READ DBY : READ DM
LW = LREAD LT
LB = LREAD LT + 2
EW = EREAD 0
EB = EREAD 2
CW = CREAD CT
CN = CREAD CT2
FIN: GOTO FIN
LT: LDATA WORD 65535, BYTE -128, BYTE 0
CT: CDATA WORD 16383
CT2: CDATA WORD 5
