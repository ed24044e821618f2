; A 12-bit fixture: 123 * 45 by shift and add into a two-byte product, then sets GP0 and ends in a Sleep,
; as a compiled END does.
; device: 12F508
; end: sleep
; cycles: 10000
; expect: PROD = 5535
; expect: PRODH = $15
; expect: MCAND = 123
; expect-pin: GPIO.0 = 1
	LIST p=12F508, r=dec
	#include <p12f508.inc>
	__CONFIG _IntRC_OSC & _WDT_OFF & _CP_OFF & _MCLRE_ON

	CBLOCK 0x07
	Mcand
	Mplier
	Prod
	ProdH
	Count
	ENDC

	ORG 0
Start	Movlw 123
	Movwf Mcand
	Movlw 45
	Movwf Mplier
	Clrf Prod
	Clrf ProdH
	Movlw 8
	Movwf Count
	Movf Mcand,W
MulLoop	Rrf Mplier,F		; the multiplier's low bit decides whether the multiplicand is added
	Btfsc STATUS,C
	Addwf ProdH,F		; the carry out of the addition is shifted in next
	Rrf ProdH,F
	Rrf Prod,F
	Decfsz Count,F
	Goto MulLoop

	Bsf GPIO,0
	Movlw b'11111110'
	Tris GPIO
Finish	Sleep
	Goto Finish
	END
