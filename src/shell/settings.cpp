/*
 * Start values of the plain globals that hold the settings; pendingLimit begins at LIMIT_MINIMUM.
 */
#include "shell/settings.h"

int16_t abortEnabled = 1;
int16_t pauseEnabled = 0;
int16_t screenClean = 1;
int16_t singlePointMode = 1;
int16_t gridShown = 1;
int16_t colorByIteration = 0;
int16_t showInitial = 1;
int16_t traceLines = 1;
int16_t traceErasePending = 0;

int32_t pendingLimit = LIMIT_MINIMUM;
