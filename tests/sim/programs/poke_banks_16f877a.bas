' POKE writes one byte into registers and variables of every RAM bank, by name and by address, with
' values of every kind: a constant (cut to its low byte), a BYTE, the low byte of a WORD, a BIT (0 or
' 1) and a quoted character.
' device: 16F877A
' cycles: 2000
' expect: TRISB = $0F
' expect: IN1 = 77
' expect: IN2 = 44
' expect: IN3 = $34
' expect: BYADDR1 = 200
' expect: BYADDR3 = 1
' expect: SHARED = 65
' expect: SOURCE = 200
DEVICE 16F877A
DIM SOURCE AS BYTE
DIM WIDE AS WORD
DIM FLAGS AS BYTE
DIM IN1 AS BYTE AT $A0
DIM IN2 AS BYTE AT $110
DIM IN3 AS BYTE AT $190
DIM BYADDR1 AS BYTE AT $A1
DIM BYADDR3 AS BYTE AT $191
DIM SHARED AS BYTE AT $70
MOVLW 200 : MOVWF SOURCE
MOVLW $12 : MOVWF WIDE.HIGHBYTE
MOVLW $34 : MOVWF WIDE
MOVLW 8 : MOVWF FLAGS
POKE TRISB, %00001111
POKE IN1, 77
POKE IN2, 300
POKE IN3, WIDE
POKE $A1, SOURCE
POKE 401, FLAGS.3
POKE SHARED, "A"
END
