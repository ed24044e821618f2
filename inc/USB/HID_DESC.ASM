; HID_DESC.ASM: an example descriptor file. A program names it (or its own copy, kept beside the
; program) with DECLARE USB_DESCRIPTOR "HID_DESC.ASM". It describes a vendor-defined HID device
; that exchanges 8-byte reports: input reports on endpoint 1 IN (USBOUT 1, ...) and output
; reports on endpoint 1 OUT (USBIN 1, ...). Change the vendor and product IDs and the strings
; before a device leaves the bench.
;
; A descriptor file provides Dev@Desc, Cfg@Desc (with the interface, HID and endpoint
; descriptors after it, the HID descriptor at Hid@Desc), Rep@Desc with REP@LEN, Str@Tab with
; STR@COUNT, CONFIG#COUNT and INTERFACE#COUNT. Every byte is a dt entry (a retlw), since the
; firmware reads descriptors by a computed jump into them.

CONFIG#COUNT	equ 1
INTERFACE#COUNT	equ 1

; The report descriptor stands first: its length is an equate that the HID descriptor uses.
Rep@Desc
	dt 0x06, 0x00, 0xFF		; usage page: vendor defined
	dt 0x09, 0x01			; usage 1
	dt 0xA1, 0x01			; collection: application
	dt 0x15, 0x00, 0x26, 0xFF, 0x00	; logical range 0 to 255
	dt 0x75, 0x08, 0x95, EP#SIZE	; 8 fields of 8 bits
	dt 0x09, 0x01, 0x81, 0x02	; input report
	dt 0x09, 0x01, 0x91, 0x02	; output report
	dt 0xC0				; end of the collection
Rep@End
REP@LEN		equ Rep@End - Rep@Desc

Dev@Desc
	dt 18, DESC#DEVICE
	dt 0x10, 0x01			; USB 1.1
	dt 0, 0, 0			; the class is given by the interface
	dt EP#SIZE			; endpoint 0 packet size
	dt 0x09, 0x12			; vendor ID 1209h
	dt 0x01, 0x00			; product ID 0001h
	dt 0x00, 0x01			; device release 1.00
	dt 1, 2, 0			; manufacturer and product strings, no serial number
	dt CONFIG#COUNT

Cfg@Desc
	dt 9, DESC#CONFIG
	dt low (Cfg@End - Cfg@Desc), high (Cfg@End - Cfg@Desc)
	dt INTERFACE#COUNT, 1, 0	; configuration 1, no string
	dt 0x80, 50			; bus powered, 100 mA
	dt 9, 4				; interface 0
	dt 0, 0, 2			; alternate setting 0, two endpoints
	dt 3, 0, 0, 0			; HID, no boot protocol, no string
Hid@Desc
	dt 9, DESC#HID
	dt 0x11, 0x01			; HID 1.11
	dt 0, 1				; no country, one report descriptor
	dt DESC#REPORT, low REP@LEN, high REP@LEN
	dt 7, 5, 0x81, 3, EP#SIZE, 0, 10	; endpoint 1 IN, interrupt, every 10 ms
	dt 7, 5, 0x01, 3, EP#SIZE, 0, 10	; endpoint 1 OUT, interrupt, every 10 ms
Cfg@End

Str@Tab
	dt low Str@0, high Str@0
	dt low Str@1, high Str@1
	dt low Str@2, high Str@2
STR@COUNT	equ 3

Str@0
	dt 4, DESC#STRING, 0x09, 0x04	; US English
Str@1
	dt 16, DESC#STRING
	dt 'K', 0, 'a', 0, 'm', 0, 'b', 0, 'r', 0, 'i', 0, 'x', 0
Str@2
	dt 22, DESC#STRING
	dt 'K', 0, 'a', 0, 'm', 0, 'b', 0, 'r', 0, 'i', 0, 'x', 0, ' ', 0, 'H', 0, 'I', 0, 'D', 0
; end of HID_DESC.ASM
