// The program's interface to the display adapter: detection, the mode table, mode set-up and
// the return to the user's mode. One static instance.
#pragma once

class GraphicsSystem {
 public:
  // Sets the initial drawing state, before the program's main function runs.
  GraphicsSystem();
};

extern GraphicsSystem graphicsSystem;
