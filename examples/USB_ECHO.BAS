' USB_ECHO.BAS - a 16C745 (6 MHz crystal, the USB clock of 24 MHz from its PLL) shows itself to
' the host as a HID device with the example descriptors of INC/USB/HID_DESC.ASM and answers
' every 8-byte report that the host writes with the same bytes, each one higher. USBINIT waits
' until the host has configured the device; USBIN puts a report's length in GOT, or jumps to
' NOTHING while no report has come; USBOUT jumps back to SEND while the previous answer still
' waits for the host.
DEVICE 16C745
XTAL = 24
CONFIG H4_OSC, WDT_OFF, PWRTE_ON, CP_OFF   ' the 6 MHz crystal through the 4x PLL
DECLARE USB_DESCRIPTOR "HID_DESC.ASM"
DECLARE USB_CLASS_FILE "HIDCLASS.ASM"
DIM REPORT[8] AS BYTE
DIM GOT AS BYTE
DIM K AS BYTE
USBINIT
AGAIN:
USBIN 1, REPORT, GOT, NOTHING
FOR K = 0 TO 7
  REPORT[K] = REPORT[K] + 1
NEXT
SEND:
USBOUT 1, REPORT, 8, SEND
NOTHING:
GOTO AGAIN
