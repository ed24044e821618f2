; Serial bytes bit-banged on RB1 at 9600 baud (104 cycles a bit at 4 MHz), idle high, start bit low,
; eight data bits lowest first, stop bit high.
; device: 16F628A
; end: Finish
; cycles: 20000
; serial: PORTB.1 9600
; expect-serial: "OK\r\n"
	LIST p=16F628A, r=dec
	#include <p16f628a.inc>
	__CONFIG _INTOSC_OSC_NOCLKOUT & _WDT_OFF & _LVP_OFF & _MCLRE_ON & _PWRTE_ON

	CBLOCK 0x20
	TxByte
	BitCount
	DelayCount
	ENDC

	ORG 0
	Goto Start
Start	Bsf PORTB,1		; idle level before the pin becomes an output
	Bsf STATUS,RP0
	Bcf TRISB,1
	Bcf STATUS,RP0
	Movlw 'O'
	Call SendByte
	Movlw 'K'
	Call SendByte
	Movlw 13
	Call SendByte
	Movlw 10
	Call SendByte
Finish	Goto Finish

; Every path from one pin write to the next takes 13 cycles plus the delay (one cycle more or less
; where a 0 and a 1 meet), so a bit lasts 104 cycles.
SendByte	Movwf TxByte
	Movlw 8
	Movwf BitCount
	Bcf PORTB,1		; start bit
	Call BitDelay
TxLoop	Rrf TxByte,F
	Btfsc STATUS,C
	Goto TxOne
	Bcf PORTB,1
	Goto TxNext
TxOne	Bsf PORTB,1
	Nop
TxNext	Call BitDelay
	Decfsz BitCount,F
	Goto TxLoop
	Nop
	Nop
	Bsf PORTB,1		; stop bit
	Call BitDelay
	Return

BitDelay	Movlw 30		; 3 * 30 + 1 cycles
	Movwf DelayCount
DelayLoop	Decfsz DelayCount,F
	Goto DelayLoop
	Return
	END
