// The program's main function, which a host runs on its simulated PC.
#pragma once

// Runs the start-up sequence and the main loop; ends only through the machine's program exit.
int QuorvaneMain(int argc, char** argv);
