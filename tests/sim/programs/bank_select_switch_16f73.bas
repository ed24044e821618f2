' With BANK_SELECT_SWITCH on, the top 16 bytes of a bank need no bank selection only where the
' device gives every bank the same RAM there. The 16F73's banks 0 and 1 each keep their own
' 0x70-0x7F, so a byte at 0xF5 must still be reached in bank 1 and one at 0x75 in bank 0.
' device: 16F73
' end: FINISH
' cycles: 20000
' expect: LOWB = 11
' expect: HIGHB = 22
' expect: HIGHW = 4660
' expect: COPY = 22
DEVICE 16F73
DECLARE BANK_SELECT_SWITCH ON
DIM LOWB AS BYTE AT $75
DIM HIGHB AS BYTE AT $F5
DIM HIGHW AS WORD AT $F8
DIM LOWW AS WORD AT $78
DIM COPY AS BYTE
LOWB = 11
LOWW = 0
HIGHB = 22
HIGHW = $1234
COPY = HIGHB
FINISH: GOTO FINISH
