// Small programs for the hosts to run: not Quorvane, just enough of a DOS graphics program to
// show what a host feeds in and what it shows. They reach the machine only through
// platform/machine.h, as a real program does.
#pragma once

// The programs that wait for input say so at every pass with nothing to do (the time-slice
// release, interrupt 2Fh function 1680h), as Quorvane does.
//
// Prints a line, sets mode 12h, fills a red block at x 8-23, y 10-19 and polls: the left
// button plots a white pixel under the mouse ("press X Y TICKS"), F1 plots a yellow one there,
// 't' prints "ticks N", 'x' exits with code 5 through exitProgram, Alt-Q sets mode 3 and
// returns 3; every other key prints "key XXXX".
int DrawProgram(int argc, char** argv);

// Sets mode 12h and polls the keyboard forever, reading and ignoring every key.
int DeafProgram(int argc, char** argv);

// Sets mode 12h and waits for keys; for the n-th key (n from 0) it works through 1000
// keyboard checks without touching the adapter, then plots a white pixel at (n, 0). Alt-Q
// returns 3.
int SilentWorkProgram(int argc, char** argv);

// Sets mode 12h and draws forever, checking for keys at every pass but never reading one.
int BusyProgram(int argc, char** argv);
