' USART_REPORT.BAS - a 16F628A with a 4 MHz crystal talks to a terminal at 9600 baud through its
' USART: TX on RB2 and RX on RB1, through a level shifter such as a MAX232. It says READY, then
' waits for a number typed at the terminal (any character that is not a digit, such as Enter,
' ends it) and answers with the number's square and the total of all numbers received so far.
DEVICE 16F628A
XTAL 4
CONFIG XT_OSC, WDT_OFF, PWRTE_ON, BOREN_ON, MCLRE_ON, LVP_OFF, CP_OFF
DECLARE HSERIAL_BAUD 9600
DIM NUMBER AS WORD
DIM SQUARE AS DWORD               ' a WORD times a WORD needs up to 32 bits
DIM TOTAL AS DWORD
CMCON = 7                         ' comparators off: port A is digital
TRISB = %11111011                 ' RB2, the USART's TX, an output; RB1 (RX) an input
TOTAL = 0
HSEROUT ["READY", 13, 10]
AGAIN:
HSERIN [DEC NUMBER]
SQUARE = NUMBER * NUMBER
TOTAL = TOTAL + NUMBER
HSEROUT [DEC NUMBER, " SQUARED = ", DEC SQUARE, ", TOTAL = ", DEC TOTAL, 13, 10]
GOTO AGAIN
