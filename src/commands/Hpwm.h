// HPWM channel, duty, frequency: starts the hardware PWM of a CCP module through the library routine
// h@pwm, which chooses the Timer2 prescaler and period from the crystal at run time. A constant
// frequency that Timer2 cannot make at the crystal is refused; one known only at run time is held to
// the nearest frequency Timer2 can make.
#pragma once

#include <cstdint>

struct Compiler;

void CompileHpwm(Compiler& c);

// The frequencies in hertz Timer2 can make at the crystal: 1:16 prescaler with a period of 256
// counts at the lowest, one count at the highest.
uint32_t LowestHpwmFrequency(int xtalMHz);
uint32_t HighestHpwmFrequency(int xtalMHz);
