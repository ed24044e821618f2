' Pins whose register lies above address 255 (bytes of banks 2 and 3 used as pins) on the 14-bit
' core, where the library reaches a pin through FSR and the ninth address bit is IRP. Each command
' changes its pin's register at $120 or $121 and the byte 128 above it (where a port's TRIS register
' lies), never the bytes 256 lower ($20, $21, $A0, $A1). SEROUT's data pin and PULSOUT's pin become
' outputs (bits 0 and 3 of TB cleared), the flow pin, SERIN's pin, PULSIN, RCIN, POT and COUNTER
' leave theirs inputs (bits set), PWM, SOUND and BUTTON end with their pins inputs (bits 0, 1 and 3
' of TC set), FREQOUT with its pin an output (bit 2 cleared), SHOUT with both pins outputs (bits 4
' and 5 cleared), SHIN with its data pin an input and its clock an output (bit 6 set, bit 7 cleared);
' SHOUT's last bit of $A5 leaves FC.4 high; SEROUT's stop bit leaves FB.0 high
' and PULSOUT's two changes leave FB.3 as it was (PULSIN and RCIN, whose pins never change, give up
' after 200 steps). Pins given as numbers (PORTB.0) still reach their
' port beside them.
' device: 16F877A 16F88
' cycles: 1500000
' end: FINISH
' expect: FB0 = 1
' expect: FB3 = 0
' expect: TB = $F6
' expect: TC = $4B
' expect: FC4 = 1
' expect: LA = $A5
' expect: LB = $5A
' expect: LC = $C3
' expect: LD = $3C
' expect: LOST = 0
' expect: TIMED = 1
' expect-pin: PORTB.0 = 1
' expect: TRISB = $FE
DEVICE 16F877A
DECLARE PULSIN_MAXIMUM 200
DIM FB AS BYTE AT $120, FC AS BYTE AT $121
DIM TB AS BYTE AT $1A0, TC AS BYTE AT $1A1
DIM LA AS BYTE AT $20, LB AS BYTE AT $21
DIM LC AS BYTE AT $A0, LD AS BYTE AT $A1
DIM W AS WORD, B AS BYTE, P AS BYTE
DIM FB0 AS BYTE, FB3 AS BYTE, FC4 AS BYTE, LOST AS BYTE, TIMED AS BYTE
LA = $A5 : LB = $5A : LC = $C3 : LD = $3C
FB = %00000100 : FC = 0
TB = %00001001 : TC = %10110100
LOST = 0 : TIMED = 0
SEROUT FB.0, 84, ["A"]
SEROUT FB.0\FB.1, 84, 100, GONE, ["B"]
SERIN FB.2, 84, 2, NOTHING, [B]
NOTHING:
TIMED = 1
PULSOUT FB.3, 10
PULSIN FB.4, 1, W
RCIN FB.5, 1, W
POT FB.6, 255, B
COUNTER FB.7, 1, W
PWM FC.0, 128, 2
SOUND FC.1, [100, 1]
FREQOUT FC.2, 2, 1000
B = 0
BUTTON FC.3, 1, 255, 0, B, 1, PRESSED
PRESSED:
SHOUT FC.4, FC.5, MSBFIRST, [$A5]
SHIN FC.6, FC.7, MSBPRE, [B]
FC4 = FC & 16
FC4 = FC4 >> 4
P = 0
TRISB = 255
PULSOUT P, 10
SEROUT P, 84, ["C"]
GOTO DONE
GONE:
LOST = 1
DONE:
FB0 = FB & 1
FB3 = FB & 8
FB3 = FB3 >> 3
FINISH:
GOTO FINISH
