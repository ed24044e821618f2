// BUTTON: a push button on a pin, read through the library routine but@n with debounce and
// auto-repeat. The routine keeps its state between calls in a user variable (0 released, 255 held
// without repeat, otherwise calls left before the next repeat), returns the new state, and sets the
// carry when the statement jumps to its label.
//
//   BUTTON pin, down state, delay, rate, user variable, action, label
#pragma once

struct Compiler;

void CompileButton(Compiler& c);
