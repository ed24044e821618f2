; Every expectation here is wrong on purpose: the program passes only when the harness reports each
; mismatch (and nothing else). It proves that a wrong value, pin, serial text, end point or variable name
; never slips through.
; device: 16F628A
; end: Never
; cycles: 10000
; serial: PORTB.2 9600
; expect: SUM = 56
; expect: SUM:1 = $37
; expect: MISSING = 1
; expect-float: SUM = 1.5
; expect-pin: PORTB.3 = 0
; expect-serial: "AC"
; expect-fail: wrong_expectations_16f628a.asm: expected SUM = 56, got 55
; expect-fail: no variable MISSING in the listing
; expect-fail: no symbol SUMH for byte 2 of SUM
; expect-fail: expected pin PORTB.3 = 0, got 1
; expect-fail: expected serial "AC", got "AB"
; expect-fail: did not reach Never within 10000 cycles
	LIST p=16F628A, r=dec
	#include <p16f628a.inc>
	__CONFIG _INTOSC_OSC_NOCLKOUT & _WDT_OFF & _LVP_OFF & _MCLRE_ON & _PWRTE_ON

	CBLOCK 0x20
	Count
	Sum
	ENDC

	ORG 0
	Goto Start
Start	Clrf Sum
	Movlw 10
	Movwf Count
SumLoop	Movf Count,W		; 10 + 9 + ... + 1 = 55
	Addwf Sum,F
	Decfsz Count,F
	Goto SumLoop

	Bsf PORTB,3
	Bsf STATUS,RP0
	Bcf TRISB,3
	Bcf TRISB,2		; gpsim drives the TX pin only when its TRIS bit is clear
	Movlw 25		; 9615 baud at 4 MHz
	Movwf SPBRG
	Movlw (1 << TXEN) | (1 << BRGH)
	Movwf TXSTA
	Bcf STATUS,RP0
	Bsf RCSTA,SPEN
	Movlw 'A'
	Call Send
	Movlw 'B'
	Call Send
Finish	Goto Finish
Never	Goto Never

Send	Btfss PIR1,TXIF
	Goto Send
	Movwf TXREG
	Return
	END
