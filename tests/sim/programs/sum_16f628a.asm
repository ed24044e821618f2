; A 14-bit fixture: sums 1..100 into a two-byte variable, subtracts into a byte that goes negative, and drives
; two pins. Proves the harness reads multi-byte, hex-written and negative expectations and pin levels.
; device: 16F628A
; end: Finish
; cycles: 20000
; expect: TOTAL = 5050
; expect: TOTALH = $13
; expect: DIFF = -2
; expect: DIFF:1 = $FE
; expect-pin: PORTB.3 = 1
; expect-pin: portb4 = L
	LIST p=16F628A, r=dec
	#include <p16f628a.inc>
	__CONFIG _INTOSC_OSC_NOCLKOUT & _WDT_OFF & _LVP_OFF & _MCLRE_ON & _PWRTE_ON

	CBLOCK 0x20
	Count
	Total
	TotalH
	Diff
	ENDC

	ORG 0
	Goto Start
Start	Clrf Total
	Clrf TotalH
	Movlw 100
	Movwf Count
SumLoop	Movf Count,W
	Addwf Total,F
	Skpnc
	Incf TotalH,F
	Decfsz Count,F
	Goto SumLoop

	Movlw 7			; Diff = 5 - 7
	Sublw 5
	Movwf Diff

	Bcf PORTB,4
	Bsf PORTB,3
	Bsf STATUS,RP0
	Bcf TRISB,3
	Bcf TRISB,4
	Bcf STATUS,RP0
Finish	Goto Finish
	END
