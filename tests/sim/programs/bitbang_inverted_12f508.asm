; Inverted serial (idle low, start bit high) bit-banged on GP0 of a 12F508 at 2400 baud: 416 cycles a bit
; at 4 MHz. The receiver hears it through a NOT gate.
; device: 12F508
; end: Finish
; cycles: 30000
; serial: GPIO.0 2400 inverted
; expect-serial: "12"
	LIST p=12F508, r=dec
	#include <p12f508.inc>
	__CONFIG _IntRC_OSC & _WDT_OFF & _CP_OFF & _MCLRE_ON

	CBLOCK 0x07
	TxByte
	BitCount
	DelayCount
	ENDC

	ORG 0
Start	Bcf GPIO,0		; idle level before the pin becomes an output
	Movlw b'11111110'
	Tris GPIO
	Movlw '1'
	Call SendByte
	Movlw '2'
	Call SendByte
Finish	Goto Finish

; As the true-level sender, with each level written the other way round: 13 cycles plus the delay a bit.
SendByte	Movwf TxByte
	Movlw 8
	Movwf BitCount
	Bsf GPIO,0		; start bit
	Call BitDelay
TxLoop	Rrf TxByte,F
	Btfsc STATUS,C
	Goto TxOne
	Bsf GPIO,0
	Goto TxNext
TxOne	Bcf GPIO,0
	Nop
TxNext	Call BitDelay
	Decfsz BitCount,F
	Goto TxLoop
	Nop
	Nop
	Bcf GPIO,0		; stop bit
	Call BitDelay
	Retlw 0

BitDelay	Movlw 134		; 3 * 134 + 1 cycles
	Movwf DelayCount
DelayLoop	Decfsz DelayCount,F
	Goto DelayLoop
	Retlw 0
	END
